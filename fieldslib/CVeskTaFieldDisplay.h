// The field cell row of the technical-analysis windows with a print status: on screen it draws
// as the field display does; while printing, field cells are black text on white with only the
// field's text and alignment. A plain value held by its window on the UI thread.
#pragma once

#include "CVeskFieldDisplay.h"

class CVeskTaFieldDisplay : public CVeskFieldDisplay {
 public:
  CVeskTaFieldDisplay() = default;
  CVeskTaFieldDisplay(const CVeskTaFieldDisplay& other) = default;
  CVeskTaFieldDisplay& operator=(const CVeskTaFieldDisplay& other) = default;
  ~CVeskTaFieldDisplay() override = default;

  void SetPrintStatus(int status) { m_nPrintStatus = status; }
  int GetPrintStatus() const { return m_nPrintStatus; }

 protected:
  void DrawCell(CDC* dc, unsigned long row, unsigned long column) const override;

 private:
  int m_nPrintStatus = 0;
};
