#include "CTAIndicator_PMAO.h"

#include <algorithm>
#include <vector>

#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "NumberDisplayFormat.h"
#include "TAWindowMeans.h"

int CTAIndicator_PMAO::Initialize() { return InitializePane("價格振盪指標(PMAO)"); }

void CTAIndicator_PMAO::LoadParameter() {
  CVeskSetting setting(0);
  LoadSettings(setting);
  // A period below 1 from an edited file would divide by zero: the key's default instead.
  const int day1 = setting.QueryInteger("PMAO", "Day1", 10);
  const int day2 = setting.QueryInteger("PMAO", "Day2", 100);
  m_mapPeriod.clear();
  m_mapPeriod["MA1"] = day1 < 1 ? 10 : day1;
  m_mapPeriod["MA2"] = day2 < 1 ? 100 : day2;
  m_mapColor.clear();
  m_mapColor["PMAO"] = CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetLayoutColor(177);
}

void CTAIndicator_PMAO::Calculate() {
  const double d = static_cast<double>(VeskUtility::DotToDivisor(m_nValueDot));
  const long count = static_cast<long>(m_vecPriceData.size());
  const long page = std::max(m_nPerPageNum, 0);
  const long stale = TakeFirstStaleRecord();
  // The closes' running sums the base keeps are the double sums exactly while they are small
  // enough; else the double sums are kept across live ticks and redone from the first record a
  // tick changed.
  const bool exact = TAWindowMeans::SumsOf32BitsInExactRange(CloseSums().data(), static_cast<size_t>(count));
  std::vector<double>& sums = m_vecRunning;
  if (exact) {
    sums.clear();
  } else {
    double running = 0;
    for (size_t i = KeepRecordsBefore(sums, stale); i < static_cast<size_t>(count); ++i) {
      running = i == 0 ? 0 : sums[i - 1];
      sums.push_back(running += m_vecPriceData[i].close);
    }
  }
  // The average of line `name` over slots [from, to) of the page; the slots outside have none.
  auto averages = [&](TAValueSeries& line, long period, long from, long to) {
    if (exact) {
      TAWindowMeans::WindowMeans(CloseSums().data(), period, static_cast<size_t>(m_nPosStart + from) + 1,
                                 static_cast<size_t>(to - from), false, true, line.data() + from);
      return;
    }
    for (long k = from; k < to; ++k) {
      const size_t i = static_cast<size_t>(m_nPosStart + k);
      line[static_cast<size_t>(k)] = static_cast<int32_t>((sums[i] - sums[i - static_cast<size_t>(period)]) / period);
    }
  };
  // The average of the D closes after record i - D, so the first D records (not D - 1) have none.
  auto firstSlot = [&](long period) { return std::clamp(period - m_nPosStart, 0L, page); };
  auto pmaoOf = [d](int32_t a, int32_t b) {
    return a == TAValue::kNoValue || b == TAValue::kNoValue || a == 0
               ? TAValue::kNoValue
               : static_cast<int32_t>((static_cast<double>(a) - b) * 100.0 / a * d);
  };
  const std::vector<int> parameters{m_mapPeriod["MA1"], m_mapPeriod["MA2"], exact ? 1 : 0};
  long slot = -1;
  if (NewestSlotOnTick(stale, parameters, 3, slot)) {
    // A live tick: only the newest record's slot changes.
    if (slot < 0) return;
    for (const auto& [name, period] : m_mapPeriod) {
      TAValueSeries& line = m_mapData[name];
      if (slot >= firstSlot(period)) averages(line, period, slot, slot + 1);
    }
    m_mapData["PMAO"][static_cast<size_t>(slot)] = pmaoOf(m_mapData["MA1"][static_cast<size_t>(slot)],
                                                          m_mapData["MA2"][static_cast<size_t>(slot)]);
    return;
  }
  // The lines' storage is reused: every slot of the three is written below.
  for (const auto& [name, period] : m_mapPeriod) {
    TAValueSeries& line = m_mapData[name];
    line.resize(static_cast<size_t>(page));
    const long from = firstSlot(period), to = std::clamp(count - m_nPosStart, from, page);
    std::fill(line.begin(), line.begin() + from, TAValue::kNoValue);
    std::fill(line.begin() + to, line.end(), TAValue::kNoValue);
    if (from < to) averages(line, period, from, to);
  }
  const TAValueSeries& ma1 = m_mapData["MA1"];
  const TAValueSeries& ma2 = m_mapData["MA2"];
  TAValueSeries& pmao = m_mapData["PMAO"];
  pmao.resize(static_cast<size_t>(page));
  for (size_t k = 0; k < static_cast<size_t>(page); ++k) pmao[k] = pmaoOf(ma1[k], ma2[k]);
}

void CTAIndicator_PMAO::CalcRangerLimit() {
  const auto it = m_mapData.find("PMAO");
  if (it == m_mapData.end() || !CommonRange({&it->second})) m_mapData.clear();
}

void CTAIndicator_PMAO::DrawIndicator(CDC* dc) {
  dc->SetBkMode(TRANSPARENT);
  if (!BeginLines(dc, m_mapData.empty())) return;
  const auto it = m_mapData.find("PMAO");
  if (it != m_mapData.end()) DrawValueLine(dc, it->second, 0, m_mapColor["PMAO"]);
  std::vector<STACaptionItem> items;
  const long q = m_nQueryLinePos;
  if (GetIsQueryLineValiad() && it != m_mapData.end() && TAValue::Has(it->second, q)) {
    const int32_t v = it->second[static_cast<size_t>(q)];
    STACaptionItem item;
    item.color = m_mapColor["PMAO"];
    item.label = "PMAO";
    VeskUtility::NumberFormatA(item.value, static_cast<LONG>(v), m_nValueDot, VeskUtility::DotToDivisor(m_nValueDot),
                               1);
    // Rising also when the slot before has no value.
    if (q >= 1)
      item.sign = TAValue::Has(it->second, q - 1) && v < it->second[static_cast<size_t>(q - 1)] ? SC_FALL : SC_RISE;
    items.push_back(item);
  }
  DrawItems(dc, items);
}
