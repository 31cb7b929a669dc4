#include "CTAIndicator_BalancePanes.h"

#include <algorithm>

#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ConfigPaths.h"
#include "NumberDisplayFormat.h"
#include "TAPaneKit.h"
#include "TAStatPageKit.h"
#include "VeskDataInterface.h"

namespace {

CVeskPalette* BalancePalette() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

int32_t BalanceOrZero(int32_t v) { return v == TAValue::kNoValue ? 0 : v; }

}  // namespace

CTABalancePane::CTABalancePane(bool shortBalance) : m_bShort(shortBalance) {
  SetIndicatorDataType(IDT_STATISTIC);
  m_nValueDot = 0;
  // The short balance uses the whole data height.
  if (m_bShort) SetIsDrawKeepSpace(0);
}

CString CTABalancePane::GetChartTypeKey(unsigned layoutColour) {
  return BalancePalette()->GetTANameIndex(0, layoutColour) + "_ChartType";
}

int CTABalancePane::Initialize() { return InitializePane(m_bShort ? "融券餘額" : "融資餘額"); }

void CTABalancePane::LoadParameter() {
  const unsigned colour = m_bShort ? 134 : 147;
  CVeskSetting setting(0);
  char path[260] = {0};
  if (VeskConfig::GetPrivateConfigFilePath("TaConfig\\TaChartTypeConfig.ini", path, sizeof(path)))
    setting.LoadFile(path);
  m_clrLine = BalancePalette()->GetLayoutColor(colour);
  m_nChartType = setting.QueryInteger(m_bShort ? "SSHR" : "MSHR", GetChartTypeKey(colour), 0);
}

void CTABalancePane::ClearDataContainer() {
  m_deqBalance.clear();
  m_deqUsage.clear();
  m_deqIncrement.clear();
  CTAStatIndicatorBase::ClearDataContainer();
}

int32_t CTABalancePane::BalanceOf(long record) const {
  const _MarSt* r = GetStatRecord(record);
  return r ? BalanceOrZero(m_bShort ? r->shortBalance : r->marginBalance) : 0;
}

int32_t CTABalancePane::UsageOf(long record) const {
  const _MarSt* r = GetStatRecord(record);
  return r ? static_cast<int16_t>(m_bShort ? r->shortUsage : r->marginUsage) : 0;
}

void CTABalancePane::Calculate() {
  m_deqBalance.clear();
  m_deqUsage.clear();
  m_deqIncrement.clear();
  if (!m_bShort) {
    const bool index = m_nCommodityId == VeskDataLib::GetMarketIndexCommodityID(1) ||
                       m_nCommodityId == VeskDataLib::GetMarketIndexCommodityID(2);
    m_bIndex = index ? 1 : 0;
    m_nValueDot = index ? 2 : 0;
  }
  const long s = m_nPosStart;
  m_nPrevBalance = s >= 1 ? BalanceOf(s - 1) : 0;
  m_nPrevUsage = s >= 1 ? UsageOf(s - 1) : 0;
  m_nPrevIncrement = s >= 2 ? BalanceOf(s - 1) - BalanceOf(s - 2) : (s == 1 ? BalanceOf(0) : 0);
  for (long k = 0; k < m_nPerPageNum; ++k) {
    const long i = s + k;
    const _MarSt* r = GetStatRecord(i);
    if (!r) {
      const int32_t missing = m_bShort ? 0 : TAValue::kNoValue;
      m_deqBalance.push_back(missing);
      m_deqIncrement.push_back(missing);
      m_deqUsage.push_back(missing);
      continue;
    }
    const int32_t b = m_bShort ? r->shortBalance : r->marginBalance;
    if (b != 0 && i >= 2) {
      m_deqBalance.push_back(b);
      m_deqIncrement.push_back(
          b - BalanceOrZero(m_bShort ? GetStatRecord(i - 1)->shortBalance : GetStatRecord(i - 1)->marginBalance));
    } else if (m_bShort) {
      // A zero balance is a gap only on the end of the data range.
      m_deqBalance.push_back(i == m_nPosEnd ? TAValue::kNoValue : 0);
      m_deqIncrement.push_back(0);
    } else {
      m_deqBalance.push_back(TAValue::kNoValue);
      m_deqIncrement.push_back(TAValue::kNoValue);
    }
    const int32_t usage = UsageOf(i);
    m_deqUsage.push_back(usage == 0 && !m_bShort ? TAValue::kNoValue : usage);
  }
}

void CTABalancePane::CalcRangerLimit() {
  if (!m_bShort) {
    TAStatPage::MinMaxRange(*this, {&m_deqBalance});
    return;
  }
  // The short balance's scale always holds 0 and leaves 5 % above the largest balance.
  long maximum = INT32_MIN, minimum = 0;
  for (int32_t v : m_deqBalance)
    if (v != TAValue::kNoValue && v != TAValue::kRangeSkip) maximum = std::max<long>(maximum, v);
  if (maximum == INT32_MIN) maximum = 0;
  if (maximum == minimum) {
    maximum += 10;
    minimum -= 10;
  } else {
    maximum = maximum - static_cast<long>(maximum * -0.05);
  }
  SetPriceRange(maximum, minimum);
}

void CTABalancePane::DrawIndicator(CDC* dc) {
  if (!TAPaneKit::BeginPane(*this, dc, m_deqBalance.empty())) return;
  const int keep = m_bShort ? 0 : 1;
  if (m_nChartType == 1) {
    const long floor = m_bShort ? GetInRectY(m_nRangeMin, 0, 0) : TAStatPage::FloorY(*this);
    for (long k = 0; k < static_cast<long>(m_deqBalance.size()); ++k) {
      const int32_t v = m_deqBalance[static_cast<size_t>(k)];
      if (v == TAValue::kNoValue) continue;
      long l = 0, r = 0;
      TAStatPage::BarSpan(*this, k, l, r);
      TAStatPage::DrawBar(dc, l, GetInRectY(v, keep, 0), r, floor, m_clrLine);
    }
  } else {
    TAStatPage::DrawLine(*this, dc, m_deqBalance, m_clrLine, keep);
  }
  const long q = m_nQueryLinePos;
  std::vector<STAPaneText> items;
  if (m_nPosStart + q >= 0) {
    const TAValueSeries* series[] = {&m_deqBalance, &m_deqIncrement, &m_deqUsage};
    const int previous[] = {m_nPrevBalance, m_nPrevIncrement, m_nPrevUsage};
    const char* labels[] = {m_bShort ? "券餘額" : "資餘額", m_bShort ? "券增量" : "資增量", "使用率"};
    // No sign on the newest record.
    const bool signs = m_nPosStart + q < static_cast<long>(m_vecStatData.size()) - 1;
    for (int n = 0; n < 3; ++n) {
      STAPaneText item;
      item.label = labels[n];
      item.labelColor = item.valueColor = m_clrLine;
      const int32_t v = BalanceOrZero(TAStatPage::At(*series[n], q));
      if (n == 2) {
        VeskUtility::NumberFormatA(item.value, static_cast<LONG>(v), 2, 100, 0);
        VeskUtility::TrimDecimalRightZero(item.value, 0);
        item.value += "%";
      } else if (m_bIndex) {
        CString number;
        VeskUtility::NumberFormatA(number, static_cast<LONG>(v), 2, 100, 1);
        item.value.Format("%s億", static_cast<const char*>(number));
      } else {
        item.value.Format("%d", v);
      }
      if (signs) {
        const int32_t before = q >= 1 ? BalanceOrZero(TAStatPage::At(*series[n], q - 1)) : previous[n];
        item.sign = TAPaneKit::RuleB(v, before);
      }
      items.push_back(item);
    }
  }
  TAPaneKit::DrawItems(*this, dc, items, m_nPosStart + q >= 0);
  DrawPriceData(dc);
}
