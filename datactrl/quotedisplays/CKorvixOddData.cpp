#include "CKorvixOddData.h"

#include "CKorvixFontHolder.h"
#include "CVeskCommodity.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DateTimeTextFormat.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskReportMessages.h"
#include "VeskTickListCore.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNCREATE(CKorvixOddData, CQuoteDisplayShell)

BEGIN_MESSAGE_MAP(CKorvixOddData, CQuoteDisplayShell)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_VESK_SET_FONT, OnVeskSetFont)
END_MESSAGE_MAP()

namespace {
constexpr int kOddLotGroup = VeskDataGroup::eOddLotSpecialLotData;
constexpr CVeskFieldDisplay::enumFieldType OddField(uint32_t index) { return (index << 16) | kOddLotGroup; }
constexpr CVeskFieldDisplay::enumFieldType kEmptyField = (27u << 16) | 0xFFFFu;

struct SOddColumn {
  const char* caption;
  CVeskFieldDisplay::enumFieldType field;
};
const SOddColumn kOddLotColumns[4] = {
    {"買進價", OddField(3)}, {"賣出價", OddField(4)}, {"成交價", OddField(1)}, {"成交股數", OddField(2)}};
const SOddColumn kAfterHoursColumns[4] = {
    {"委買量", OddField(6)}, {"委賣量", OddField(7)}, {"成交量", OddField(5)}, {"", kEmptyField}};
constexpr unsigned long kOddWeights[4] = {3, 3, 3, 3};
constexpr unsigned long kTitleWeight[1] = {3};

CFont* OddFont() {
  CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  return fonts ? fonts->GetFont() : nullptr;
}
}  // namespace

CKorvixOddData::CKorvixOddData() : CQuoteDisplayShell(0, "CKorvixOddData") {}

CKorvixOddData::~CKorvixOddData() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

int CKorvixOddData::OnCreate(LPCREATESTRUCT create) {
  if (CQuoteDisplayShell::OnCreate(create) == -1) return -1;
  InitDisplayField();
  return 0;
}

void CKorvixOddData::InitDisplayField() {
  CFont* font = OddFont();
  const COLORREF back = VeskTickList::LayoutColor(4);
  // Each grid's size and weights, on the display's font and background.
  auto shape = [&](auto& grid, unsigned long rows, unsigned long columns, const unsigned long* weights) {
    grid.SetFiledSize(rows, columns, TRUE);
    grid.SetPercentage(weights, columns);
    grid.SetFont(font);
    grid.SetBackGroundColor(back);
    grid.SetGridLineColor(back);
    grid.ShowGridLine(TRUE);
  };
  auto title = [&](CVeskDisplay& grid, const char* text) {
    shape(grid, 1, 1, kTitleWeight);
    grid.SetString(0, 0, CString(text));
    grid.SetFieldDrawTextStyle(0, 0, DT_VCENTER | DT_SINGLELINE);
    grid.SetFieldTextColor(0, 0, VeskTickList::PaletteColor(298));
    grid.SetFieldBkColor(0, 0, RGB(0, 85, 190));
  };
  auto fields = [&](CVeskFieldDisplay& grid, const SOddColumn* columns) {
    shape(grid, 2, 4, kOddWeights);
    for (unsigned long i = 0; i < 4; ++i) {
      grid.SetString(0, i, CString(columns[i].caption));
      grid.SetFieldTextColor(0, i, VeskTickList::PaletteColor(308));
      grid.SetFieldBkColor(0, i, VeskTickList::PaletteColor(336));
      grid.SetFieldDrawTextStyle(0, i, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      grid.SetFieldClassType(1, i, columns[i].field);
    }
  };
  title(m_firstTitle, "零股交易撮合時間");
  fields(m_oddLot, kOddLotColumns);
  title(m_secondTitle, " 盤後定價交易資訊");
  fields(m_afterHours, kAfterHoursColumns);
}

BOOL CKorvixOddData::SetCommodityID(UINT commodityId) {
  UnregisterTrigger();
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity || !commodity->GetSymbol() || !*commodity->GetSymbol()) return FALSE;
  m_oddLot.SetCommodityID(commodityId);
  m_afterHours.SetCommodityID(commodityId);
  RegisterTrigger(commodityId);
  return TRUE;
}

void CKorvixOddData::RegisterTrigger(UINT commodityId) {
  if (commodityId == kNoCommodity) return;
  m_uRegistered = commodityId;
  VeskDataLib::RegisterTrigger(GetSafeHwnd(), commodityId, VeskDataGroup::eOddLotSpecialLotData);
  m_bSubscribed = TRUE;
}

void CKorvixOddData::UnregisterTrigger() {
  if (m_uRegistered != kNoCommodity)
    VeskDataLib::UnregisterTrigger(GetSafeHwnd(), m_uRegistered, VeskDataGroup::eOddLotSpecialLotData);
  m_uRegistered = kNoCommodity;
  m_bSubscribed = FALSE;
}

void CKorvixOddData::OnDestroy() {
  UnregisterTrigger();
  CWnd::OnDestroy();
}

void CKorvixOddData::OnDataGroup(UINT commodityId, int group, DWORD) {
  if (group != kOddLotGroup) return;
  ReadRecord(commodityId, VeskDataGroup::eOddLotSpecialLotData, [&](const VeskDataGroup::CBaseData* data) {
    auto* record = dynamic_cast<const VeskDataGroup::COddLotSpecialLotData*>(data);
    if (!record) return;
    m_strTitle = " 零股交易撮合時間";
    if (record->OLSTime != 0) {
      CString time;
      VeskUtility::TimeFormatA(time, record->OLSTime, VeskUtility::TFT_HMS);
      m_strTitle = " 零股交易撮合時間: " + time;
    }
    UpdateFieldData(group);
  });
}

void CKorvixOddData::UpdateFieldData(int group) {
  CClientDC dc(this);
  m_firstTitle.SetString(0, 0, m_strTitle);
  m_firstTitle.UpdateField(0, 0, &dc);
  if (group != kOddLotGroup) return;
  for (uint32_t index : {3u, 4u, 1u, 2u})
    if (m_oddLot.IsRegisteredFieldClassType(OddField(index))) m_oddLot.UpdateFieldClass(&dc, OddField(index));
  for (uint32_t index : {5u, 6u, 7u})
    if (m_afterHours.IsRegisteredFieldClassType(OddField(index))) m_afterHours.UpdateFieldClass(&dc, OddField(index));
}

void CKorvixOddData::OnSize(UINT type, int cx, int cy) {
  CQuoteDisplayShell::OnSize(type, cx, cy);
  CRect client;
  GetClientRect(&client);
  LOGFONTA font{};
  if (CFont* f = OddFont()) f->GetLogFont(&font);
  const int h = font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
  const int w = (client.Width() >= 400 ? 20 : 18) * h;
  const int l = client.left, t = client.top;
  m_parts[0] = CRect(l, t + 2 * h, l + w, t + 4 * h);
  m_parts[1] = CRect(l, t + 4 * h, l + w, t + 8 * h);
  m_parts[2] = CRect(l, t + 8 * h, l + w, t + 10 * h);
  m_parts[3] = CRect(l, t + 10 * h, l + w, t + 14 * h);
}

LRESULT CKorvixOddData::OnVeskSetFont(WPARAM wParam, LPARAM) {
  CFont* font = CFont::FromHandle(reinterpret_cast<HFONT>(wParam));
  m_firstTitle.SetFont(font);
  m_secondTitle.SetFont(font);
  m_oddLot.SetFont(font);
  m_afterHours.SetFont(font);
  return 1;
}

void CKorvixOddData::PaintDisplay(CDC& dc, const CRect& client) {
  dc.FillSolidRect(&client, VeskTickList::PaletteColor(177));
  if (m_uRegistered == kNoCommodity) return;
  m_firstTitle.DrawDC(&dc, &m_parts[0]);
  m_oddLot.DrawDC(&dc, &m_parts[1]);
  m_secondTitle.DrawDC(&dc, &m_parts[2]);
  m_afterHours.DrawDC(&dc, &m_parts[3]);
}
