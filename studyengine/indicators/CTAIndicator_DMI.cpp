#include "CTAIndicator_DMI.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"

namespace {

CVeskPalette* DMIColours() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

struct SDirectionalPage {
  TAValueSeries plusDI, minusDI, adx, adxr;
};

// True range, directional movement and Wilder's smoothing from bar 1 to the end position,
// published for the page. The steps are kept per bar (step 0 all zero) and redone from the
// first record a live tick changed; a step beyond the last record counts that bar as empty.
SDirectionalPage DirectionalPage(const std::vector<_StTa>& bars, long start, long end, int period,
                                 std::vector<STADirectionalStep>& steps, long stale) {
  SDirectionalPage page;
  if (end < 0) return page;
  const long count = static_cast<long>(bars.size());
  const double n = period;
  if (KeepRecordsBefore(steps, stale) == 0) steps.assign(1, STADirectionalStep{});
  for (long i = static_cast<long>(steps.size()); i <= end; ++i) {
    const STADirectionalStep& before = steps[static_cast<size_t>(i - 1)];
    STADirectionalStep now;
    double sumTR = before.sumTR, sumP = before.sumP, sumM = before.sumM, sumDX = before.sumDX;
    if (i < count) {
      const _StTa& b = bars[static_cast<size_t>(i)];
      const _StTa& p = bars[static_cast<size_t>(i - 1)];
      const double h = b.high, l = b.low, hp = p.high, lp = p.low, cp = p.close;
      now.tr = std::max({std::fabs(h - l), std::fabs(h - cp), std::fabs(l - cp)});
      const double up = std::max(h - hp, 0.0), down = std::max(lp - l, 0.0);
      // Equal moves count as a down move.
      if (down < up)
        now.pdm = up;
      else
        now.mdm = down;
    }
    const auto at = [&steps](long k) -> const STADirectionalStep& { return steps[static_cast<size_t>(k)]; };
    sumTR += now.tr;
    sumP += now.pdm;
    sumM += now.mdm;
    if (i > period) {
      sumTR -= at(i - period).tr;
      sumP -= at(i - period).pdm;
      sumM -= at(i - period).mdm;
    }
    if (i == period) {
      now.str = sumTR / n;
      now.spdm = sumP / n;
      now.smdm = sumM / n;
    } else if (i > period) {
      now.str = before.str * (n - 1) / n + now.tr;
      now.spdm = before.spdm * (n - 1) / n + now.pdm;
      now.smdm = before.smdm * (n - 1) / n + now.mdm;
    }
    if (i >= period) {
      // Flat prices leave the smoothed range 0: no direction, DX 0 (rather than 0 / 0).
      if (now.str != 0) {
        const double pp = now.spdm / now.str, mm = now.smdm / now.str;
        now.dx = std::fabs(pp + mm) == 0 ? 0 : std::fabs(pp - mm) / std::fabs(pp + mm);
      }
    }
    sumDX += now.dx;
    if (i > period) sumDX -= at(i - period).dx;
    if (i == 2 * period)
      now.adx = sumDX / n;
    else if (i > 2 * period)
      now.adx = ((n - 1) * before.adx + now.dx) / n;
    if (i >= 3 * period - 1) now.adxr = (now.adx + (period == 1 ? now.adx : at(i - period + 1).adx)) / 2;
    now.sumTR = sumTR;
    now.sumP = sumP;
    now.sumM = sumM;
    now.sumDX = sumDX;
    steps.push_back(now);
  }
  for (long k = start; k <= end; ++k) {
    const STADirectionalStep* s = k >= 0 ? &steps[static_cast<size_t>(k)] : nullptr;
    if (k >= period && s && s->str != 0) {
      page.plusDI.push_back(static_cast<int32_t>(s->spdm / s->str * 100 * 100));
      page.minusDI.push_back(static_cast<int32_t>(s->smdm / s->str * 100 * 100));
      page.adx.push_back(static_cast<int32_t>(s->adx * 10000));
      page.adxr.push_back(static_cast<int32_t>(s->adxr * 10000));
    } else {
      for (TAValueSeries* l : {&page.plusDI, &page.minusDI, &page.adx, &page.adxr}) l->push_back(TAValue::kNoValue);
    }
  }
  return page;
}

// A period below 1 from an edited file takes the key's default.
int DMIPeriod(CVeskSetting& setting, const char* section, const char* key, int fallback) {
  const int v = setting.QueryInteger(section, key, fallback);
  return v < 1 ? fallback : v;
}

}  // namespace

// ---- DMI ----

CTAIndicator_DMI::CTAIndicator_DMI() {
  SetIndicatorDataType(IDT_PRICE);
  m_nValueDot = 2;
}

CTAIndicator_DMI::~CTAIndicator_DMI() = default;

int CTAIndicator_DMI::Initialize() {
  SetFont();
  SetLayoutColor();
  SetIndicatorName("趨勢指標(DMI)");
  LoadParameter();
  SetIsDrawKeepSpace(0);
  return 1;
}

void CTAIndicator_DMI::LoadParameter() {
  CVeskSetting setting(0);
  LoadSettings(setting);
  m_nPeriod = DMIPeriod(setting, "DMI", "a1", 3);
  m_bShowADX = setting.QueryInteger("DMI", "ShowADX", 1);
  m_bShowADXR = setting.QueryInteger("DMI", "ShowADXR", 1);
  m_vecColor.clear();
  for (unsigned c : {80u, 79u, 81u, 82u}) m_vecColor.push_back(DMIColours()->GetLayoutColor(c));
}

void CTAIndicator_DMI::Calculate() {
  m_mapData.clear();
  long stale = TakeFirstStaleRecord();
  if (m_nKeptPeriod != m_nPeriod) stale = 0;
  m_nKeptPeriod = m_nPeriod;
  SDirectionalPage page = DirectionalPage(m_vecPriceData, m_nPosStart, m_nPosEnd, m_nPeriod, m_vecSteps, stale);
  m_mapData["+DI"] = std::move(page.plusDI);
  m_mapData["-DI"] = std::move(page.minusDI);
  m_mapData["ADX"] = std::move(page.adx);
  m_mapData["ADXR"] = std::move(page.adxr);
}

std::vector<std::pair<CString, COLORREF>> CTAIndicator_DMI::ShownLines() const {
  std::vector<std::pair<CString, COLORREF>> lines;
  for (const auto& [name, series] : m_mapData) {
    if (name == "ADX" && !m_bShowADX) continue;
    if (name == "ADXR" && !m_bShowADXR) continue;
    lines.emplace_back(name, m_vecColor[std::min(lines.size(), m_vecColor.size() - 1)]);
  }
  return lines;
}

void CTAIndicator_DMI::DrawIndicator(CDC* dc) {
  dc->SetBkMode(TRANSPARENT);
  const bool left = ShowsLeftRows();
  if (!BeginLines(dc, m_mapData.empty())) return;
  const auto lines = ShownLines();
  for (const auto& [name, colour] : lines) DrawValueLine(dc, m_mapData[name], 0, colour);
  std::vector<STACaptionItem> items;
  const long q = m_nQueryLinePos;
  if (GetIsQueryLineValiad()) {
    for (const auto& [name, colour] : lines) {
      const TAValueSeries& s = m_mapData[name];
      // A missing value is listed as 0 ("-").
      const int32_t v = TAValue::Has(s, q) ? s[static_cast<size_t>(q)] : 0;
      STACaptionItem item;
      item.color = colour;
      if (left)
        item.label.Format("%s %d", static_cast<const char*>(name), m_nPeriod);
      else
        item.label = name;
      item.value = ValueText(v);
      if (q >= 1 && TAValue::Has(s, q - 1)) item.sign = v < s[static_cast<size_t>(q - 1)] ? SC_FALL : SC_RISE;
      items.push_back(item);
    }
  }
  DrawItems(dc, items);
}

// ---- ADX ----

CTAIndicator_ADX::CTAIndicator_ADX() {
  SetIndicatorDataType(IDT_PRICE);
  m_nValueDot = 2;
}

CTAIndicator_ADX::~CTAIndicator_ADX() = default;

int CTAIndicator_ADX::Initialize() { return InitializePane("平均趨勢指標(ADX)"); }

int CTAIndicator_ADX::Finalize() {
  m_mapColor.clear();
  m_mapData.clear();
  return 1;
}

void CTAIndicator_ADX::LoadParameter() {
  CVeskSetting setting(0);
  LoadSettings(setting);
  m_nPeriod = DMIPeriod(setting, "ADX", "ADX", 14);
  m_mapColor.clear();
  m_mapColor["ADX"] = DMIColours()->GetLayoutColor(169);
}

void CTAIndicator_ADX::Calculate() {
  m_mapData.clear();
  long stale = TakeFirstStaleRecord();
  if (m_nKeptPeriod != m_nPeriod) stale = 0;
  m_nKeptPeriod = m_nPeriod;
  SDirectionalPage page = DirectionalPage(m_vecPriceData, m_nPosStart, m_nPosEnd, m_nPeriod, m_vecSteps, stale);
  if (!page.adx.empty()) m_mapData["ADX"] = std::move(page.adx);
}

void CTAIndicator_ADX::DrawIndicator(CDC* dc) {
  dc->SetBkMode(TRANSPARENT);
  if (!BeginLines(dc, m_mapData.empty())) return;
  DrawValueLines(dc, m_mapData, m_mapColor);
  std::vector<STACaptionItem> items;
  const long q = m_nQueryLinePos;
  if (GetIsQueryLineValiad()) {
    for (const auto& [name, s] : m_mapData) {
      if (!TAValue::Has(s, q)) continue;
      const int32_t v = s[static_cast<size_t>(q)];
      STACaptionItem item;
      item.color = m_mapColor[name];
      item.label = name;
      item.value = ValueText(v);
      if (q >= 1) item.sign = TAValue::Has(s, q - 1) && v < s[static_cast<size_t>(q - 1)] ? SC_FALL : SC_RISE;
      items.push_back(item);
    }
  }
  DrawItems(dc, items);
}

// ---- average true range ----

CTAIndicator_AvgTR::CTAIndicator_AvgTR() { m_nPeriod = 14; }

CTAIndicator_AvgTR::~CTAIndicator_AvgTR() = default;

int CTAIndicator_AvgTR::Initialize() { return InitializePane("平均波幅指標(TR)"); }

void CTAIndicator_AvgTR::LoadParameter() {
  CVeskSetting setting(0);
  LoadSettings(setting);
  m_nPeriod = DMIPeriod(setting, "ATR", "ATR", 14);
  m_mapColor.clear();
  m_mapColor["ATR"] = DMIColours()->GetLayoutColor(172);
}

void CTAIndicator_AvgTR::Calculate() {
  m_mapData.clear();
  const long count = static_cast<long>(m_vecPriceData.size());
  const long n = m_nPeriod;
  // Kept running sums of each bar's range (0 for a bar without a previous bar or without
  // prices), redone from the first record a tick changed.
  std::vector<int64_t>& sums = m_vecRangeSums;
  for (size_t j = KeepRecordsBefore(sums, TakeFirstStaleRecord(), 1); j < m_vecPriceData.size(); ++j) {
    int64_t range = 0;
    const _StTa& b = m_vecPriceData[j];
    if (j > 0 && b.high != 0 && b.low != 0) {
      const int64_t cp = m_vecPriceData[j - 1].close;
      range = std::max({static_cast<int64_t>(b.high) - b.low, static_cast<int64_t>(std::llabs(b.high - cp)), static_cast<int64_t>(std::llabs(b.low - cp))});
    }
    sums.push_back(sums[j] + range);
  }
  TAValueSeries& line = m_mapData["ATR"];
  for (long k = 0; k < m_nPerPageNum; ++k) {
    const long b = m_nPosStart + k;
    if (b < 0) {
      line.push_back(TAValue::kNoValue);
      continue;
    }
    const long hi = std::min(b, count - 1), lo = std::max<long>(b - n + 1, 0);
    const int64_t sum = hi < lo ? 0 : sums[static_cast<size_t>(hi) + 1] - sums[static_cast<size_t>(lo)];
    // A window of zero ranges has no value rather than 0.
    line.push_back(sum != 0 ? static_cast<int32_t>(sum / n) : TAValue::kNoValue);
  }
}

void CTAIndicator_AvgTR::DrawIndicator(CDC* dc) {
  m_nValueDot = m_nPriceDot;
  CTAIndicator_ADX::DrawIndicator(dc);
}
