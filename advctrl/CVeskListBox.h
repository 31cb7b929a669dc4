// CVeskListBox: an owner-drawn list box showing commodities (or plain strings) from texts it
// keeps itself, able to grey single rows. Created by a dialog on the UI thread and destroyed
// with it; the caller adds one placeholder item per kept text.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "platform/CString.h"
#include "platform/Controls.h"

class CVeskListBox : public CListBox {
  DECLARE_DYNAMIC(CVeskListBox)

 public:
  CVeskListBox() = default;

  void SetKeepData(const std::deque<uint32_t>& ids);
  void SetKeepStringData(const std::vector<CString>& texts) { m_texts = texts; }
  int FindData(unsigned id) const;
  int FindStringData(CString text) const;
  void ChangeBKColor(int row);
  void CancelBKColor(int row);
  void ResetColor();
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

  // The row text of one commodity; empty for an unknown identifier.
  static CString CommodityText(uint32_t id);

 protected:
  std::deque<uint32_t> m_ids;
  std::vector<CString> m_texts;
  std::map<int, int> m_greyed;
};
