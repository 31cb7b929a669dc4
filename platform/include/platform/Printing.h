// Printing: the print dialog and one-page print jobs that write a PDF file (cairo). The dialog
// has no live form in this build: its answer comes from the installed chooser, and without one
// it is cancelled, so nothing is printed unasked. A job draws 32-bit pictures stretched over
// the page. UI thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/WinTypes.h"

namespace Platform {

struct PrinterChoice {
  bool confirmed = false;  // false: the user cancelled
  std::string pdfPath;     // where the job is written
  bool portrait = true;
};

// The print dialog's answer.
PrinterChoice ShowPrintDialog();
// Installs what the dialog answers (null: cancel).
void SetPrintDialogChooser(std::function<PrinterChoice()> chooser);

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
  struct State;
  std::unique_ptr<State> m_state;
};

}  // namespace Platform
