#include "CVeskListBox.h"

#include "CVeskCommodity.h"
#include "CommodityReferenceHelper.h"
#include "VeskDataInterface.h"
#include "platform/Gdi.h"

IMPLEMENT_DYNAMIC(CVeskListBox, CListBox)

CString CVeskListBox::CommodityText(uint32_t id) {
  CString text;
  const CVeskCommodity* c = VeskDataLib::QueryCommodity(id);
  if (!c) return text;
  const int type = static_cast<int>(c->GetType());
  if (type == 11 || type == 14) {
    const char* group = VeskDataLib::GetSectorGroupName(type, CommodityHelper::GetSector(c));
    text.Format("%s %d %s%d", group ? group : "", static_cast<int>(CommodityHelper::GetContractSerise(c)),
                CommodityHelper::GetCallPut(c) == 'C' ? "買權" : "賣權",
                static_cast<int>(CommodityHelper::GetStrikePrice(c)));
  } else {
    text.Format("%-6s %s", CommodityHelper::GetDisplaySymbol(c).GetString(), c->GetName());
  }
  return text;
}

void CVeskListBox::SetKeepData(const std::deque<uint32_t>& ids) {
  if (ids.empty()) return;
  m_texts.clear();
  m_ids = ids;
  for (uint32_t id : m_ids) m_texts.push_back(CommodityText(id));
}

int CVeskListBox::FindData(unsigned id) const {
  for (size_t i = 0; i < m_ids.size(); ++i)
    if (m_ids[i] == id) return static_cast<int>(i);
  return -1;
}

int CVeskListBox::FindStringData(CString text) const {
  for (size_t i = 0; i < m_texts.size(); ++i)
    if (m_texts[i].Compare(text) == 0) return static_cast<int>(i);
  return -1;
}

void CVeskListBox::ChangeBKColor(int row) {
  m_greyed.emplace(row, 1);
  SendMessage(LB_SETSEL, FALSE, row);
}

void CVeskListBox::CancelBKColor(int row) {
  auto it = m_greyed.find(row);
  if (it == m_greyed.end()) return;
  it->second = 0;
  SendMessage(LB_SETSEL, FALSE, row);
}

void CVeskListBox::ResetColor() {
  const int count = GetCount();
  for (int i = 0; i < count; ++i) SendMessage(LB_SETSEL, FALSE, i);
  m_greyed.clear();
}

void CVeskListBox::DrawItem(LPDRAWITEMSTRUCT dis) {
  if (static_cast<int>(dis->itemID) < 0 || dis->itemID >= m_texts.size()) return;
  CDC* dc = CDC::FromHandle(dis->hDC);
  const COLORREF remembered = dc->GetTextColor();
  auto it = m_greyed.find(static_cast<int>(dis->itemID));
  if (it != m_greyed.end()) dc->SetTextColor(it->second == 1 ? 0xC0C0C0 : remembered);
  CRect r(dis->rcItem);
  if (dis->itemState & ODS_SELECTED) {
    dc->FillSolidRect(&r, 0x800000);
    dc->SetTextColor(0xFFFFFF);
  } else {
    dc->FillSolidRect(&r, 0xFFFFFF);
  }
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  dc->DrawText(m_texts[dis->itemID], &r, DT_VCENTER | DT_NOPREFIX);
  dc->SetBkMode(oldMode);
  dc->SetTextColor(remembered);
}
