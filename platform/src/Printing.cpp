#include "platform/Printing.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/FileSystem.h"

namespace Platform {
namespace {
std::mutex g_chooserLock;
std::function<PrinterChoice()> g_chooser;
constexpr int kDpi = 300;
constexpr int kA4Short = 2480, kA4Long = 3508;  // 210 x 297 mm at 300 dpi
// A capture of a large screen is several megabytes, held for the program's life: the last two
// jobs are all a test looks at.
constexpr size_t kKeptPrintedJobs = 2;
std::mutex g_printedLock;
std::vector<PrintedJob> g_printedJobs;
uint64_t g_finishedJobs = 0;
std::string g_lastPrintedFile;
}  // namespace

uint64_t LastPrintedFile(std::string* path) {
  std::lock_guard<std::mutex> guard(g_printedLock);
  if (path) *path = g_lastPrintedFile;
  return g_finishedJobs;
}

std::vector<PrintedJob> GetPrintedJobs() {
  std::lock_guard<std::mutex> guard(g_printedLock);
  return g_printedJobs;
}

void ClearPrintedJobs() {
  std::lock_guard<std::mutex> guard(g_printedLock);
  g_printedJobs.clear();
}

PrinterChoice ShowPrintDialog() {
  std::function<PrinterChoice()> chooser;
  {
    std::lock_guard<std::mutex> guard(g_chooserLock);
    chooser = g_chooser;
  }
  return chooser ? chooser() : PrinterChoice{};
}

std::function<PrinterChoice()> SetPrintDialogChooser(std::function<PrinterChoice()> chooser) {
  std::lock_guard<std::mutex> guard(g_chooserLock);
  std::function<PrinterChoice()> old = std::move(g_chooser);
  g_chooser = std::move(chooser);
  return old;
}

struct PdfPrintJob::State {
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  std::string path;
  int width = 0, height = 0;
  bool inPage = false;
  PrintedJob printed;
};

PdfPrintJob::PdfPrintJob() = default;
PdfPrintJob::~PdfPrintJob() { Abort(); }

bool PdfPrintJob::Start(const std::string& pdfPath, bool portrait, const std::string& documentName) {
  Abort();
  auto state = std::make_unique<State>();
  state->path = pdfPath;
  state->width = portrait ? kA4Short : kA4Long;
  state->height = portrait ? kA4Long : kA4Short;
  const double scale = 72.0 / kDpi;
  state->surface = cairo_pdf_surface_create(pdfPath.c_str(), state->width * scale, state->height * scale);
  if (cairo_surface_status(state->surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(state->surface);
    return false;
  }
  cairo_pdf_surface_set_metadata(state->surface, CAIRO_PDF_METADATA_TITLE, documentName.c_str());
  state->printed.pdfPath = pdfPath;
  state->printed.documentName = documentName;
  state->printed.portrait = portrait;
  state->printed.pageWidth = state->width;
  state->printed.pageHeight = state->height;
  state->cr = cairo_create(state->surface);
  cairo_scale(state->cr, scale, scale);
  m_state = std::move(state);
  return true;
}

int PdfPrintJob::Width() const { return m_state ? m_state->width : 0; }
int PdfPrintJob::Height() const { return m_state ? m_state->height : 0; }

bool PdfPrintJob::StartPage() {
  if (!m_state || m_state->inPage) return false;
  m_state->inPage = true;
  m_state->printed.pages.emplace_back();
  return true;
}

bool PdfPrintJob::DrawPicture(const uint32_t* pixels, int width, int height, int stride, const RECT& dest, bool invert) {
  if (!m_state || !m_state->inPage || !pixels || width <= 0 || height <= 0) return false;
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) return false;
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int imageStride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < height; ++y) {
    const uint32_t* from = reinterpret_cast<const uint32_t*>(reinterpret_cast<const unsigned char*>(pixels) + y * stride);
    uint32_t* to = reinterpret_cast<uint32_t*>(data + y * imageStride);
    for (int x = 0; x < width; ++x) to[x] = (invert ? ~from[x] : from[x]) & 0x00FFFFFFu;
  }
  cairo_surface_mark_dirty(image);
  PrintedPicture printed;
  printed.width = width;
  printed.height = height;
  printed.dest = dest;
  printed.pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * imageStride);
    std::copy(row, row + width, printed.pixels.begin() + static_cast<ptrdiff_t>(y) * width);
  }
  m_state->printed.pages.back().push_back(std::move(printed));
  cairo_t* cr = m_state->cr;
  cairo_save(cr);
  cairo_rectangle(cr, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top);
  cairo_clip(cr);
  cairo_translate(cr, dest.left, dest.top);
  cairo_scale(cr, static_cast<double>(dest.right - dest.left) / width, static_cast<double>(dest.bottom - dest.top) / height);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(image);
  return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

bool PdfPrintJob::EndPage() {
  if (!m_state || !m_state->inPage) return false;
  cairo_show_page(m_state->cr);
  m_state->inPage = false;
  return cairo_status(m_state->cr) == CAIRO_STATUS_SUCCESS;
}

bool PdfPrintJob::End() { return Finish(true); }

void PdfPrintJob::Abort() {
  if (!m_state) return;
  const std::string path = m_state->path;
  Finish(false);
  ::unlink(path.c_str());
}

bool PdfPrintJob::Finish(bool keep) {
  if (!m_state) return false;
  cairo_destroy(m_state->cr);
  cairo_surface_finish(m_state->surface);
  const bool ok = cairo_surface_status(m_state->surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(m_state->surface);
  if (keep && ok) {
    std::lock_guard<std::mutex> guard(g_printedLock);
    ++g_finishedJobs;
    g_lastPrintedFile = m_state->printed.pdfPath;
    g_printedJobs.push_back(std::move(m_state->printed));
    if (g_printedJobs.size() > kKeptPrintedJobs) g_printedJobs.erase(g_printedJobs.begin());
  }
  m_state.reset();
  return ok;
}

}  // namespace Platform
