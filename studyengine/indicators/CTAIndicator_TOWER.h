// CTAIndicator_TOWER: the tower-line pane ("寶塔線(TOWER)", section "TOWER"): one box per bar from
// the previous close to the close, red or black by a state that turns only when a close breaks
// out of the range of the N bars before it. UI thread; owned by the window.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "CTAOscillatorPane.h"

// Values by record number, held flat from the first record that has one, read like a map of
// record to value: a node per bar costs more than the tower's whole calculation.
class CTowerRecordValues {
 public:
  class const_iterator {
   public:
    const_iterator(long record, const int32_t* value) : m_nRecord(record), m_pValue(value) {}
    std::pair<long, int32_t> operator*() const { return {m_nRecord, *m_pValue}; }
    const_iterator& operator++() {
      ++m_nRecord;
      ++m_pValue;
      return *this;
    }
    bool operator!=(const const_iterator& other) const { return m_pValue != other.m_pValue; }

   private:
    long m_nRecord;
    const int32_t* m_pValue;
  };

  const_iterator begin() const { return {m_nFirst, m_vecValues.data()}; }
  const_iterator end() const { return {m_nFirst + Size(), m_vecValues.data() + m_vecValues.size()}; }
  bool empty() const { return m_vecValues.empty(); }
  size_t count(long record) const { return record >= m_nFirst && record - m_nFirst < Size() ? 1 : 0; }
  // The value of `record`; std::out_of_range when it holds none.
  int32_t at(long record) const;
  // The value of `record` in `value`, false when it holds none.
  bool Find(long record, int32_t& value) const;

  long First() const { return m_nFirst; }
  // Starts the values at record `first`, keeping those of the records before `stale` when the
  // first record is the same; gives the record to go on from.
  long KeepBefore(long first, long stale);
  void Append(int32_t value) { m_vecValues.push_back(value); }
  // `count` more values, left for the caller to write through the pointer given.
  int32_t* Extend(size_t count);
  // Rewrites the value of `record`, which holds one.
  void Set(long record, int32_t value) { m_vecValues[static_cast<size_t>(record - m_nFirst)] = value; }
  // The values in record order, from First().
  const int32_t* Values() const { return m_vecValues.data(); }
  size_t ValueCount() const { return m_vecValues.size(); }
  int32_t Last() const { return m_vecValues.back(); }
  void Clear() { m_vecValues.clear(); }

 private:
  long Size() const { return static_cast<long>(m_vecValues.size()); }

  long m_nFirst = 0;
  std::vector<int32_t> m_vecValues;
};

class CTAIndicator_TOWER : public CTAOscillatorPane {
 public:
  CTAIndicator_TOWER();

  int Initialize() override;
  int IsCalcResultEmpty() override { return m_sClose.empty() ? 1 : 0; }
  void DrawIndicator(CDC* dc) override;
  void CalcRangerLimit() override;
  void Calculate() override;
  void ClearDataContainer() override;
  void LoadParameter() override;

  int GetLookBack() const { return m_nDay; }
  // Each record's state from the look-back's first full window on: 1 red, -1 black, 0 neither yet.
  const CTowerRecordValues& GetStates() const { return m_sState; }
  // The closes of the page's records and the record before it (no value for a close of 0).
  const CTowerRecordValues& GetCloses() const { return m_sClose; }
  // "翻紅", "續紅", "翻黑", "續黑" or "-" for record `e`.
  CString GetStateWords(long e) const;
  COLORREF GetStateColour(long e) const;

 private:
  int StateOf(long e) const;
  // The states of records from `from` on, carrying on from `state`.
  void Advance(long from, int state);
  // The page's closes, after a live tick only the newest record's.
  void CopyPageCloses(long stale);

  std::vector<COLORREF> m_vecStateColor;
  CTowerRecordValues m_sState;
  CTowerRecordValues m_sClose;
  // The look-back the kept states were computed with.
  int m_nStatesDay = -1;
  // The windows' highs, lows and the closes of the records being calculated, and their scratch.
  std::vector<int32_t> m_vecWindows;
  std::vector<int32_t> m_vecWindowScratch;
  // The first record whose close m_vecWindows holds (-1 none).
  long m_nStateCloses = -1;
  // The extremes of the page's closes but the newest record's at the last whole scan, and
  // whether the last range found a value.
  unsigned m_nClosesRangeSerial = 0;
  int32_t m_nClosesOthersHigh = TAValue::kNoValue;
  int32_t m_nClosesOthersLow = TAValue::kRangeSkip;
  bool m_bClosesRangeKept = false;
  int m_nDay = 3;
  COLORREF m_crNeutral = 0;
};
