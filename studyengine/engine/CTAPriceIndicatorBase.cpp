#include "CTAPriceIndicatorBase.h"

#include <algorithm>
#include <cstring>

#include "CTAHistoryDataMemory.h"
#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "NumberDisplayFormat.h"
#include "ValueParsing.h"
#include "VeskDataInterface.h"
#include "VeskDrawing.h"

uint64_t PackRecordTime(int rocYear, int month, int day, int hour, int minute) {
  const uint64_t date = (static_cast<uint64_t>(rocYear + HistoryRecord::kRocYearOffset) << 16) |
                        (static_cast<uint64_t>(month) << 8) | static_cast<uint64_t>(day);
  const uint64_t time = (static_cast<uint64_t>(hour) << 24) | (static_cast<uint64_t>(minute) << 16);
  return (date << 32) | time;
}

namespace {

uint64_t PackedTimeOf(const _StTa& bar) { return PackRecordTime(bar.year, bar.month, bar.day, bar.hour, bar.minute); }

// "%.4d%.2d%.2d" of a bar's date, as a number.
long DateNumberOfBar(const _StTa& bar) {
  return (bar.year + HistoryRecord::kRocYearOffset) * 10000L + bar.month * 100L + bar.day;
}

CVeskPalette* PriceColours() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

}  // namespace

CTAPriceIndicatorBase::CTAPriceIndicatorBase() { SetIndicatorDataType(IDT_PRICE); }

const _StTa* CTAPriceIndicatorBase::GetPriceRecord(long index) const {
  if (index < 0 || index >= static_cast<long>(m_vecPriceData.size())) return nullptr;
  return &m_vecPriceData[static_cast<size_t>(index)];
}

_StTa CTAPriceIndicatorBase::GetDisplayRecord(const _StTa& stored) const {
  _StTa out = stored;
  if (m_eTimeRegion == OrderType::ETR_LOCAL) {
    GetLocalTickTime(stored, out);
    return out;
  }
  if (out.hour > 23) out.hour = static_cast<uint8_t>(out.hour % 24);
  if (out.tail != 0) HistoryRecord::StepRecordDate(out, -static_cast<int>(out.tail));
  return out;
}

void CTAPriceIndicatorBase::SetHistoryData(CBaseDataMemory* memory, EStdHistory period) {
  if (memory) {
    const unsigned n = memory->GetDataCount();
    const auto* bars = dynamic_cast<const CTAHistoryDataMemory*>(memory);
    // The store redelivers everything on each live tick; when it says its settled records are
    // those copied before, only the newest held record and the appended ones are read again.
    size_t from = 0;
    if (bars && bars == m_pCopiedStore && bars->GetSettledRecordsSerial() == m_nCopiedSerial &&
        !m_vecPriceData.empty() && n >= m_vecPriceData.size())
      from = m_vecPriceData.size() - 1;
    m_vecPriceData.resize(from);
    m_nFirstStaleRecord = std::min(m_nFirstStaleRecord, static_cast<long>(from));
    m_nFirstRecordSinceTags = std::min(m_nFirstRecordSinceTags, static_cast<long>(from));
    m_pCopiedStore = nullptr;
    if (n != 0 && bars) {
      m_vecPriceData.reserve(n);
      bars->AppendHistoryData(static_cast<unsigned>(from), m_vecPriceData);
      m_pCopiedStore = bars;
      m_nCopiedSerial = bars->GetSettledRecordsSerial();
    }
    ExtendRecordSums(from);
    m_nDataCount = static_cast<int>(m_vecPriceData.size());
    if (n == 0) return;
    m_sRealTimeInfo = memory->GetRealTimeInfo();
    m_nCommodityId = memory->GetCommodityKey();
    if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_nCommodityId)) {
      const int type = static_cast<int>(commodity->GetType());
      m_bVolumeAsAmount = (type >= 1 && type <= 4) || type == 16 || type == 18 || type == 20;
      if (type == 23) {
        int shift = 0;
        if (VeskDataLib::QueryINTProfile(m_nCommodityId, 3, &shift)) m_nShiftMin = shift;
      }
    }
  }
  PlacePageOnNewData(period);
}

uint64_t CTAPriceIndicatorBase::GetHistoryDataTime(long index) {
  const _StTa* bar = GetPriceRecord(index);
  if (!bar) return 0;
  return PackedTimeOf(GetDisplayRecord(*bar));
}

long CTAPriceIndicatorBase::QueryHisDataPosition(uint64_t packedTime) {
  long lo = 0, hi = static_cast<long>(m_vecPriceData.size());
  while (lo < hi) {
    const long mid = lo + (hi - lo) / 2;
    if (GetHistoryDataTime(mid) < packedTime)
      lo = mid + 1;
    else
      hi = mid;
  }
  if (lo < static_cast<long>(m_vecPriceData.size()) && GetHistoryDataTime(lo) == packedTime) return lo;
  return -1;
}

int CTAPriceIndicatorBase::CalcRangeAVGVolPrice(long first, long last, CString& range, CString& averageVolume,
                                                CString& averagePrice) {
  if (first < 0 || last < 0 || !GetPriceRecord(first) || !GetPriceRecord(last)) return 0;
  if (first > last) std::swap(first, last);
  const _StTa& a = m_vecPriceData[static_cast<size_t>(first)];
  const _StTa& b = m_vecPriceData[static_cast<size_t>(last)];
  const int ya = a.year + HistoryRecord::kRocYearOffset, yb = b.year + HistoryRecord::kRocYearOffset;
  if (a.hour != 0)
    range.Format("%04d-%02d-%02d %02d:%02d ~ %04d-%02d-%02d %02d:%02d", ya, a.month, a.day, a.hour, a.minute, yb,
                 b.month, b.day, b.hour, b.minute);
  else
    range.Format("%04d-%02d-%02d ~ %04d-%02d-%02d", ya, a.month, a.day, yb, b.month, b.day);
  double volume = static_cast<double>(static_cast<uint64_t>(a.volume));
  double close = a.close;
  for (long k = first + 1, count = 2; k <= last; ++k, ++count) {
    const _StTa& r = m_vecPriceData[static_cast<size_t>(k)];
    volume += (static_cast<double>(static_cast<uint64_t>(r.volume)) - volume) / count;
    close += (r.close - close) / count;
  }
  VeskUtility::NumberFormatA(averageVolume, static_cast<int64_t>(volume * 100), static_cast<LONG>(2), static_cast<int64_t>(100), 1);
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_nCommodityId);
  const long dot = commodity ? commodity->GetDot() : 0;
  TAValue::FormatNumber(averagePrice, static_cast<long>(close), dot, VeskUtility::DotToDivisor(dot), 0);
  return 1;
}

int CTAPriceIndicatorBase::GetQueryLineDateString(CString& text, int shortForm) {
  text.Empty();
  const _StTa* stored = GetPriceRecord(m_nPosStart + m_nQueryLinePos);
  if (m_nDataCount == 0 || !stored) return 0;
  _StTa bar = *stored;
  if (m_eTimeRegion == OrderType::ETR_LOCAL) GetLocalTickTime(*stored, bar);
  const int year = bar.year + HistoryRecord::kRocYearOffset;
  const CString week = VeskUtility::GetWeekDay(year, bar.month, bar.day);
  const char* w = week;
  const int period = static_cast<int>(m_ePeriod);
  if ((bar.hour == 0 && bar.minute == 0) || (period >= 7 && period <= 9)) {
    if (week.IsEmpty())
      text.Format("%04d-%02d-%02d", year, bar.month, bar.day);
    else
      text.Format("%04d-%02d-%02d(%s)", year, bar.month, bar.day, w);
  } else if (shortForm) {
    if (week.IsEmpty())
      text.Format("%02d-%02d %02d:%02d", bar.month, bar.day, bar.hour, bar.minute);
    else
      text.Format("%02d-%02d(%s) %02d:%02d", bar.month, bar.day, w, bar.hour, bar.minute);
  } else {
    if (week.IsEmpty())
      text.Format("%04d-%02d-%02d %02d:%02d", year, bar.month, bar.day, bar.hour, bar.minute);
    else
      text.Format("%04d-%02d-%02d(%s) %02d:%02d", year, bar.month, bar.day, w, bar.hour, bar.minute);
  }
  return 1;
}

int CTAPriceIndicatorBase::GetQueryLineOHDCData(sRealTimeInfo& info) {
  info = sRealTimeInfo{};
  info.open = info.high = info.low = info.close = HistoryRecord::kNoValue;
  info.openState = info.highState = info.lowState = info.closeState = 2;
  info.reference = HistoryRecord::kNoValue;
  info.commodityId = HistoryRecord::kNoCommodity;
  const long index = m_nPosStart + m_nQueryLinePos;
  const _StTa* bar = GetPriceRecord(index);
  if (m_nDataCount == 0 || !bar) return 0;
  const _StTa* before = index == 0 ? bar : GetPriceRecord(index - 1);
  auto sign = [](int32_t v, int32_t earlier) { return v == earlier ? 2 : earlier > v ? 1 : 0; };
  info.open = bar->open;
  info.high = bar->high;
  info.low = bar->low;
  info.close = bar->close;
  info.openState = sign(bar->open, before->open);
  info.highState = sign(bar->high, before->high);
  info.lowState = sign(bar->low, before->low);
  info.closeState = sign(bar->close, before->close);
  info.commodityId = m_nCommodityId;
  if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_nCommodityId))
    info.marketType = static_cast<int32_t>(commodity->GetType());
  if (m_bVolumeAsAmount) {
    info.volume = 0;
    info.tradeValueLow = static_cast<uint32_t>(static_cast<uint64_t>(bar->volume));
    info.tradeValueHigh = static_cast<uint32_t>(static_cast<uint64_t>(bar->volume) >> 32);
  } else {
    info.volume = static_cast<int32_t>(bar->volume);
  }
  info.reference = before->close;
  info.auxAmount = static_cast<int32_t>(m_nPriceDot);
  return 1;
}

int CTAPriceIndicatorBase::GetExPortTAData(std::vector<CString>& rows) {
  rows.push_back(CString("交易日期,開盤價,最高價,最低價,收盤價,成交量\n"));
  const long divisor = VeskUtility::DotToDivisor(m_nPriceDot);
  for (auto it = m_vecPriceData.rbegin(); it != m_vecPriceData.rend(); ++it) {
    const _StTa& bar = *it;
    CString row, part;
    const int year = bar.year + HistoryRecord::kRocYearOffset;
    if (bar.hour != 0)
      row.Format("%04d-%02d-%02d %02d:%02d:00,", year, bar.month, bar.day, bar.hour, bar.minute);
    else
      row.Format("%04d-%02d-%02d,", year, bar.month, bar.day);
    for (int32_t price : {bar.open, bar.high, bar.low, bar.close}) {
      VeskUtility::PriceFormatA(part, static_cast<LONG>(price), 6, static_cast<LONG>(m_nPriceDot), static_cast<LONG>(divisor), 1);
      row += part;
      row += ",";
    }
    // The whole 64-bit volume: index amounts pass 2^31.
    part.Format("%lld\n", static_cast<long long>(bar.volume));
    row += part;
    rows.push_back(row);
  }
  return 1;
}

void CTAPriceIndicatorBase::DrawDateScale(CDC* dc) {
  const int step = std::max(1, m_nPerPageNum / std::max(1, m_nTimeDivisions));
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(m_crFrame);
  for (long b = 0; b <= m_nPerPageNum - 1; b += step) {
    const _StTa* bar = GetPriceRecord(m_nPosStart + b);
    if (!bar) continue;
    const long x = m_rcPane.left + m_nLeftInfoWidth + static_cast<long>(m_dTickPixels + m_dTickPixels * (b + 1));
    CRect r(x - 100, m_rcData.bottom + 1, x + 100, m_rcPane.bottom + m_nTopOffset - 1);
    CString text;
    const int year = bar->year + HistoryRecord::kRocYearOffset;
    if (bar->hour != 0) {
      text.Format("%04d-%02d-%02d\n%02d:%02d:00", year, bar->month, bar->day, bar->hour, bar->minute);
      dc->DrawText(text, &r, DT_CENTER | DT_NOPREFIX);
    } else {
      text.Format("%04d-%02d-%02d", year, bar->month, bar->day);
      dc->DrawText(text, &r, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
  }
}

void CTAPriceIndicatorBase::DrawQueryOHDC(CDC* dc) {
  const long index = m_nPosStart + m_nQueryLinePos;
  const _StTa* bar = GetPriceRecord(index);
  const _StTa* before = GetPriceRecord(index - 1);
  if (!bar || !before || !m_bLeftKBarInfo) return;
  DrawOHDC(dc, bar, before);
}

void CTAPriceIndicatorBase::DrawQueryBarInfo(CDC* dc) {
  if (!m_bMainWindow || m_eTAMode == OrderType::ETA_MODE_MAIN || m_nDataCount == 0) return;
  CVeskPalette* palette = PriceColours();
  const long index = m_nPosStart + m_nQueryLinePos;
  const _StTa* stored = GetPriceRecord(index);
  const _StTa* storedBefore = index == 0 ? stored : GetPriceRecord(index - 1);
  CString date;
  if (stored) {
    const _StTa shown = m_eTimeRegion == OrderType::ETR_LOCAL ? [&] {
      _StTa out{};
      GetLocalTickTime(*stored, out);
      return out;
    }()
                                                              : *stored;
    date = GetDrawDataString(shown.year + HistoryRecord::kRocYearOffset, shown.month, shown.day, shown.hour,
                             shown.minute);
  }
  dc->SetBkMode(TRANSPARENT);
  auto price = [&](EIndicatorDrawOHLC kind, CString& text, COLORREF& colour) {
    int sign = 2;
    GetOHLCPaintString(stored, storedBefore, kind, text, colour, sign);
  };
  if (GetIsSimpleKLineTA()) {
    if (!stored) return;
    CString open, high, low, close, change, volume;
    COLORREF co = 0, ch = 0, cl = 0, cc = 0, unused = 0;
    price(IDO_OPEN, open, co);
    price(IDO_HIGH, high, ch);
    price(IDO_LOW, low, cl);
    price(IDO_CLOSE, close, cc);
    price(IDO_CHANGE, change, unused);
    price(IDO_VOLUME, volume, unused);
    CString measure;
    measure.Format("%s高%s   開%s  差%s", static_cast<const char*>(date), static_cast<const char*>(high),
                   static_cast<const char*>(open), static_cast<const char*>(high));
    const long width = dc->GetTextExtent(measure).cx + 35;
    const long centre = GetSlotCenterX(m_nQueryLinePos);
    long left = std::max<long>(m_rcData.left, centre - width / 2);
    if (left + width > m_rcData.right) left = std::max<long>(m_rcData.left, m_rcData.right - width);
    const long dataBottom = m_rcPane.top + m_nTopOffset + m_nDataHeight;
    CRect box(left, dataBottom - 4, left + width, dataBottom + 56);
    dc->FillSolidRect(&box, 0x1E1E1E);
    long x = box.left + 5;
    auto put = [&](const CString& text, COLORREF colour, long top, long bottom, long minWidth = 0) {
      const long w = std::max<long>(dc->GetTextExtent(text).cx, minWidth);
      CRect r(x, top, x + w, bottom);
      dc->SetTextColor(colour);
      dc->DrawText(text, &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      x += w;
    };
    const long row1Top = box.top + 6, row1Bottom = row1Top + m_nTextHeight;
    put(date, palette->GetColor(298), row1Top, row1Bottom);
    put(CString(" 開 "), palette->GetColor(300), row1Top, row1Bottom);
    put(open, co, row1Top, row1Bottom);
    put(CString(" 量 "), palette->GetColor(300), row1Top, row1Bottom);
    const long volumeStart = x;
    put(volume, palette->GetColor(298), row1Top, row1Bottom, 40);
    const long volumeWidth = x - volumeStart;
    put(CString(" 高 "), palette->GetColor(300), row1Top, row1Bottom);
    put(high, ch, row1Top, row1Bottom);
    x = box.left + 104;
    const long row2Top = box.top + 6 + m_nTextHeight, row2Bottom = box.bottom;
    put(CString(" 收 "), palette->GetColor(306), row2Top, row2Bottom);
    put(close, cc, row2Top, row2Bottom);
    put(CString(" 差 "), palette->GetColor(300), row2Top, row2Bottom);
    put(change, cc, row2Top, row2Bottom);
    x += volumeWidth;
    put(CString(" 低 "), palette->GetColor(300), row2Top, row2Bottom);
    put(low, cl, row2Top, row2Bottom);
    return;
  }
  // Multi-period and multi-stock elements: a header row of column names over the values.
  // The date cell and the four columns take 425 pixels; in a narrower pane the date keeps its
  // cell and the four columns share what is left in step, so the close column ends inside the pane.
  constexpr long kFull = 425, kDate = 115;
  const long room = std::clamp<long>(m_rcData.right - m_rcData.left, 1, kFull);
  const long dateWidth = std::min<long>(kDate, room / 3);
  auto fit = [&](long w) { return w * (room - dateWidth) / (kFull - kDate); };
  const long boxWidth = std::min<long>(420, room);
  long left = m_rcData.left + (m_nDataWidth - boxWidth) / 2;
  if (left < m_rcData.left) left = m_rcData.left;
  CRect box(left, m_rcPane.top + 2, left + boxWidth, m_rcPane.top + 44);
  CRect header(box.left, box.top, box.right, m_rcPane.top + 23);
  dc->FillSolidRect(&header, palette->GetColor(322));
  CRect shade(header.left, header.top + 1, header.right, header.bottom);
  VeskUtility::GradientColor(dc, shade, palette->GetColor(322), 0xCA4802, CRect(0, 0, 0, 0), 1);
  VeskUtility::DrawColorEdge(dc, box, 0x3C3C3C, 1, VeskUtility::EDGE_BOTTOM);
  CRect dateCell(header.left, header.top + 1, header.left + dateWidth, header.bottom);
  VeskUtility::GradientColor(dc, dateCell, 0xFF0000, 0xFF8000, CRect(0, 0, 0, 0), 1);
  const int blank = date.Find(' ');
  const CString datePart = blank >= 0 ? date.Left(blank) : date;
  const CString timePart = blank >= 0 ? date.Mid(blank + 1) : CString();
  dc->SetTextColor(palette->GetColor(324));
  dc->DrawText(datePart, &dateCell, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  struct Column {
    const char* name;
    COLORREF colour;
    int width;
    EIndicatorDrawOHLC kind;
  };
  const Column columns[] = {{"開", palette->GetColor(300), 70, IDO_OPEN},
                            {"高", 0xE6E6E6, 80, IDO_HIGH},
                            {"低", palette->GetColor(300), 80, IDO_LOW},
                            {"收", 0xE6E6E6, 80, IDO_CLOSE}};
  long x = dateCell.right;
  for (const Column& c : columns) {
    const long width = fit(c.width);
    CRect cell(x, header.top, x + width, header.bottom);
    dc->SetTextColor(c.colour);
    dc->DrawText(c.name, &cell, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (stored) {
      CString text;
      COLORREF colour = 0;
      price(c.kind, text, colour);
      CRect value(x, header.bottom, x + width, box.bottom);
      dc->SetTextColor(colour);
      dc->DrawText(text, &value, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    x += width;
  }
  if (stored) {
    CRect timeCell(dateCell.left, header.bottom, dateCell.right, box.bottom);
    dc->FillSolidRect(&timeCell, palette->GetColor(177));
    dc->SetTextColor(palette->GetColor(324));
    dc->DrawText(timePart, &timeCell, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
}

void CTAPriceIndicatorBase::ShowMouseMoveTag_Date(CDC* dc, CPoint point) {
  const long slot = GetClickPos(point, 1);
  if (slot < 0) return;
  const _StTa* bar = GetPriceRecord(m_nPosStart + slot);
  if (!bar) return;
  CString text;
  const int year = bar->year + HistoryRecord::kRocYearOffset;
  if (bar->hour == 0)
    text.Format("%04d-%02d-%02d", year, bar->month, bar->day);
  else
    text.Format("%04d-%02d-%02d %02d:%02d", year, bar->month, bar->day, bar->hour, bar->minute);
  CRect r(point.x + 15, point.y, point.x + 165, point.y + 20);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(m_crQueryTag);
  dc->DrawText(text, &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void CTAPriceIndicatorBase::ExtendRecordSums(size_t from) {
  const size_t n = m_vecPriceData.size();
  m_vecCloseSums.resize(from + 1);
  m_vecIdleCounts.resize(from + 1);
  if (n <= from) return;
  // Sized once and written through pointers: a push_back per record kept both sums in memory.
  m_vecCloseSums.resize(n + 1);
  m_vecIdleCounts.resize(n + 1);
  const _StTa* const bars = m_vecPriceData.data();
  int64_t* const sums = m_vecCloseSums.data();
  int64_t* const idle = m_vecIdleCounts.data();
  int64_t sum = sums[from], idleCount = idle[from];
  for (size_t k = from; k < n; ++k) {
    const int32_t close = bars[k].close;
    sum += close;
    idleCount += close == 0 ? 1 : 0;
    sums[k + 1] = sum;
    idle[k + 1] = idleCount;
  }
}

void CTAPriceIndicatorBase::LayCloses(long lo, long hi, std::vector<int32_t>& out) const {
  out.resize(static_cast<size_t>(hi - lo));
  const int64_t* const sums = m_vecCloseSums.data() + lo;
  int32_t* const laid = out.data();
  long r = 0;
  for (; r + 4 <= hi - lo; r += 4) {
    // Four differences cut to 32 bits side by side (the compiler leaves the one-at-a-time loop
    // as it is).
    typedef int64_t Pair __attribute__((vector_size(16)));
    typedef int32_t Narrow __attribute__((vector_size(8)));
    typedef int32_t Quad __attribute__((vector_size(16)));
    Pair a0, a1, b0, b1;
    std::memcpy(&a0, sums + r + 1, sizeof a0);
    std::memcpy(&a1, sums + r + 3, sizeof a1);
    std::memcpy(&b0, sums + r, sizeof b0);
    std::memcpy(&b1, sums + r + 2, sizeof b1);
    const Narrow d0 = __builtin_convertvector(a0 - b0, Narrow), d1 = __builtin_convertvector(a1 - b1, Narrow);
    const Quad four = __builtin_shufflevector(d0, d1, 0, 1, 2, 3);
    std::memcpy(laid + r, &four, sizeof four);
  }
  for (; r < hi - lo; ++r) laid[r] = static_cast<int32_t>(sums[r + 1] - sums[r]);
}

long CTAPriceIndicatorBase::TakeFirstStaleRecord() {
  const long first = std::min(m_nFirstStaleRecord, static_cast<long>(m_vecPriceData.size()));
  m_nFirstStaleRecord = static_cast<long>(m_vecPriceData.size());
  return first;
}

CTAPriceIndicatorBase::SPageShape CTAPriceIndicatorBase::CurrentPageShape() const {
  SPageShape shape;
  shape.start = m_nPosStart;
  shape.end = m_nPosEnd;
  shape.perPage = m_nPerPageNum;
  shape.count = static_cast<int>(m_vecPriceData.size());
  shape.pixels = m_dTickPixels;
  shape.valueDot = m_nValueDot;
  shape.commodity = m_nCommodityId;
  shape.period = static_cast<int>(m_ePeriod);
  shape.region = static_cast<int>(m_eTimeRegion);
  shape.shift = m_nShiftMin;
  return shape;
}

long CTAPriceIndicatorBase::NewestRecordSlot() const {
  const long slot = static_cast<long>(m_vecPriceData.size()) - 1 - m_nPosStart;
  return slot >= 0 && slot < m_nPerPageNum ? slot : -1;
}

bool CTAPriceIndicatorBase::PageHoldsForTick(long stale, const std::vector<int>& parameters, bool resultsWhole) {
  const SPageShape shape = CurrentPageShape();
  const long count = static_cast<long>(m_vecPriceData.size());
  // A slot past the newest record may read it too (windows cut at the last record).
  const bool nothingPast = m_nPosStart + m_nPerPageNum - 1 <= count - 1;
  const bool hold = m_bPageKept && resultsWhole && count > 0 && stale >= count - 1 && nothingPast && shape == m_sKeptPageShape &&
                    parameters == m_vecKeptParameters;
  m_bPageKept = true;
  m_bTickPass = hold;
  m_sKeptPageShape = shape;
  if (!hold) {
    m_vecKeptParameters = parameters;
    ++m_nWholePageSerial;
  }
  return hold;
}

bool CTAPriceIndicatorBase::DateTagsStillHold() {
  const SPageShape shape = CurrentPageShape();
  const long count = static_cast<long>(m_vecPriceData.size());
  const uint64_t newestTime = GetHistoryDataTime(count - 1);
  const bool hold = count > 0 && m_nFirstRecordSinceTags >= count - 1 && shape == m_sTagsShape &&
                    newestTime == m_nTagsNewestTime;
  m_sTagsShape = shape;
  m_nTagsNewestTime = newestTime;
  m_nFirstRecordSinceTags = count;
  return hold;
}

void CTAPriceIndicatorBase::ClearDataContainer() {
  m_vecPriceData.clear();
  ExtendRecordSums(0);
  m_nFirstStaleRecord = 0;
  m_nFirstRecordSinceTags = 0;
  m_bPageKept = false;
  m_pCopiedStore = nullptr;
  m_nDataCount = 0;
  CTAIndicatorBaseClass::ClearDataContainer();
}

void CTAPriceIndicatorBase::CalcRecoveryDividend() {
  m_dqExDividendBars.clear();
  if (m_vecPriceData.empty()) return;
  const long first = DateNumberOfBar(m_vecPriceData.front());
  std::deque<long> work;
  for (const _Divids& d : m_dqDividends)
    if (d.date > first) work.push_back(d.date);
  LONG packed = 0;
  long tradeDate = 0;
  if (VeskDataLib::QueryMarketProfile(5, 0, &packed)) {
    unsigned short y = 0;
    unsigned char m = 0, d = 0;
    y = static_cast<unsigned short>(packed >> 16);
    m = static_cast<unsigned char>((packed >> 8) & 0xFF);
    d = static_cast<unsigned char>(packed & 0xFF);
    tradeDate = y * 10000L + m * 100L + d;
  }
  const long last = static_cast<long>(m_vecPriceData.size()) - 1;
  for (long i = 0; i <= last && !work.empty(); ++i) {
    const _StTa& bar = m_vecPriceData[static_cast<size_t>(i)];
    const long date = DateNumberOfBar(bar);
    for (auto it = work.begin(); it != work.end(); ++it) {
      const long d = *it;
      bool match = false;
      if (m_ePeriod == StdDay)
        match = d == date;
      else if (m_ePeriod == StdWeek)
        match = VeskUtility::CheckTwoDayIsSameWeek(d / 10000, d / 100 % 100, d % 100, date / 10000, date / 100 % 100,
                                                    date % 100) != 0;
      else if (m_ePeriod == StdMonth)
        match = d / 100 == date / 100;
      if (!match) continue;
      const bool announcedAhead = std::next(it) == work.end() && i == last && tradeDate < d;
      if (!announcedAhead) m_dqExDividendBars.push_back(i);
      work.erase(it);
      break;
    }
  }
}
