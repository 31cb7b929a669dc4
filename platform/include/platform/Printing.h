// Printing: the print dialog and one-page print jobs that write a PDF file (cairo). The dialog's
// answer comes from the installed chooser: on a desktop a box that names the PDF file and the
// page's orientation; headless a test's chooser, and without one it is cancelled, so nothing is
// printed unasked. A job draws 32-bit pictures stretched over
// the page; what the last finished jobs put on their pages is kept so tests can look at the
// paper without reading the PDF back. UI thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/WinTypes.h"

namespace Platform {

struct PrinterChoice {
  bool confirmed = false;  // false: the user cancelled
  std::string pdfPath;     // where the job is written
  bool portrait = true;
};

// The print dialog's answer.
PrinterChoice ShowPrintDialog();
// Installs what the dialog answers (null: cancel); gives the chooser it replaces.
std::function<PrinterChoice()> SetPrintDialogChooser(std::function<PrinterChoice()> chooser);

// A picture as it lies on the page: its pixels (0x00RRGGBB, top-down, `width` a row) in the
// colours the paper shows, stretched over `dest` (device pixels of the page).
struct PrintedPicture {
  int width = 0;
  int height = 0;
  RECT dest{};
  std::vector<uint32_t> pixels;

  uint32_t PixelAt(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// A finished job: its file, document name and page size, and each page's pictures in the order drawn.
struct PrintedJob {
  std::string pdfPath;
  std::string documentName;
  bool portrait = true;
  int pageWidth = 0;
  int pageHeight = 0;
  std::vector<std::vector<PrintedPicture>> pages;
};

// The jobs that ended (not aborted), oldest first; only the last two are kept.
std::vector<PrintedJob> GetPrintedJobs();
void ClearPrintedJobs();
// How many jobs have ended in this process, and the file the last one wrote.
uint64_t LastPrintedFile(std::string* path);

// One print job to a PDF file of A4 pages at 300 device pixels per inch.
class PdfPrintJob {
 public:
  PdfPrintJob();
  ~PdfPrintJob();
  PdfPrintJob(const PdfPrintJob&) = delete;
  PdfPrintJob& operator=(const PdfPrintJob&) = delete;

  // Starts the job (the file is written as pages end). False when the file cannot be made.
  bool Start(const std::string& pdfPath, bool portrait, const std::string& documentName);
  // The printable area in device pixels.
  int Width() const;
  int Height() const;
  bool StartPage();
  // Stretches a top-down picture of 0x00RRGGBB pixels (`stride` bytes a row) over `dest`;
  // `invert` prints each colour as its inverse (an exclusive-or onto white paper).
  bool DrawPicture(const uint32_t* pixels, int width, int height, int stride, const RECT& dest, bool invert);
  bool EndPage();
  // Finishes the file; Abort drops it.
  bool End();
  void Abort();

 private:
  // Closes the file; a kept job joins the printed jobs.
  bool Finish(bool keep);
  struct State;
  std::unique_ptr<State> m_state;
};

}  // namespace Platform
