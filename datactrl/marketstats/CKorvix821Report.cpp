#include "CKorvix821Report.h"

#include <vector>

#include "CKorvixChipReport.h"
#include "CQuoteDisplayShell.h"
#include "CVeskCommodity.h"
#include "GroupedNumberFormat.h"
#include "NumberDisplayFormat.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "platform/PaintDC.h"

IMPLEMENT_DYNAMIC(CKorvix821Report, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CKorvix821Report, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_MESSAGE(WM_SETFONT, OnSetFontMessage)
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnVeskDataTrigger)
END_MESSAGE_MAP()

namespace {
constexpr DWORD kBoardCaptionLeft = DT_SINGLELINE | DT_VCENTER;
constexpr DWORD kBoardCaptionRight = DT_SINGLELINE | DT_VCENTER | DT_RIGHT;
constexpr DWORD kBoardValue = DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX;
constexpr int kBoardFontLevel = 24;
constexpr int kBoardBigFontLevel = 30;
const char* const kBoardSubIndexSymbols[2] = {"^TSENOB", "^TSENOE"};
}  // namespace

CKorvix821Report::CKorvix821Report() : m_lineFont(this, true, true) {}

BOOL CKorvix821Report::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(CQuoteDisplayShell::DisplayWindowClass(0), "Korvix821Report", style, rect, parent, id);
}

int CKorvix821Report::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  m_crYellow = ChipPaletteColor(306);
  m_crRed = ChipPaletteColor(318);
  m_crLightBlue = ChipPaletteColor(324);
  m_crWhite = ChipPaletteColor(298);
  CFont* font = m_lineFont.GetLevelFont(kBoardFontLevel);

  auto cell = [](CVeskDisplay& block, int row, int column, const char* text, COLORREF color, DWORD format) {
    block.SetString(row, column, text);
    block.SetFieldTextColor(row, column, color);
    block.SetFieldDrawTextStyle(row, column, format);
  };

  static const unsigned long entrustWeights[7] = {3, 3, 8, 3, 8, 3, 8};
  m_entrust.SetFiledSize(3, 7, TRUE);
  m_entrust.SetPercentage(entrustWeights, 7);
  const char* const entrustRows[3] = {"張數", "筆數", "均值"};
  const COLORREF sideColors[3][3] = {{m_crRed, m_crYellow, m_crLightBlue},
                                     {m_crRed, m_crYellow, m_crLightBlue},
                                     {ChipPaletteColor(26), ChipPaletteColor(28), ChipPaletteColor(202)}};
  const char* const sides[3] = {"買", "賣", "成"};
  for (int row = 0; row < 3; ++row) {
    cell(m_entrust, row, 0, entrustRows[row], m_crLightBlue, kBoardCaptionLeft);
    for (int side = 0; side < 3; ++side) {
      cell(m_entrust, row, 1 + 2 * side, sides[side], sideColors[row][side], kBoardCaptionRight);
      cell(m_entrust, row, 2 + 2 * side, "", m_crWhite, kBoardValue);
    }
  }

  static const unsigned long indexWeights[6] = {6, 8, 8, 3, 7, 2};
  m_index.SetFiledSize(3, 6, TRUE);
  m_index.SetPercentage(indexWeights, 6);
  const char* const indexRows[3] = {"加權指數", "不含金融", "不含電子"};
  for (int row = 0; row < 3; ++row) {
    cell(m_index, row, 0, indexRows[row], m_crLightBlue, kBoardCaptionLeft);
    cell(m_index, row, 1, "", m_crWhite, kBoardValue);
    cell(m_index, row, 2, "", m_crWhite, kBoardValue);
    cell(m_index, row, 3, "總值", m_crLightBlue, kBoardCaptionRight);
    cell(m_index, row, 4, "", m_crWhite, kBoardValue);
    cell(m_index, row, 5, "億", m_crLightBlue, kBoardCaptionLeft);
  }

  static const unsigned long breadthWeights[7] = {5, 5, 8, 5, 8, 5, 8};
  m_breadth.SetFiledSize(2, 7, TRUE);
  m_breadth.SetPercentage(breadthWeights, 7);
  cell(m_breadth, 0, 0, "家數", m_crLightBlue, kBoardCaptionLeft);
  cell(m_breadth, 1, 0, "", m_crLightBlue, kBoardCaptionLeft);
  const char* const breadthCaptions[2][3] = {{"漲停", "上漲", "平盤"}, {"跌停", "下跌", "未成交"}};
  const COLORREF breadthColors[2][3] = {{m_crRed, m_crRed, ChipPaletteColor(6)},
                                        {ChipPaletteColor(8), ChipPaletteColor(8), ChipPaletteColor(0)}};
  for (int row = 0; row < 2; ++row)
    for (int k = 0; k < 3; ++k) {
      cell(m_breadth, row, 1 + 2 * k, breadthCaptions[row][k], breadthColors[row][k], kBoardCaptionRight);
      cell(m_breadth, row, 2 + 2 * k, "", m_crWhite, kBoardValue);
    }

  for (CVeskDisplay* block : {&m_entrust, &m_index, &m_breadth}) block->SetFont(font);
  return 0;
}

int CKorvix821Report::SetMarketGroup(EMarketType type) {
  UnregisterCommodityID();
  m_indexIds.clear();
  switch (type) {
    case eMarketTSE:
    case eMarketFUT:
      m_indexIds.push_back(VeskDataLib::GetMarketIndexCommodityID(1));
      for (const char* symbol : kBoardSubIndexSymbols) m_indexIds.push_back(VeskDataLib::QueryCommodityIDBySymbol(symbol));
      break;
    case eMarketOTC:
      m_indexIds.push_back(VeskDataLib::GetMarketIndexCommodityID(2));
      break;
    default:
      return 0;
  }
  ClearFields();
  CKorvixControlWnd::SetCommodityID(m_indexIds.front());
  m_eMarketType = type;
  RegisterCommodityID();
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  return 1;
}

BOOL CKorvix821Report::SetCommodityID(UINT commodityId) {
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return 0;
  return SetMarketGroup(commodity->GetType());
}

void CKorvix821Report::ClearFields() {
  for (int row = 1; row <= 2; ++row)
    for (int column : {1, 2, 4}) m_index.SetString(row, column, "");
}

void CKorvix821Report::RegisterAll(BOOL subscribe) {
  const HWND wnd = GetSafeHwnd();
  auto apply = [&](UINT id, VeskDataGroup::EDataGroupType group) {
    if (subscribe)
      VeskDataLib::RegisterTrigger(wnd, id, group);
    else
      VeskDataLib::UnregisterTrigger(wnd, id, group);
  };
  apply(m_uCommodityID, VeskDataGroup::eMarketEntrustData);
  apply(m_uCommodityID, VeskDataGroup::eMarketPriceStatusCount);
  for (UINT id : m_indexIds) {
    apply(id, VeskDataGroup::eCommonPassivatePriceVolumeData);
    apply(id, VeskDataGroup::eCommonPriceVolumeData);
  }
}

BOOL CKorvix821Report::RegisterCommodityID() {
  if (m_uCommodityID == kNoCommodity) return 0;
  RegisterAll(TRUE);
  m_bDrawing = TRUE;
  return 1;
}

BOOL CKorvix821Report::UnregisterCommodityID() {
  m_bDrawing = FALSE;
  if (m_uCommodityID == kNoCommodity) return 0;
  RegisterAll(FALSE);
  m_nBidOrders = m_nAskOrders = m_nDealOrders = 0;
  m_nBidVolume = m_nAskVolume = m_nDealVolume = 0;
  return 1;
}

void CKorvix821Report::ChangeBigFontSize(BOOL big) {
  m_nBoardLevel = big ? kBoardBigFontLevel : kBoardFontLevel;
  m_fittedSize = CSize(0, 0);
  CFont* font = m_lineFont.GetLevelFont(static_cast<unsigned>(m_nBoardLevel));
  for (CVeskDisplay* block : {&m_entrust, &m_index, &m_breadth}) block->SetFont(font);
}

void CKorvix821Report::FitBoardFont(const CSize& size) {
  // The board's level is too large for its narrowest columns once the panel is half a small
  // screen wide: each block takes the largest level at or below the board's at which the widest
  // text of each of its columns, and one of its rows, fit.
  if (m_nBoardLevel <= 0 || size == m_fittedSize || size.cx <= 0 || size.cy <= 0) return;
  m_fittedSize = size;
  struct SColumn {
    int share;
    const char* widest;
  };
  const struct {
    CVeskDisplay* block;
    int rows, total;
    std::vector<SColumn> columns;
  } blocks[] = {
      {&m_entrust, 3, 36, {{3, "張數"}, {8, "88,888,888"}}},
      {&m_index, 3, 34, {{6, "加權指數"}, {8, "88888.88"}, {8, "▼ 8888.88"}, {3, "總值"}, {7, "8,888.88"}, {2, "億"}}},
      {&m_breadth, 2, 44, {{5, "漲停"}, {8, "8,888"}}},
  };
  CClientDC dc(this);
  CFont* old = dc.GetCurrentFont();
  for (const auto& each : blocks) {
    const int row = size.cy / 3 / each.rows - 2;  // a block is a third of the board
    CFont* chosen = nullptr;
    for (int level = m_nBoardLevel; level >= 12 && !chosen; --level) {
      CFont* font = m_lineFont.GetLevelFont(static_cast<unsigned>(level));
      if (!font) continue;
      dc.SelectObject(font);
      TEXTMETRIC metrics{};
      bool fits = dc.GetTextMetrics(&metrics) && metrics.tmHeight <= row;
      for (const SColumn& column : each.columns)
        if (fits && dc.GetTextExtent(column.widest).cx > size.cx * column.share / each.total - 3) fits = false;
      if (fits) chosen = font;
    }
    each.block->SetFont(chosen ? chosen : m_lineFont.GetLevelFont(12));
  }
  // The one three-character caption takes a smaller font of its own where it would not fit.
  CFont* caption = nullptr;
  for (int level = m_nBoardLevel; level >= 12 && !caption; --level) {
    CFont* font = m_lineFont.GetLevelFont(static_cast<unsigned>(level));
    if (!font) continue;
    dc.SelectObject(font);
    if (dc.GetTextExtent("未成交").cx <= size.cx * 5 / 44 - 3) caption = font;
  }
  m_breadth.SetFieldDrawTextBackupFont(1, 5, caption ? caption : m_lineFont.GetLevelFont(12));
  dc.SelectObject(old);
}

void CKorvix821Report::PutCell(CVeskDisplay& block, CDC* dc, int row, int column, const CString& text) {
  block.SetString(row, column, text);
  if (m_bDrawing && dc) block.DrawDC(dc, row, column);
}

void CKorvix821Report::UpdateAverage(CDC* dc, int volume, int orders, int column) {
  if (volume == 0 || orders == 0) return;
  CString text;
  text.Format("%.2f", static_cast<double>(volume) / static_cast<double>(orders));
  PutCell(m_entrust, dc, 2, column, text);
}

void CKorvix821Report::UpdateMarketEntrustData(const VeskDataGroup::CMarketEntrustData* record, DWORD mask) {
  if (!record || mask == 0) return;
  uint8_t orders[32];
  const uint8_t count = VeskDataGroup::MasksToOrdersFixed(mask, orders, 0xFFFFFFFFu);
  CClientDC dc(this);
  CString text;
  using Entrust = VeskDataGroup::CMarketEntrustData::Column;
  for (uint8_t i = 0; i < count; ++i) {
    switch (orders[i]) {
      case Entrust::DealOrders:
        m_nDealOrders = record->DealOrders;
        VeskUtility::VolumeFormatA(text, static_cast<LONG>(m_nDealOrders), 1);
        PutCell(m_entrust, &dc, 1, 6, text);
        UpdateAvgDealVolume(&dc);
        break;
      case Entrust::DealVolumes:
        m_nDealVolume = record->DealVolumes;
        VeskUtility::VolumeFormatA(text, static_cast<LONG>(m_nDealVolume), 1);
        PutCell(m_entrust, &dc, 0, 6, text);
        UpdateAvgDealVolume(&dc);
        break;
      case Entrust::BidOrders:
        m_nBidOrders = record->BidOrders;
        VeskUtility::VolumeFormatA(text, static_cast<LONG>(m_nBidOrders), 1);
        PutCell(m_entrust, &dc, 1, 2, text);
        UpdateAvgBidVolume(&dc);
        break;
      case Entrust::AskOrders:
        m_nAskOrders = record->AskOrders;
        VeskUtility::VolumeFormatA(text, static_cast<LONG>(m_nAskOrders), 1);
        PutCell(m_entrust, &dc, 1, 4, text);
        UpdateAvgAskVolume(&dc);
        break;
      case Entrust::BidVolume:
        m_nBidVolume = record->BidVolume;
        VeskUtility::VolumeFormatA(text, static_cast<LONG>(m_nBidVolume), 1);
        PutCell(m_entrust, &dc, 0, 2, text);
        UpdateAvgBidVolume(&dc);
        break;
      case Entrust::AskVolume:
        m_nAskVolume = record->AskVolume;
        VeskUtility::VolumeFormatA(text, static_cast<LONG>(m_nAskVolume), 1);
        PutCell(m_entrust, &dc, 0, 4, text);
        UpdateAvgAskVolume(&dc);
        break;
      default:
        break;
    }
  }
}

void CKorvix821Report::UpdateMarketPriceStatusCount(const VeskDataGroup::CMarketPriceStatusCount* record,
                                                    DWORD mask) {
  if (!record || mask == 0) return;
  CClientDC dc(this);
  const struct {
    int row, column;
    int32_t value;
  } counts[6] = {{0, 2, record->CeilingCount}, {0, 4, record->RisesCount}, {0, 6, record->UnChgCount},
                 {1, 2, record->FloorCount},   {1, 4, record->FallsCount},  {1, 6, record->NonDealCount}};
  CString text;
  for (const auto& c : counts) {
    text.Format("%d ", c.value);
    PutCell(m_breadth, &dc, c.row, c.column, text);
  }
}

void CKorvix821Report::UpdateCommonPriceVolumeData(UINT commodityId,
                                                   const VeskDataGroup::CCommonPriceVolumeData* record, DWORD mask) {
  if (!record || mask == 0 || m_indexIds.empty()) return;
  bool listed = false;
  for (UINT id : m_indexIds) listed = listed || id == commodityId;
  if (!listed) return;
  int row;
  if (commodityId == m_uCommodityID)
    row = 0;
  else if (commodityId == VeskDataLib::QueryCommodityIDBySymbol(kBoardSubIndexSymbols[0]))
    row = 1;
  else if (commodityId == VeskDataLib::QueryCommodityIDBySymbol(kBoardSubIndexSymbols[1]))
    row = 2;
  else
    return;
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity) return;
  const LONG dot = commodity->GetDot(), divisor = commodity->GetDivisor();
  CClientDC dc(this);
  CString text;
  VeskUtility::PriceFormatA(text, static_cast<LONG>(record->TradePrice), static_cast<DWORD>(record->PriceStatus), dot, divisor, 1);
  PutCell(m_index, &dc, row, 1, text);
  if (record->DiffPrice != VeskDataGroup::kNoPrice && record->DiffPrice != VeskDataGroup::kSpecialPrice) {
    VeskUtility::DiffPriceFormatA(text, static_cast<LONG>(record->DiffPrice), static_cast<DWORD>(record->PriceStatus), dot, divisor,
                     1);
    COLORREF color = m_crWhite;
    if (record->PriceStatus == 1 || record->PriceStatus == 2)
      color = m_crRed;
    else if (record->PriceStatus == 4 || record->PriceStatus == 5)
      color = m_crYellow;
    m_index.SetFieldTextColor(row, 2, color);
    PutCell(m_index, &dc, row, 2, text);
  }
  VeskUtility::NumberFormatA(text, static_cast<int64_t>(record->TradeValue), dot, static_cast<int64_t>(divisor), 1);
  PutCell(m_index, &dc, row, 4, text);
}

LRESULT CKorvix821Report::OnVeskDataTrigger(WPARAM wParam, LPARAM lParam) {
  const UINT commodityId = static_cast<UINT>(wParam);
  const int group = DataTriggerGroup(lParam);
  const DWORD mask = DataTriggerMask(lParam);
  if (group != VeskDataGroup::eCommonPriceVolumeData && group != VeskDataGroup::eMarketEntrustData &&
      group != VeskDataGroup::eMarketPriceStatusCount)
    return 0;
  VeskDataGroup::CBaseData* data =
      VeskDataLib::GetCommodityGroupData_(commodityId, static_cast<VeskDataGroup::EDataGroupType>(group));
  if (!data) return 0;
  VeskDataGroup::CBaseDataLock guard(data);
  switch (group) {
    case VeskDataGroup::eMarketEntrustData:
      UpdateMarketEntrustData(dynamic_cast<const VeskDataGroup::CMarketEntrustData*>(data), mask);
      break;
    case VeskDataGroup::eMarketPriceStatusCount:
      UpdateMarketPriceStatusCount(dynamic_cast<const VeskDataGroup::CMarketPriceStatusCount*>(data), mask);
      break;
    default:
      UpdateCommonPriceVolumeData(commodityId, dynamic_cast<const VeskDataGroup::CCommonPriceVolumeData*>(data), mask);
      break;
  }
  return 0;
}

void CKorvix821Report::OnPaint() {
  CPaintDC dc(this);
  if (!m_bDrawing) return;
  CRect client;
  GetClientRect(&client);
  FitBoardFont(client.Size());
  const int band = client.Height() / 3;
  CVeskDisplay* blocks[3] = {&m_entrust, &m_index, &m_breadth};
  for (int i = 0; i < 3; ++i) {
    CRect area(client.left, client.top + i * band, client.right, client.top + (i + 1) * band);
    blocks[i]->DrawDC(&dc, &area);
  }
}

LRESULT CKorvix821Report::OnSetFontMessage(WPARAM wParam, LPARAM) {
  CFont* font = CFont::FromHandle(reinterpret_cast<HFONT>(wParam));
  m_nBoardLevel = 0;  // a font given from outside is kept as it is
  for (CVeskDisplay* block : {&m_entrust, &m_index, &m_breadth}) block->SetFont(font);
  return Default();
}

void CKorvix821Report::OnDestroy() {
  UnregisterCommodityID();
  CKorvixControlWnd::OnDestroy();
}

BOOL CKorvix821Report::OnEraseBkgnd(CDC*) { return TRUE; }
