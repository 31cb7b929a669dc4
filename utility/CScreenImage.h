// Captures a rectangle of the screen, a window or the whole screen into a bitmap, recolours it
// for printing on white paper by the user's print method, saves it, and prints it on one page
// (a PDF, through the layer's printing). Only this program's own windows are ever captured:
// the screen is composed from its visible top-level windows over a black desktop. UI thread.
#pragma once

#include "platform/CString.h"
#include "platform/Gdi.h"
#include "platform/Image.h"

namespace Platform {
struct PrinterChoice;
}

class CScreenImage : public CImage {
 public:
  CScreenImage(CString fileName, int printMethod);
  ~CScreenImage() override;

  int CaptureRect(const RECT& rect, int print);
  int CaptureScreen(int print, int width, int height);
  int CaptureWindow(HWND window, int print);
  void SetIsTAPanel(int flag) { m_nIsTAPanel = flag; }

 private:
  void PrintBitmap(const CString& fileName, const Platform::PrinterChoice& printer);
  HBITMAP ToBlackWhiteColor(HBITMAP bitmap);
  HBITMAP ToCompareRedGreenColor(HBITMAP& bitmap);
  HBITMAP GetRotatedBitmapNT(HBITMAP bitmap, float angle, COLORREF background);
  HBITMAP SwapColor(HBITMAP bitmap, COLORREF a, COLORREF b, HDC dc);

  CString m_strFileName;
  int m_nPrintMethod;
  int m_nIsTAPanel = 0;
};
