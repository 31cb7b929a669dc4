// The choices a position panel shows and remembers: display mode, sort and currency, the
// real-time look, the account line, and the sort per mode and currency per slot behind them.
// A base beside the panel's window class, so the panel keeps them under their own names. UI
// thread; ends with its panel.
#pragma once

#include <deque>

#include "platform/CString.h"

class PositionChoices {
 public:
  // Read-outs for the tests.
  int DataIdx() const { return m_nDataIdx; }
  int SortIdx() const { return m_nSortIdx; }
  int CurrencyIdx() const { return m_nCurrencyIdx; }
  bool RealTimeLook() const { return m_realTimeLook; }
  const CString& AccountLineText() const { return m_accountLine; }
  const std::deque<int>& SortByData() const { return m_SortByData; }
  const std::deque<int>& CurrencyBySlot() const { return m_CurrencyBySlot; }

 protected:
  // The sort and mode keys: 7, 14 and 19 the next of `sorts` sorts, 15 the one before, 8 and 18
  // the other display mode, as the panel's choice `kind` (0 mode, 1 sort) and `value`. False
  // for any other key.
  bool ChoiceOfKey(int code, int sorts, int& kind, int& value) const {
    switch (code) {
      case 7:
      case 14:
      case 19:
        kind = 1, value = (m_nSortIdx + 1) % sorts;
        return true;
      case 15:
        kind = 1, value = (m_nSortIdx + sorts - 1) % sorts;
        return true;
      case 8:
      case 18:
        kind = 0, value = m_nDataIdx == 0 ? 1 : 0;
        return true;
      default:
        return false;
    }
  }

  int m_nSortIdx = 0;
  int m_nDataIdx = 0;
  int m_nCurrencyIdx = 1;
  bool m_realTimeLook = false;
  std::deque<int> m_SortByData;
  std::deque<int> m_CurrencyBySlot;
  CString m_accountLine;
};
