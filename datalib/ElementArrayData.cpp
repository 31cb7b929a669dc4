#include "ElementArrayData.h"

#include <algorithm>

#include "RecordPayload.h"
#include "VeskDataMerge.h"
#include "DateTimeTextFormat.h"
#include "platform/File.h"

namespace VeskDataGroup {

namespace {

// The stored element: its mask, then its keyed columns in column order.
#define VESK_VISIT_ELEMENT_COLUMN(c, type, member, ...) v(e.member);
#define VESK_ELEMENT_VISIT(Record, LIST)                                                                             \
  template <class V, class E>                                                                                        \
  void VisitElement(E& e, V& v, const Record::SElement*) {                                                           \
    v(e.ElementMask);                                                                                                \
    LIST(VESK_VISIT_ELEMENT_COLUMN, VESK_COLUMN_NONE, ~)                                                             \
  }

VESK_ELEMENT_VISIT(CCommonAskBidPriceVolumeData, VESK_COMMON_ASK_BID_PRICE_VOLUME_DATA_ELEMENT_COLUMNS)
VESK_ELEMENT_VISIT(CMarketPriceVolumeHistoryData, VESK_MARKET_PRICE_VOLUME_HISTORY_DATA_ELEMENT_COLUMNS)
VESK_ELEMENT_VISIT(CSectorForeIndicatorHistoryData, VESK_SECTOR_FORE_INDICATOR_HISTORY_DATA_ELEMENT_COLUMNS)
VESK_ELEMENT_VISIT(CMarketPriceStatusCountHistoryData, VESK_MARKET_PRICE_STATUS_COUNT_HISTORY_DATA_ELEMENT_COLUMNS)
VESK_ELEMENT_VISIT(CMarketEntrustFullData, VESK_MARKET_ENTRUST_FULL_DATA_ELEMENT_COLUMNS)

#undef VESK_ELEMENT_VISIT
#undef VESK_VISIT_ELEMENT_COLUMN

// One record's stored form: Size is the head word of its column number.
template <class Record, class Element = typename Record::SElement>
constexpr CElementArrayBase::SArrayForm FormOf() {
  return {Record::Column::Size, Element::kStoredBytes, sizeof(Element),
          [](CPayloadWriter& out, const void* elements, int32_t size) {
            const Element* e = static_cast<const Element*>(elements);
            for (int32_t i = 0; i < size; ++i) VisitElement(const_cast<Element&>(e[i]), out, &e[i]);
          },
          [](CPayloadReader& in, void* elements, int32_t size) {
            Element* e = static_cast<Element*>(elements);
            for (int32_t i = 0; i < size; ++i) VisitElement(e[i], in, &e[i]);
          }};
}

constexpr CElementArrayBase::SArrayForm kTickForm = FormOf<CCommonAskBidPriceVolumeData>();
constexpr CElementArrayBase::SArrayForm kMarketForm = FormOf<CMarketPriceVolumeHistoryData>();
constexpr CElementArrayBase::SArrayForm kSectorForm = FormOf<CSectorForeIndicatorHistoryData>();
constexpr CElementArrayBase::SArrayForm kStatusForm = FormOf<CMarketPriceStatusCountHistoryData>();
constexpr CElementArrayBase::SArrayForm kEntrustForm = FormOf<CMarketEntrustFullData>();

// Reads `count` head words (the last is element-bytes) when they are all there.
bool ReadHead(CPayloadReader& in, int32_t* head, int count) {
  if (in.Left() < static_cast<size_t>(count) * 4) return false;
  for (int i = 0; i < count; ++i) in(head[i]);
  return true;
}
// The element-bytes word must be Size times the element length and the elements must all be there.
bool ElementsFit(const CPayloadReader& in, int32_t size, int32_t elementBytesWord, int32_t elementBytes) {
  if (size < 0) return false;
  const int64_t total = static_cast<int64_t>(size) * elementBytes;
  return total == elementBytesWord && static_cast<uint64_t>(total) <= in.Left();
}

CBaseData::ELoadResult Rewind(CFile* file, ULONGLONG start, CBaseData::ELoadResult result) {
  file->Seek(static_cast<LONGLONG>(start), CFile::begin);
  return result;
}

}  // namespace

// ---- shared array handling -----------------------------------------------------------------

BOOL CElementArrayBase::ReserveBlock(void** block, int32_t count, size_t elementBytes) {
  if (count <= m_lCapacity) return TRUE;
  if (count < 0) return FALSE;
  // Steps of 32 elements: the least whole step that holds them.
  const int64_t capacity = (static_cast<int64_t>(count) + 31) / 32 * 32;
  if (capacity > INT32_MAX) return FALSE;
  void* grown = ReAlloc(*block, static_cast<size_t>(capacity) * elementBytes);
  if (!grown) return FALSE;
  *block = grown;
  m_lCapacity = static_cast<int32_t>(capacity);
  return TRUE;
}

void CElementArrayBase::FreeBlock(void** block) {
  Free(*block);
  *block = nullptr;
  m_lCapacity = 0;
}

CBaseData::ESaveResult CElementArrayBase::SaveArray(CFile* file, const SArrayForm& form,
                                                    std::initializer_list<int32_t> head, const void* elements) const {
  if (!file) return eSaveNoFile;
  std::vector<uint8_t> raw;
  CPayloadWriter out(raw);
  for (int32_t word : head) out(word);
  const int32_t size = head.begin()[form.sizeWord];
  out(static_cast<int32_t>(size * form.storedBytes));
  form.writeElements(out, elements, size);
  return SaveBlock(file, raw);
}

CBaseData::ELoadResult CElementArrayBase::LoadArray(CFile* file, const SArrayForm& form,
                                                    std::initializer_list<int32_t*> head, void** elements) {
  std::vector<uint8_t> raw;
  __timeb64 stamp{};
  ULONGLONG start = 0;
  ELoadResult result = LoadBlock(file, &raw, &stamp, &start);
  if (result != eLoadOK) return result;
  CPayloadReader in(raw.data(), raw.size());
  const int headCount = static_cast<int>(head.size());
  int32_t words[8];
  if (headCount >= 8 || !ReadHead(in, words, headCount + 1) ||
      !ElementsFit(in, words[form.sizeWord], words[headCount], form.storedBytes))
    return Rewind(file, start, eLoadDamaged);
  const int32_t size = words[form.sizeWord];
  if (!ReserveBlock(elements, size, form.memoryBytes)) return Rewind(file, start, eLoadNoMemory);
  for (int i = 0; i < headCount; ++i) *head.begin()[i] = words[i];
  form.readElements(in, *elements, size);
  StampFromLoad(stamp);
  return eLoadOK;
}

CMergingElementArrayBase::CMergingElementArrayBase() = default;
CMergingElementArrayBase::~CMergingElementArrayBase() = default;

CVeskDataMergeCache& CMergingElementArrayBase::MergeCache() const {
  if (!m_pMergeCache) m_pMergeCache = std::make_unique<CVeskDataMergeCache>();
  return *m_pMergeCache;
}

void CMergingElementArrayBase::EmptyMergeData() {
  if (m_pMergeCache) m_pMergeCache->Clear();
}

// ---- element types -------------------------------------------------------------------------

#define VESK_ELEMENT_IMPL(Record, group)                                                                             \
  uint32_t Record::SElement::GetDataCount() const { return ElementCatalogue(group)->dataCount; }                     \
  uint32_t Record::SElement::GetDataMask() const { return (1u << GetDataCount()) - 1u; }                             \
  VESK_CATALOGUE_ACCESSORS_IMPL(Record::SElement, ElementCatalogue(group))

VESK_ELEMENT_IMPL(CCommonAskBidPriceVolumeData, eCommonAskBidPriceVolumeData)
VESK_ELEMENT_IMPL(CMarketPriceVolumeHistoryData, eMarketPriceVolumeHistoryData)
VESK_ELEMENT_IMPL(CSectorForeIndicatorHistoryData, eSectorForeIndicatorHistoryData)
VESK_ELEMENT_IMPL(CMarketPriceStatusCountHistoryData, eMarketPriceStatusCountHistoryData)
VESK_ELEMENT_IMPL(CMarketEntrustFullData, eMarketEntrustFullData)

#define VESK_RESET_COLUMN(c, type, member, initial, ...) member = initial;
#define VESK_ELEMENT_EMPTY(Record, LIST)                                                                             \
  void Record::SElement::Empty() {                                                                                   \
    ElementMask = 0;                                                                                                 \
    LIST(VESK_RESET_COLUMN, VESK_RESET_COLUMN, ~)                                                                    \
  }

void CCommonAskBidPriceVolumeData::SElement::Empty() {
  ElementMask = 0;
  VESK_COMMON_ASK_BID_PRICE_VOLUME_DATA_ELEMENT_COLUMNS(VESK_RESET_COLUMN, VESK_RESET_COLUMN, ~)
  TradeFlag = ' ';
}
VESK_ELEMENT_EMPTY(CMarketPriceVolumeHistoryData, VESK_MARKET_PRICE_VOLUME_HISTORY_DATA_ELEMENT_COLUMNS)
VESK_ELEMENT_EMPTY(CSectorForeIndicatorHistoryData, VESK_SECTOR_FORE_INDICATOR_HISTORY_DATA_ELEMENT_COLUMNS)
VESK_ELEMENT_EMPTY(CMarketPriceStatusCountHistoryData, VESK_MARKET_PRICE_STATUS_COUNT_HISTORY_DATA_ELEMENT_COLUMNS)
VESK_ELEMENT_EMPTY(CMarketEntrustFullData, VESK_MARKET_ENTRUST_FULL_DATA_ELEMENT_COLUMNS)

#undef VESK_ELEMENT_EMPTY
#undef VESK_RESET_COLUMN

CCommonAskBidPriceVolumeData::SElement::SElement(uint32_t mask, int32_t time, int32_t bidPrice, int32_t askPrice,
                                                 int32_t tradePrice, int32_t diffPrice, int32_t tickVolume,
                                                 int32_t tradeVolume, int32_t innerVolume, int32_t outerVolume,
                                                 int32_t nonConfirmVolume, int32_t volumeStatus, int32_t priceStatus,
                                                 char, int32_t subSecond)
    : ElementMask(mask), Time(time), BidPrice(bidPrice), AskPrice(askPrice), TradePrice(tradePrice),
      DiffPrice(diffPrice), SubSecond(subSecond), TickVolume(tickVolume), TradeVolume(tradeVolume),
      InnerVolume(innerVolume), OuterVolume(outerVolume), NonConfirmVolume(nonConfirmVolume),
      VolumeStatus(volumeStatus), PriceStatus(priceStatus), TradeFlag(' ') {}

CMarketPriceVolumeHistoryData::SElement::SElement(uint32_t mask, int32_t time, int32_t index, int32_t deals,
                                                  int64_t tradeValue, int32_t tradeVolume, int32_t priceStatus,
                                                  int32_t innerVolume, int32_t outerVolume, int32_t nonConfirmVolume,
                                                  int32_t innerCount, int32_t outerCount, int32_t bidVolume,
                                                  int32_t askVolume, int32_t bidOrders, int32_t askOrders)
    : ElementMask(mask), Time(time), Index(index), Deals(deals), TradeValue(tradeValue), TradeVolume(tradeVolume),
      PriceStatus(priceStatus), InnerVolume(innerVolume), OuterVolume(outerVolume),
      NonConfirmVolume(nonConfirmVolume), InnerCount(innerCount), OuterCount(outerCount), BidVolume(bidVolume),
      AskVolume(askVolume), BidOrders(bidOrders), AskOrders(askOrders) {}

CSectorForeIndicatorHistoryData::SElement::SElement(uint32_t mask, int32_t time, int32_t diffForeIndicator,
                                                    int32_t foreIndicatorValue)
    : ElementMask(mask), Time(time), DiffForeIndicator(diffForeIndicator), ForeIndicatorValue(foreIndicatorValue) {}

CMarketPriceStatusCountHistoryData::SElement::SElement(uint32_t mask, int32_t time, int32_t nonDealCount,
                                                       int32_t ceilingCount, int32_t risesCount, int32_t unChgCount,
                                                       int32_t fallsCount, int32_t floorCount)
    : ElementMask(mask), Time(time), NonDealCount(nonDealCount), CeilingCount(ceilingCount), RisesCount(risesCount),
      UnChgCount(unChgCount), FallsCount(fallsCount), FloorCount(floorCount) {}

CMarketEntrustFullData::SElement::SElement(uint32_t mask, int32_t time, int32_t bidVolume, int32_t bidOrders,
                                           int32_t askVolume, int32_t askOrders, int32_t tickVolume,
                                           int32_t tradeOrders, int32_t index, int32_t tradeValue,
                                           int32_t tradeVolume, int32_t messageFlag)
    : ElementMask(mask), Time(time), BidVolume(bidVolume), BidOrders(bidOrders), AskVolume(askVolume),
      AskOrders(askOrders), TickVolume(tickVolume), TradeOrders(tradeOrders), Index(index), TradeValue(tradeValue),
      TradeVolume(tradeVolume), MessageFlag(messageFlag) {}

// A record's empty head, and its stored head words in column order before its elements.
#define VESK_RESET_WORD(c, member, initial, ...) member = initial;
#define VESK_WORD_VALUE(c, member, ...) member,
#define VESK_WORD_ADDRESS(c, member, ...) &member,
#define VESK_ARRAY_STORAGE_IMPL(Record, LIST, form)                                                                  \
  void Record::Empty() { LIST(VESK_RESET_WORD, VESK_COLUMN_NONE, VESK_COLUMN_NONE, ~) }                              \
  CBaseData::ESaveResult Record::Save(CFile* file) const {                                                           \
    return SaveArray(file, form, {LIST(VESK_WORD_VALUE, VESK_COLUMN_NONE, VESK_COLUMN_NONE, ~)},                     \
                     Element);                                                                                       \
  }                                                                                                                  \
  CBaseData::ELoadResult Record::Load(CFile* file) {                                                                 \
    return LoadArray(file, form, {LIST(VESK_WORD_ADDRESS, VESK_COLUMN_NONE, VESK_COLUMN_NONE, ~)},                   \
                     reinterpret_cast<void**>(&Element));                                                            \
  }

VESK_ARRAY_STORAGE_IMPL(CCommonAskBidPriceVolumeData, VESK_COMMON_ASK_BID_PRICE_VOLUME_DATA_COLUMNS, kTickForm)
VESK_ARRAY_STORAGE_IMPL(CMarketPriceVolumeHistoryData, VESK_MARKET_PRICE_VOLUME_HISTORY_DATA_COLUMNS, kMarketForm)
VESK_ARRAY_STORAGE_IMPL(CSectorForeIndicatorHistoryData, VESK_SECTOR_FORE_INDICATOR_HISTORY_DATA_COLUMNS, kSectorForm)
VESK_ARRAY_STORAGE_IMPL(CMarketPriceStatusCountHistoryData, VESK_MARKET_PRICE_STATUS_COUNT_HISTORY_DATA_COLUMNS,
                        kStatusForm)
VESK_ARRAY_STORAGE_IMPL(CMarketEntrustFullData, VESK_MARKET_ENTRUST_FULL_DATA_COLUMNS, kEntrustForm)

#undef VESK_ARRAY_STORAGE_IMPL
#undef VESK_WORD_ADDRESS
#undef VESK_WORD_VALUE
#undef VESK_RESET_WORD

// ---- group 10: ticks -----------------------------------------------------------------------

VESK_RECORD_COMMON_IMPL(CCommonAskBidPriceVolumeData, CommonAskBidPriceVolumeData, eCommonAskBidPriceVolumeData)

CCommonAskBidPriceVolumeData::CCommonAskBidPriceVolumeData() { Empty(); }
CCommonAskBidPriceVolumeData::~CCommonAskBidPriceVolumeData() { CCommonAskBidPriceVolumeData::Finalize(); }

void CCommonAskBidPriceVolumeData::Finalize() {
  Size = 0;
  FreeBlock(reinterpret_cast<void**>(&Element));
  EmptyMergeData();
}

BOOL CCommonAskBidPriceVolumeData::ReserveElements(int32_t count) {
  return ReserveBlock(reinterpret_cast<void**>(&Element), count, sizeof(SElement));
}

CVeskDataMergeCommonAskBidPriceVolumeData* CCommonAskBidPriceVolumeData::Merged(int32_t rangeStart, int32_t rangeEnd,
                                                                                int32_t interval, int32_t mergeStart,
                                                                                int raw) const {
  return MergeCache().Get<CVeskDataMergeCommonAskBidPriceVolumeData>(
      *this, {rangeStart, rangeEnd, interval, mergeStart}, raw);
}

CVeskDataMergeCommonAskBidPriceVolumeData* CCommonAskBidPriceVolumeData::GetMergeData(int32_t rangeStart,
                                                                                      int32_t rangeEnd, int32_t interval,
                                                                                      int32_t mergeStart) const {
  return Merged(rangeStart, rangeEnd, interval, mergeStart, 1);
}

CVeskDataMergeCommonAskBidPriceVolumeData* CCommonAskBidPriceVolumeData::GetINTMergeData(int32_t rangeStart,
                                                                                         int32_t rangeEnd,
                                                                                         int32_t interval,
                                                                                         int32_t mergeStart) const {
  return Merged(rangeStart, rangeEnd, interval, mergeStart, 0);
}

// ---- group 11: market minute history ---------------------------------------------------------

VESK_RECORD_COMMON_IMPL(CMarketPriceVolumeHistoryData, MarketPriceVolumeHistoryData, eMarketPriceVolumeHistoryData)

CMarketPriceVolumeHistoryData::CMarketPriceVolumeHistoryData() { Empty(); }
CMarketPriceVolumeHistoryData::~CMarketPriceVolumeHistoryData() { CMarketPriceVolumeHistoryData::Finalize(); }

void CMarketPriceVolumeHistoryData::Finalize() {
  Size = 0;
  FreeBlock(reinterpret_cast<void**>(&Element));
  EmptyMergeData();
}

void CMarketPriceVolumeHistoryData::ByteToTime(LONG& packed, BYTE hour, BYTE minute, BYTE second) {
  VeskUtility::ByteToTime(packed, hour, minute, second);
}

void CMarketPriceVolumeHistoryData::TimeToByte(LONG packed, BYTE& hour, BYTE& minute, BYTE& second) {
  VeskUtility::TimeToByte(packed, hour, minute, second);
}

BOOL CMarketPriceVolumeHistoryData::ReserveElements(int32_t count) {
  return ReserveBlock(reinterpret_cast<void**>(&Element), count, sizeof(SElement));
}

CVeskDataMergeMarketPriceVolumeHistoryData* CMarketPriceVolumeHistoryData::GetMergeData(int32_t rangeStart,
                                                                                        int32_t rangeEnd,
                                                                                        int32_t interval,
                                                                                        int32_t mergeStart) const {
  return MergeCache().Get<CVeskDataMergeMarketPriceVolumeHistoryData>(*this,
                                                                      {rangeStart, rangeEnd, interval, mergeStart}, 1);
}

namespace {

// Difference of an accumulated value between element i and i-1 (element 0 for i <= 0).
template <class Get>
int32_t PeriodOf(const CMarketPriceVolumeHistoryData& r, int32_t i, Get get, bool clampNegative) {
  if (r.Size <= 0 || !r.Element) return 0;
  if (i <= 0) return get(r.Element[0]);
  if (i >= r.Size) return 0;
  const int32_t diff = static_cast<int32_t>(static_cast<uint32_t>(get(r.Element[i])) - static_cast<uint32_t>(get(r.Element[i - 1])));
  return clampNegative && diff < 0 ? 0 : diff;
}

template <class Get>
int32_t RangeOf(const CMarketPriceVolumeHistoryData& r, int32_t start, int32_t count, Get get) {
  if (r.Size <= 0 || !r.Element || count < 1) return 0;
  if (start < 1) return get(r.Element[std::min(count, r.Size) - 1]);
  if (start > r.Size) return 0;
  const int32_t last = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(start) + count - 1, r.Size - 1));
  return static_cast<int32_t>(static_cast<uint32_t>(get(r.Element[last])) - static_cast<uint32_t>(get(r.Element[start - 1])));
}

using MElement = CMarketPriceVolumeHistoryData::SElement;
int32_t Value32(const MElement& e) { return static_cast<int32_t>(static_cast<uint32_t>(e.TradeValue)); }
int32_t Volume(const MElement& e) { return e.TradeVolume; }
int32_t Deals(const MElement& e) { return e.Deals; }
int32_t BidVolume(const MElement& e) { return e.BidVolume; }
int32_t AskVolume(const MElement& e) { return e.AskVolume; }
int32_t BidOrders(const MElement& e) { return e.BidOrders; }
int32_t AskOrders(const MElement& e) { return e.AskOrders; }

int32_t Average(int32_t volume, int32_t orders) {
  return orders == 0 ? 0 : static_cast<int32_t>(static_cast<int64_t>(volume) * 100 / orders);
}

}  // namespace

int32_t CMarketPriceVolumeHistoryData::GetPeriodTradeValue(int32_t i) const { return PeriodOf(*this, i, Value32, true); }
int32_t CMarketPriceVolumeHistoryData::GetTickVolume(int32_t i) const { return PeriodOf(*this, i, Volume, true); }
int32_t CMarketPriceVolumeHistoryData::GetPeriodTradeOrders(int32_t i) const { return PeriodOf(*this, i, Deals, true); }
int32_t CMarketPriceVolumeHistoryData::GetPeriodBidVolume(int32_t i) const { return PeriodOf(*this, i, BidVolume, false); }
int32_t CMarketPriceVolumeHistoryData::GetPeriodAskVolume(int32_t i) const { return PeriodOf(*this, i, AskVolume, false); }
int32_t CMarketPriceVolumeHistoryData::GetPeriodBidOrders(int32_t i) const { return PeriodOf(*this, i, BidOrders, false); }
int32_t CMarketPriceVolumeHistoryData::GetPeriodAskOrders(int32_t i) const { return PeriodOf(*this, i, AskOrders, false); }
int32_t CMarketPriceVolumeHistoryData::GetPeriodAvgTradeVolume(int32_t i) const {
  return Average(GetTickVolume(i), GetPeriodTradeOrders(i));
}
int32_t CMarketPriceVolumeHistoryData::GetPeriodAvgBidVolume(int32_t i) const {
  return Average(GetPeriodBidVolume(i), GetPeriodBidOrders(i));
}
int32_t CMarketPriceVolumeHistoryData::GetPeriodAvgAskVolume(int32_t i) const {
  return Average(GetPeriodAskVolume(i), GetPeriodAskOrders(i));
}
int32_t CMarketPriceVolumeHistoryData::GetPeriodTradeVolume(int32_t start, int32_t count) const {
  return RangeOf(*this, start, count, Volume);
}
int32_t CMarketPriceVolumeHistoryData::GetPeriodBidVolume(int32_t start, int32_t count) const {
  return RangeOf(*this, start, count, BidVolume);
}
int32_t CMarketPriceVolumeHistoryData::GetPeriodAskVolume(int32_t start, int32_t count) const {
  return RangeOf(*this, start, count, AskVolume);
}
int32_t CMarketPriceVolumeHistoryData::GetPeriodTradeOrders(int32_t start, int32_t count) const {
  return RangeOf(*this, start, count, Deals);
}
int32_t CMarketPriceVolumeHistoryData::GetPeriodBidOrders(int32_t start, int32_t count) const {
  return RangeOf(*this, start, count, BidOrders);
}
int32_t CMarketPriceVolumeHistoryData::GetPeriodAskOrders(int32_t start, int32_t count) const {
  return RangeOf(*this, start, count, AskOrders);
}

// ---- group 12: sector leading indicator --------------------------------------------------------

VESK_RECORD_COMMON_IMPL(CSectorForeIndicatorHistoryData, SectorForeIndicatorHistoryData,
                        eSectorForeIndicatorHistoryData)

CSectorForeIndicatorHistoryData::CSectorForeIndicatorHistoryData() { Empty(); }
CSectorForeIndicatorHistoryData::~CSectorForeIndicatorHistoryData() { CSectorForeIndicatorHistoryData::Finalize(); }

void CSectorForeIndicatorHistoryData::Finalize() {
  Size = 0;
  FreeBlock(reinterpret_cast<void**>(&Element));
}

BOOL CSectorForeIndicatorHistoryData::ReserveElements(int32_t count) {
  return ReserveBlock(reinterpret_cast<void**>(&Element), count, sizeof(SElement));
}


// ---- group 18: up/down counts ----------------------------------------------------------------

VESK_RECORD_COMMON_IMPL(CMarketPriceStatusCountHistoryData, MarketPriceStatusCountHistoryData,
                        eMarketPriceStatusCountHistoryData)

CMarketPriceStatusCountHistoryData::CMarketPriceStatusCountHistoryData() { Empty(); }
CMarketPriceStatusCountHistoryData::~CMarketPriceStatusCountHistoryData() {
  CMarketPriceStatusCountHistoryData::Finalize();
}

void CMarketPriceStatusCountHistoryData::Finalize() {
  Size = 0;
  DummyDataFlag = 0;
  FreeBlock(reinterpret_cast<void**>(&Element));
  EmptyMergeData();
}

BOOL CMarketPriceStatusCountHistoryData::ReserveElements(int32_t count) {
  return ReserveBlock(reinterpret_cast<void**>(&Element), count, sizeof(SElement));
}

CVeskDataMergeMarketPriceStatusCountHistoryData* CMarketPriceStatusCountHistoryData::GetMergeData(
    int32_t rangeStart, int32_t rangeEnd, int32_t interval, int32_t mergeStart) const {
  return MergeCache().Get<CVeskDataMergeMarketPriceStatusCountHistoryData>(
      *this, {rangeStart, rangeEnd, interval, mergeStart}, 1);
}

// ---- group 19: order-book totals -------------------------------------------------------------

VESK_RECORD_COMMON_IMPL(CMarketEntrustFullData, MarketEntrustFullData, eMarketEntrustFullData)

CMarketEntrustFullData::CMarketEntrustFullData() { Empty(); }
CMarketEntrustFullData::~CMarketEntrustFullData() { CMarketEntrustFullData::Finalize(); }

void CMarketEntrustFullData::Finalize() {
  Size = 0;
  DummyDataFlag = 0;
  FreeBlock(reinterpret_cast<void**>(&Element));
}

BOOL CMarketEntrustFullData::ReserveElements(int32_t count) {
  return ReserveBlock(reinterpret_cast<void**>(&Element), count, sizeof(SElement));
}

}  // namespace VeskDataGroup

#undef VESK_ELEMENT_IMPL
