// OptionProductMonths: the product and month lists the option kinds share: products as sector
// groups of an option market (positions and group indexes both ways), the contract months of
// the selected product, the selections, and an underlying and a month handed over by the
// opening panel, each taken by the first list that holds it. Plain data of its panel; UI thread.
#pragma once

#include <cstdint>
#include <deque>
#include <map>

#include "platform/CString.h"

class CKorvixBaseView;
class CKorvixOptionReportCtrl;
class CVeskSerializableMap;

// The option kinds' info-bar boxes: product (1) and month (2). A product chosen selects itself and
// its first month; a month selects itself unless the box gave none (-1).
template <class SelectProduct, class SelectMonth>
void ChooseProductOrMonth(unsigned long long box, int position, SelectProduct&& product, SelectMonth&& month) {
  if (box == 1) {
    product(position);
    month(0);
  } else if (box == 2 && position >= 0) {
    month(position);
  }
}
// Panel keys 3-6 page the option report (home, end, prior, next) and 10-13 scroll it (left, up,
// right, down); false for another key.
bool MoveOptionReport(CKorvixOptionReportCtrl& report, int code);
// The option `id` a double click chose, handed to `view` as if its symbol (the display symbol when
// asked) were typed: what no command takes stays in the input box. 0 for an unknown option, else 1.
int EnterChosenOption(CKorvixBaseView& view, uint32_t id, bool displaySymbol);
// The marked side of the report switched between call and put; false when neither is marked.
bool SwitchCallPutMark(CKorvixOptionReportCtrl& report);
// The report's focus put back on the last option `last` when its underlying is the Taiwan index.
void FocusLastIndexOption(CKorvixOptionReportCtrl& report, uint32_t last);
// What an option kind keeps of its state: the last futures commodity's symbol as "FutureSymbol".
void WriteOptionPanelState(CVeskSerializableMap* map);

class OptionProductMonths {
 public:
  void ClearProducts();
  // Appends a product of a sector group; its position.
  int AddProduct(int group, const CString& name);
  // The sector group of the selected product (the first product's without one; 0 with none).
  int SelectedGroup() const;
  // Rebuilds the months of the selected product's group; true when the requested month was
  // among them and became the selected month.
  bool LoadMonths(int marketType);
  // Lists every sector group of the market whose first commodity is known, as "name (symbol)";
  // true when the requested underlying chose one of them.
  bool LoadNamedGroups(int marketType);
  // The opening panel's underlying (a known symbol) and contract month as the requests.
  void TakeRequest(CVeskSerializableMap& params);
  // True when `underlying` was requested: the product at `position` is selected, the request used.
  bool TakeRequestedUnderlying(const CString& underlying, int position);

  std::deque<CString> productNames;
  std::deque<CString> monthNames;
  int selectedProduct = 0;
  int selectedMonth = 0;
  std::map<int, int> groupsByProduct;
  std::map<int, int> productsByGroup;
  CString requestedUnderlying;
  CString requestedMonth;
};
