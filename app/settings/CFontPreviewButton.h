// CFontPreviewButton: an owner-drawn button that shows its caption in a text colour on a
// background colour, framed by a sunken edge. The font page's preview and the colour pages'
// sample and swatches. UI thread; a member of its page.
#pragma once

#include "platform/Controls.h"
#include "platform/Gdi.h"

class CFontPreviewButton : public CButton {
 public:
  CFontPreviewButton() = default;

  void SetTextColor(COLORREF color) { m_textColor = color; }
  void SetBkColor(COLORREF color) { m_bkColor = color; }
  COLORREF GetTextColor() const { return m_textColor; }
  COLORREF GetBkColor() const { return m_bkColor; }
  // A swatch: the colour as background, its inverse for the caption so it stays readable.
  void ShowSwatch(COLORREF color) {
    m_bkColor = color;
    m_textColor = color ^ 0xFFFFFFu;
  }
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

 private:
  COLORREF m_textColor = 0;
  COLORREF m_bkColor = 0xFFFFFF;
};
