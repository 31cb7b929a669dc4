#include "CKorvixOTRBBReport.h"

#include <algorithm>
#include <vector>

#include "CKorvixOTRCOMM.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "CommodityStatusHelper.h"
#include "DateTimeTextFormat.h"
#include "GroupedNumberFormat.h"
#include "KorvixOTRMessages.h"
#include "KorvixOTRUtiTools.h"
#include "NumberDisplayFormat.h"
#include "OTRCellText.h"
#include "OTRFieldKinds.h"
#include "OTRReportLookups.h"
#include "OTRStoredRecords.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskReportMessages.h"
#include "platform/CommCtrl.h"

using KorvixOTRProtocol::TSBL_Data;
using KorvixOTRProtocol::TSubBrokerageBA;
using KorvixOTRProtocol::TSubBrokerageOT;

// Row fields read here (as the sub-brokerage balance list fills them): Symbol the host's symbol,
// CashQty the shares, MarketName the market code text ("HKSE", "SSE", "SZE"), StockName.

namespace {

// Prices are shown with one decimal fewer than the commodity has, from three decimals on.
SOTRQuoteCellRules BBQuoteRules() {
  SOTRQuoteCellRules rules;
  rules.cutLastDecimal = true;
  return rules;
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixOTRBBReport, CKorvixOTRPageListCtrl)

BEGIN_MESSAGE_MAP(CKorvixOTRBBReport, CKorvixOTRPageListCtrl)
  ON_OTR_REPORT_MESSAGES()
  ON_WM_DESTROY()
  ON_WM_SIZE()
END_MESSAGE_MAP()

CKorvixOTRBBReport::CKorvixOTRBBReport() : COTRSubBrokerageReportList(kOTRBBReportEntry, BBQuoteRules()) {
  if (CVeskPalette* palette = OTRPalette()) m_crMarket = palette->GetColor(298);
}

CKorvixOTRBBReport::~CKorvixOTRBBReport() {
  m_box.Close();
}

void CKorvixOTRBBReport::CreateColumns() {
  const std::deque<SColumn> columns = {
      {"COL_SYMBOL", 12}, {"COL_STOCKNAME", 25}, {"COL_QTY_S", 8}, {"COL_MARKET_NAME", 5}, {"COL_TRADEPRICE", 8}};
  if (!ResetColumns(columns)) return;
  SetFontBaseHeaderIndex(3);
  ReArrangeReportFields();
}

int CKorvixOTRBBReport::SetDataType(int type) {
  m_nDataType = type;
  if (m_entry.IsAccActive()) {
    UnRegisterCommodity();
    SendStoreDataCmd();
  }
  return m_nDataType;
}

void CKorvixOTRBBReport::SendStoreDataCmd() {
  if (CKorvixOTRCOMM* comm = KorvixOTR::GetOTRComm())
    comm->askData(m_nDataType ? 46 : 45, m_entry.GetCurAcc(), m_entry.GetCurPwd(), KorvixOTRProtocol::OTRPanelNone);
}

// ---- notices and rows ------------------------------------------------------------------------

void CKorvixOTRBBReport::OnBalanceNotice(const KorvixOTRProtocol::tdUPDATE_FLAG& flag) {
  switch (flag.Kind & 0xFF) {
    case KorvixOTRProtocol::OTRKindSubBrokerLiveReport:
      if (m_nDataType == 1) OnPushedOrder();
      break;
    case KorvixOTRProtocol::OTRKindSubBrokerPositions:
    case KorvixOTRProtocol::OTRKindSubBrokerLivePositions:
      LoadRows((flag.Kind & 0xFF) == KorvixOTRProtocol::OTRKindSubBrokerLivePositions);
      m_entry.CheckDetail(flag.Status);
      break;
    default:
      break;
  }
}

void CKorvixOTRBBReport::LoadRows(bool withOrders) {
  m_list.Clear();
  std::vector<TSubBrokerageBA> holdings = OTRStoredRecords<TSubBrokerageBA>(45);
  m_list.Fill(holdings.data(), static_cast<int>(holdings.size()));
  std::vector<TSubBrokerageOT> orders;
  if (withOrders) orders = OTRStoredRecords<TSubBrokerageOT>(41);
  m_list.Fill(orders.data(), static_cast<int>(orders.size()));
  ShowLoadedRows(false);
}

void CKorvixOTRBBReport::OnPushedOrder() {
  TSubBrokerageOT record;
  if (!OTRPushedSubBrokerageRecord(m_entry.GetCurAcc(), record)) return;
  const int before = GetSafeHwnd() ? GetItemCount() : 0;
  const std::pair<int, int> standing = PageStanding();
  m_list.Add(record);
  RegisterCommodity(KorvixOTRUtiTools::MakeSUBStockSymbol(record.MarketCode, record.Symbol, 1));
  SetDMItemCount(m_list.Size());
  FollowToNewLastPage(standing);
  FollowPushedRows(before);
}

void CKorvixOTRBBReport::ClearData() {
  DropRows();
  SetDMItemCount(0);
  Repaint();
}

CString CKorvixOTRBBReport::QuoteSymbol(const TSBL_Data& row) {
  return KorvixOTRUtiTools::MakeSUBStockSymbol(OTRTrimmed(row.MarketName), row.Symbol, 1);
}

// ---- cells -----------------------------------------------------------------------------------

CString CKorvixOTRBBReport::CellText(int row, int column) const {
  if (row < 0 || row >= m_list.Size()) return CString();
  const TSBL_Data r = m_list.GetRecNo(row);
  CString text;
  switch (ColumnKind(column)) {
    case kOTRSymbol:
      text = KorvixOTRUtiTools::MakeSUBStockSymbol(OTRTrimmed(r.MarketName), r.Symbol, 0) + " ";
      break;
    case kOTRName:
      text = OTRTrimmed(r.StockName).IsEmpty() ? KorvixOTRUtiTools::GetStockName(QuoteSymbol(r)) : r.StockName;
      VeskUtility::CommodityNameFormatA(text);
      break;
    case kOTRQtyS:
      VeskUtility::VolumeFormatA(text, static_cast<LONG>(r.CashQty), 0);
      break;
    case kOTRMarket:
      text = OTRTrimmed(r.MarketName);
      break;
  }
  return text;
}

SOTRReportCell CKorvixOTRBBReport::CellStyle(int row, int column) const {
  SOTRReportCell s = PlainCellStyle(row, column);
  if (row < 0 || row >= m_list.Size()) return s;
  const TSBL_Data r = m_list.GetRecNo(row);
  switch (ColumnKind(column)) {
    case kOTRSymbol:
    case kOTRName:
      CommodityHelper::GetCommodityColorBySymbolNoWarning(QuoteSymbol(r), s.crText, s.crBack);
      s.fillBack = true;
      s.format = ColumnKind(column) == kOTRSymbol ? DT_RIGHT : DT_LEFT;
      break;
    case kOTRMarket:
      s.crText = m_crMarket;
      s.format = DT_CENTER;
      break;
    case kOTRTradePrice: {
      // The price shows on the first row of a symbol only.
      const bool first = row == 0 || m_list.GetRecNo(row - 1).Symbol != r.Symbol;
      const SOTRQuoteCell* quote = m_quotes.Find(KorvixOTRUtiTools::GetCommodityID(QuoteSymbol(r)));
      if (first && quote) TakeLastPrice(s, *quote);
      break;
    }
    default:
      break;
  }
  return s;
}

void CKorvixOTRBBReport::DrawCell(CDC* dc, RECT* cellRect, UINT item, UINT column, SOTRReportCell s) {
  CFont* old = m_pListFont ? dc->SelectObject(m_pListFont) : nullptr;
  CRect text = FillOTRCellBack(dc, *cellRect, m_crBack);
  if (s.fillBack) dc->FillSolidRect(&text, s.crBack);
  if (!s.text.IsEmpty()) {
    dc->SetTextColor(s.crText);
    dc->SetBkColor(s.crBack);
    dc->DrawText(s.text, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | s.format);
  }
  if (old) dc->SelectObject(old);
}
