// CKorvixWarrantReport: the sortable quote list of warrants with their underlying's columns. It
// takes the quote report's paged list, columns, saved layout, display types and flash, and adds
// the warrants' own data path: it subscribes the warrants and their underlyings, repaints the
// page when an underlying trades, flashes a row only on a volume update, re-sorts every 5 s, and
// lets a double-click on the underlying's name or sector pick them for the panel. The three
// warrant quote reports differ only in their default columns. UI thread; created and owned by a
// warrant panel, it drops its subscriptions and timers when its window goes.
#pragma once

#include <set>
#include <vector>

#include "CKorvixQuotaReport.h"
#include "platform/Controls.h"

class CKorvixWarrantReport : public CKorvixQuotaReport {
  DECLARE_DYNAMIC(CKorvixWarrantReport)
 public:
  static constexpr UINT kWarrantResortMs = 5000;
  static constexpr enumFieldType kNameField = UngroupedField::StockName;
  static constexpr enumFieldType kSymbolField = UngroupedField::StockSymbol;
  static constexpr enumFieldType kTargetNameField = UngroupedField::WTTargetName;
  static constexpr enumFieldType kTargetSectorField = UngroupedField::TSectorName;
  static constexpr enumFieldType kWarrantTypeField = UngroupedField::WTType;
  static constexpr enumFieldType kPriceInOutField = UngroupedField::WTPriceInOut;
  // The default column sets: the report's own and its three variants'.
  enum EColumns : int { eColumnsWarrant = 0, eColumnsIssuer, eColumnsBullBear, eColumnsTarget };

  CKorvixWarrantReport();

  void OnGetDisplayInfo(UINT item, UINT column, _FIELDINDIRECT& cell) override;
  void NotifyItemNoChange(int& itemNo, int newItemNo) override;
  void InitializeReportField() override;
  void SetDisplayType(enDisplayType type) override;
  void RegisterCommodityData(const std::vector<UINT>& list) override;
  void UnRegisterCommodityData() override;
  void DoBatchRegister() override;
  void DoBatchUnRegister() override;
  virtual void RegisterCommodityData(const std::vector<UINT>& list, const std::set<UINT>& underlyings);

  void SetCommodityByList(const std::vector<UINT>& warrants);
  BOOL MoveToCommodityIDPosition(UINT id) { return CKorvixQuotaReport::MoveToCommodityIDPosition(id, FALSE); }
  void SortListdata(enumFieldType field, int type, UINT focus);
  UINT GetCurrentTargetCommodityID() const { return m_uTarget; }
  CString GetCurrentTargetSector() const { return m_strTargetSector; }
  BOOL IsRegistered() const { return m_bRegistered; }
  const std::set<UINT>& GetUnderlyings() const { return m_underlyings; }
  UINT GetSortFocusCommodityID() const { return m_sortFocus; }
  // The default columns of a set: the name column's width, then the float fields and widths.
  static void DefaultColumns(int set, int& nameWidth, std::vector<enumFieldType>& fields, std::vector<int>& widths);

 protected:
  explicit CKorvixWarrantReport(EColumns columns);
  void SetCommodityList(const std::vector<UINT>& warrants);
  void SortByField(enumFieldType field, int type);
  void SortByColumn(UINT column, int type);
  using CKorvixQuotaReport::SortByField;
  using CKorvixQuotaReport::SortByColumn;
  void RegisterWarrantGroups(bool on);
  // The warrants' and their underlyings' names, the underlyings' sectors and the warrants' types:
  // several full-width characters (and a number), wider than the columns' default widths, so the
  // columns hold the widest of the list.
  int ListedContentUnits(enumFieldType field) override;

  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  afx_msg LRESULT OnWarrantDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnWarrantCustomerFontChanged(WPARAM wParam, LPARAM lParam);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnWarrantItemActivate(NMHDR* notify, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  EColumns m_columns;
  BOOL m_bRegistered = FALSE;
  std::set<UINT> m_underlyings;
  UINT m_uTarget = 0xFFFFFFFF;
  // The widest in-the-money text (Big5 columns) the columns were last laid out for: it moves with
  // the underlyings' prices, and a wider one lays the columns out again.
  size_t m_inOutColumns = 0;
  // Of the listed warrants (of one underlying, or all for 0), the widest in-the-money text.
  size_t WidestInOutText(UINT underlying) const;
};

// The warrants of one issuer.
class CKorvixWarrantQuotaReportB : public CKorvixWarrantReport {
  DECLARE_DYNCREATE(CKorvixWarrantQuotaReportB)
 public:
  CKorvixWarrantQuotaReportB() : CKorvixWarrantReport(eColumnsIssuer) {}
};

// The callable bull and bear contracts.
class CKorvixWarrantQuotaReportCB : public CKorvixWarrantReport {
  DECLARE_DYNCREATE(CKorvixWarrantQuotaReportCB)
 public:
  CKorvixWarrantQuotaReportCB() : CKorvixWarrantReport(eColumnsBullBear) {}
};

// The warrants of one underlying.
class CKorvixWarrantQuotaReportT : public CKorvixWarrantReport {
  DECLARE_DYNCREATE(CKorvixWarrantQuotaReportT)
 public:
  CKorvixWarrantQuotaReportT() : CKorvixWarrantReport(eColumnsTarget) {}
};
