#include "CKorvixREGSharesDisplay.h"

#include <algorithm>

#include "CKorvixFontHolder.h"
#include "CVeskCommodity.h"
#include "CVeskUIObjectSingletonPool.h"
#include "REGBrokerRecord.h"
#include "VeskDataInterface.h"
#include "VeskTickListCore.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNCREATE(CKorvixREGSharesDisplay, HeadedGridDisplay)

BEGIN_MESSAGE_MAP(CKorvixREGSharesDisplay, HeadedGridDisplay)
  ON_WM_CREATE()
  ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {
constexpr unsigned long kSharesHeadingWeights[3] = {9, 9, 1};
constexpr unsigned long kSharesBrokerWeights[7] = {4, 4, 1, 4, 4, 1, 1};
constexpr COLORREF kSharesBidColour = RGB(255, 77, 166);
constexpr COLORREF kSharesAskColour = RGB(165, 255, 74);
constexpr DWORD kSharesLeft = DT_SINGLELINE | DT_VCENTER;
}  // namespace

CKorvixREGSharesDisplay::CKorvixREGSharesDisplay() : HeadedGridDisplay("KorvixREGSharesDisplay") {}

CKorvixREGSharesDisplay::~CKorvixREGSharesDisplay() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

int CKorvixREGSharesDisplay::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  m_heading.SetFiledSize(1, 3, TRUE);
  m_heading.SetPercentage(kSharesHeadingWeights, 3);
  const char* captions[2] = {"最佳買價之數量(張)", "最佳賣價之數量(張)"};
  for (int i = 0; i < 2; ++i) {
    m_heading.SetString(0, i, CString(captions[i]));
    m_heading.SetFieldTextColor(0, i, VeskTickList::PaletteColor(298));
    m_heading.SetFieldBkColor(0, i, VeskTickList::PaletteColor(322));
    m_heading.SetFieldDrawTextStyle(0, i, kSharesLeft | DT_CENTER);
  }
  SetUpBrokerGrid();
  UseProductFont();
  return 0;
}

void CKorvixREGSharesDisplay::SetUpBrokerGrid() {
  m_grid.SetFiledSize(m_uRows, 7, TRUE);
  m_grid.SetPercentage(kSharesBrokerWeights, 7);
  for (unsigned long row = 0; row < m_uRows; ++row)
    for (unsigned long column = 0; column < 7; ++column) {
      m_grid.SetFieldTextColor(row, column, VeskTickList::PaletteColor(298));
      m_grid.SetFieldBkColor(row, column, VeskTickList::PaletteColor(177));
      const bool quantity = column == 1 || column == 4;
      m_grid.SetFieldDrawTextStyle(row, column, quantity ? kSharesLeft | DT_RIGHT : kSharesLeft);
      if (quantity) m_grid.SetFieldType(row, column, CVeskDisplay::eShowUnderlineString, 3, 0, CString());
    }
}

void CKorvixREGSharesDisplay::ClearBrokerTexts() {
  for (unsigned long row = 0; row < m_uRows; ++row)
    for (unsigned long column = 0; column < 7; ++column) m_grid.SetString(row, column, CString());
}

void CKorvixREGSharesDisplay::ClearData() {
  ClearBrokerTexts();
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CKorvixREGSharesDisplay::SetCommodityID(UINT commodityId) {
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity || commodity->GetType() != eMarketREG) return FALSE;
  // The previous stock's brokers must not come back on a resize before this stock's first record.
  m_record = OrderType::SERGBroker();
  ClearData();
  m_uShown = commodityId;
  return TRUE;
}

void CKorvixREGSharesDisplay::SetREGSharesData(UINT commodityId, const OrderType::SERGBroker& record) {
  if (commodityId != m_uShown || m_uShown == kNoCommodity) return;
  m_record = record;
  ApplyDataToFields(m_record);
}

void CKorvixREGSharesDisplay::ApplyDataToFields(const OrderType::SERGBroker& record) {
  // Every row is rewritten, so a shorter list leaves no broker of the previous one behind.
  ClearBrokerTexts();
  auto write = [&](const std::deque<REGBrokerRecord::SREGBrokerVolume>& side, int column, COLORREF colour) {
    for (size_t i = 0; i < side.size() && i < m_uRows; ++i) {
      const auto row = static_cast<unsigned long>(i);
      m_grid.SetString(row, column, side[i].strBroker);
      m_grid.SetFieldTextColor(row, column, colour);
      CString quantity;
      GetREGVolumeString(quantity, side[i].nQuantity);
      m_grid.SetString(row, column + 1, quantity);
    }
  };
  write(REGBrokerRecord::BidBrokers(record), 0, kSharesBidColour);
  write(REGBrokerRecord::AskBrokers(record), 3, kSharesAskColour);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvixREGSharesDisplay::ReSetDispalyRows(unsigned rows) {
  m_uRows = rows;
  SetUpBrokerGrid();
  ApplyDataToFields(m_record);
}

void CKorvixREGSharesDisplay::OnSize(UINT type, int cx, int cy) {
  HeadedGridDisplay::OnSize(type, cx, cy);
  CRect client;
  GetClientRect(&client);
  CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  const long unit = fonts ? fonts->GetUnitHeight() : 0;
  m_headingRect = CRect(client.left, client.top, client.right, client.top + unit + 4);
  m_gridRect = CRect(client.left, client.top + unit + 4, client.right, client.bottom);
  if (cx < 1 || cy < 1 || unit < 1) return;
  // A cell draws its text one pixel inside each edge, so a row of the unit height alone would
  // cut the bottom of the font's cell.
  long pitch = unit;
  if (CFont* font = fonts->GetFont()) {
    CClientDC dc(this);
    CFont* old = dc.SelectObject(font);
    TEXTMETRICA tm{};
    if (dc.GetTextMetrics(&tm)) pitch = std::max<long>(unit, tm.tmHeight + 2);
    dc.SelectObject(old);
  }
  const unsigned rows = static_cast<unsigned>(std::max(0, m_gridRect.Height()) / pitch);
  if (rows != 0 && rows != m_uRows) ReSetDispalyRows(rows);
}

void CKorvixREGSharesDisplay::PaintOver(CDC& dc) {
  CPen pen(PS_SOLID, 1, VeskTickList::PaletteColor(177));
  CPen* old = dc.SelectObject(&pen);
  const int x = m_headingRect.Width() * 9 / 19 - 1;
  dc.MoveTo(m_headingRect.left + x, m_headingRect.top);
  dc.LineTo(m_headingRect.left + x, m_headingRect.bottom);
  dc.SelectObject(old);
}
