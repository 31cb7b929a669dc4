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
// published for the page.
SDirectionalPage DirectionalPage(const std::vector<_StTa>& bars, long start, long end, int period) {
  SDirectionalPage page;
  if (end < 0) return page;
  const long count = static_cast<long>(bars.size());
  const double n = period;
  const long size = end + 1;
  std::vector<double> tr(size, 0), pdm(size, 0), mdm(size, 0), str(size, 0), spdm(size, 0), smdm(size, 0),
      dx(size, 0), adx(size, 0), adxr(size, 0);
  double sumTR = 0, sumP = 0, sumM = 0, sumDX = 0;
  for (long i = 1; i <= end; ++i) {
    if (i < count) {
      const _StTa& b = bars[static_cast<size_t>(i)];
      const _StTa& p = bars[static_cast<size_t>(i - 1)];
      const double h = b.high, l = b.low, hp = p.high, lp = p.low, cp = p.close;
      tr[i] = std::max({std::fabs(h - l), std::fabs(h - cp), std::fabs(l - cp)});
      const double up = std::max(h - hp, 0.0), down = std::max(lp - l, 0.0);
      // Equal moves count as a down move.
      if (down < up)
        pdm[i] = up;
      else
        mdm[i] = down;
    }
    sumTR += tr[i];
    sumP += pdm[i];
    sumM += mdm[i];
    if (i > period) {
      sumTR -= tr[i - period];
      sumP -= pdm[i - period];
      sumM -= mdm[i - period];
    }
    if (i == period) {
      str[i] = sumTR / n;
      spdm[i] = sumP / n;
      smdm[i] = sumM / n;
    } else if (i > period) {
      str[i] = str[i - 1] * (n - 1) / n + tr[i];
      spdm[i] = spdm[i - 1] * (n - 1) / n + pdm[i];
      smdm[i] = smdm[i - 1] * (n - 1) / n + mdm[i];
    }
    if (i >= period) {
      // Flat prices leave the smoothed range 0: no direction, DX 0 (rather than 0 / 0).
      if (str[i] != 0) {
        const double pp = spdm[i] / str[i], mm = smdm[i] / str[i];
        dx[i] = std::fabs(pp + mm) == 0 ? 0 : std::fabs(pp - mm) / std::fabs(pp + mm);
      }
    }
    sumDX += dx[i];
    if (i > period) sumDX -= dx[i - period];
    if (i == 2 * period)
      adx[i] = sumDX / n;
    else if (i > 2 * period)
      adx[i] = ((n - 1) * adx[i - 1] + dx[i]) / n;
    if (i >= 3 * period - 1) adxr[i] = (adx[i] + adx[i - period + 1]) / 2;
  }
  for (long k = start; k <= end; ++k) {
    if (k >= period && k >= 0 && str[k] != 0) {
      page.plusDI.push_back(static_cast<int32_t>(spdm[k] / str[k] * 100 * 100));
      page.minusDI.push_back(static_cast<int32_t>(smdm[k] / str[k] * 100 * 100));
      page.adx.push_back(static_cast<int32_t>(adx[k] * 10000));
      page.adxr.push_back(static_cast<int32_t>(adxr[k] * 10000));
    } else {
      for (TAValueSeries* s : {&page.plusDI, &page.minusDI, &page.adx, &page.adxr}) s->push_back(TAValue::kNoValue);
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
  SDirectionalPage page = DirectionalPage(m_vecPriceData, m_nPosStart, m_nPosEnd, m_nPeriod);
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
  SDirectionalPage page = DirectionalPage(m_vecPriceData, m_nPosStart, m_nPosEnd, m_nPeriod);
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
  // Running sums of each bar's range (0 for a bar without a previous bar or without prices).
  std::vector<int64_t> sums(static_cast<size_t>(count) + 1, 0);
  for (long j = 0; j < count; ++j) {
    int64_t range = 0;
    const _StTa& b = m_vecPriceData[static_cast<size_t>(j)];
    if (j > 0 && b.high != 0 && b.low != 0) {
      const int64_t cp = m_vecPriceData[static_cast<size_t>(j - 1)].close;
      range = std::max({static_cast<int64_t>(b.high) - b.low, static_cast<int64_t>(std::llabs(b.high - cp)), static_cast<int64_t>(std::llabs(b.low - cp))});
    }
    sums[static_cast<size_t>(j) + 1] = sums[static_cast<size_t>(j)] + range;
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
