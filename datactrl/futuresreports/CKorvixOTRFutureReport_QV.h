// CKorvixOTRFutureReport_QV: the broker edition's order/trade report of one futures account: its
// futures and single-leg option orders and trades in one paged owner-drawn grid with the live last
// price (or change) of every product, and in margin mode the customer's margin balance record, the
// state letters without a dash, market-coloured products and the "O.K"/"取消" notes. UI thread; a
// child of its account report panel.
#pragma once

#include <cstdint>

#include "CFOList_QV.h"
#include "CKorvixOTRFuturesBase.h"
#include "OTRLivePriceMapQV.h"

class CKorvixOTRFutureReport_QV : public CKorvixOTRFuturesBase {
  DECLARE_DYNAMIC(CKorvixOTRFutureReport_QV)
 public:
  CKorvixOTRFutureReport_QV();

  // Groups 1 (trades) and 2 (orders with their trades) have columns; the live column last.
  void CreateColumns(int dataType, int group);
  void CreateColumns() { CreateColumns(m_list.getCurrentSubMenuPos(), m_list.getCurrentMainMenuPos()); }
  void SetALL(int group, int dataType, int sort);
  int SetDataType(int dataType);
  int SetSortMethod(int sort);
  int SetFOGroup(int group);
  int GetSortMethod() const { return m_list.getCurrentSortMenuPos(); }
  void SetFoRTMC(int flag) { m_bFoRTMC = flag != 0; }
  void SetShowDiffPriceType(int type);
  int GetShowDiffPriceType() const { return m_nDiffPriceType; }
  int GetLiveColumn() const { return m_nLiveCol; }
  KorvixOTRProtocol::T_CPMR GetCPMRInfo() const { return m_Cpmr; }
  void UpdateCPMR(int flag);
  void ShowCommodityName(bool) { Repaint(); }
  void ClearData() override;

  static CString GetPlainFutureORDERTYPE(char flag, char side);
  static CString GetPlainOPTIONORDERTYPE(char flag, char side);
  CString GetORDERKIND(char status) const;

  // kind 'F' a futures product, 'O' an option series.
  void RegisterCommodity(const CString& product, double strike, const CString& month, char callPut, char kind);
  void UnRegisterCommodity() { m_prices.UnRegisterCommodity(this); }
  void UpdateViewItem(const CString& symbol, uint32_t commodityId);
  const COTRLivePriceMapQV& Prices() const { return m_prices; }
  static uint32_t GetTargetCommodity(const CString& symbol, char kind);

  KorvixOTRProtocol::TFutureOT2 GetRecNo(int row) const;
  // A futures row's futures ID, an option row's option symbol.
  static CString RowSymbol(const KorvixOTRProtocol::TFutureOT2& r);
  static CString GetChineseProductName(const KorvixOTRProtocol::TFutureOT2& r);
  static CString GetProductPrice(const KorvixOTRProtocol::TFutureOT2& r);
  CString CellText(int row, int column) const override;
  void StyleCell(int row, int column, SFuturesCellStyle& s) const override;
  int RowCount() const override { return m_list.size(); }

  UINT GetCurrentCommodityID() const override;
  CString GetStockSymbol(int row) override;
  void SetSelectedItemByFirstIn() override {}
  void DrawItem(LPDRAWITEMSTRUCT draw) override;
  void PostDrawItem(CDC* dc, UINT item, UINT action, RECT* rowRect) override;

 protected:
  void EntryAskData() override;
  void EntryAskMerged() override { m_entry.Ask(KorvixOTRProtocol::OTRKindFutureOrders); }
  void EntryDropQuotes() override { UnRegisterCommodity(); }
  void EntryAccepted() override;
  void EntryPasswordWanted() override;
  int EntrySourceSize() const override { return m_list.srcSize(); }

  afx_msg LRESULT OnOTRDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVeskDataTrigger(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void UpdateFutOD();
  void UpdateOPTOD();
  // One pushed futures (13) or option (18) record.
  void UpdateWarnFutOD() { UpdateWarn(13); }
  void UpdateWarrnOOTOD() { UpdateWarn(18); }
  void UpdateWarn(int kind);
  void ReadMargin();
  bool OpensOrder(int row) const;
  void DrawLiveSeparator(CDC* dc, int x, int top, int bottom);

  CFOList_QV m_list;
  COTRLivePriceMapQV m_prices;
  bool m_bFoRTMC = false;
  int m_nDiffPriceType = 0;
  int m_nLiveCol = -1;
  KorvixOTRProtocol::T_CPMR m_Cpmr;
};
