#include "CTAIndicator_BIAS.h"

#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"

CTAIndicator_BIAS::CTAIndicator_BIAS() {
  SetIndicatorDataType(IDT_PRICE);
  m_nValueDot = 2;
}

CTAIndicator_BIAS::~CTAIndicator_BIAS() = default;

int CTAIndicator_BIAS::Initialize() { return InitializePane("乖離率(BIAS)"); }

void CTAIndicator_BIAS::LoadParameter() {
  CVeskSetting setting(0);
  LoadSettings(setting);
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  m_vecPeriod.clear();
  m_vecColor.clear();
  const char* const keys[] = {"a1", "a2", "a3"};
  for (unsigned n = 0; n < 3; ++n) {
    const int a = setting.QueryInteger("BIAS", keys[n], 5);
    if (a == 0) continue;
    // The colour follows the key, so a line left out keeps the others' colours.
    m_vecPeriod.push_back(a);
    m_vecColor.push_back(palette->GetLayoutColor(52 + n));
  }
}

void CTAIndicator_BIAS::Calculate() {
  m_mapData.clear();
  const long count = static_cast<long>(m_vecPriceData.size());
  for (size_t k = 0; k < m_vecPeriod.size(); ++k) {
    const long n = m_vecPeriod[k];
    TAValueSeries line;
    for (long p = 0; p < m_nPerPageNum; ++p) {
      const long r = m_nPosStart + p, first = r - n + 1;
      if (first < 0) {
        line.push_back(TAValue::kNoValue);
        continue;
      }
      if (r >= count) continue;
      int64_t sum = 0;
      bool zero = false;
      for (long i = first; i <= r; ++i) {
        const int32_t c = m_vecPriceData[static_cast<size_t>(i)].close;
        zero |= c == 0;
        sum += c;
      }
      const int64_t a = n != 0 ? sum / n : 0;
      const int64_t c = m_vecPriceData[static_cast<size_t>(r)].close;
      if (zero || c == 0 || a == 0) {
        line.push_back(TAValue::kNoValue);
        continue;
      }
      line.push_back(static_cast<int32_t>((c - a) * 10000 / a));
    }
    m_mapData[static_cast<unsigned>(k)] = std::move(line);
  }
}

void CTAIndicator_BIAS::DrawIndicator(CDC* dc) {
  dc->SetBkMode(TRANSPARENT);
  if (!BeginLines(dc, m_mapData.empty())) return;
  DrawValueLines(dc, m_mapData, m_vecColor);
  std::vector<STACaptionItem> items;
  const long q = m_nQueryLinePos;
  if (GetIsQueryLineValiad()) {
    for (const auto& [k, line] : m_mapData) {
      if (!TAValue::Has(line, q)) continue;
      const int32_t v = line[static_cast<size_t>(q)];
      STACaptionItem item;
      item.color = m_vecColor[k];
      item.label.Format("BIAS%3d", m_vecPeriod[k]);
      item.value.Format("%.2f", static_cast<double>(static_cast<float>(v) / 100.0f));
      if (q >= 1 && TAValue::Has(line, q - 1)) item.sign = v < line[static_cast<size_t>(q - 1)] ? SC_FALL : SC_RISE;
      items.push_back(item);
    }
  }
  DrawItems(dc, items);
}
