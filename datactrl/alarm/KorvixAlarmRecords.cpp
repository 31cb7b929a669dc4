#include "KorvixAlarmRecords.h"

#include <algorithm>
#include <vector>

#include "CMessageData.h"
#include "CVeskMsgRepository.h"
#include "VeskDataInterface.h"

namespace {

struct SAlarmConditionRow {
  int type;
  const char* name;
};

constexpr SAlarmConditionRow kAlarmConditions[] = {
    {1, "漲停"},        {2, "跌停"},        {4, "漲停鎖死"},    {8, "跌停鎖死"},    {16, "漲停打開"},
    {32, "跌停打開"},   {64, "創新高價"},   {128, "創新低價"},  {256, "瞬量"},      {512, "總量"},
    {1024, "價格高於"}, {2048, "價格低於"}, {4096, "高於昨收"}, {8192, "漲幅超過"}, {16384, "跌幅超過"},
};

// a goes before b when both messages exist and a's serial number is smaller.
bool AlarmGoesBefore(int32_t a, int32_t b) {
  const CMessageData* ma = AlarmMessage(static_cast<uint32_t>(a));
  const CMessageData* mb = AlarmMessage(static_cast<uint32_t>(b));
  return ma && mb && ma->GetSerialNo() < mb->GetSerialNo();
}

}  // namespace

const char* AlarmConditionName(int conditionType) {
  for (const auto& row : kAlarmConditions)
    if (row.type == conditionType) return row.name;
  return "";
}

CMessageData* AlarmMessage(uint32_t index) {
  return VeskDataLib::GetMessageData(kKorvixAlarmMsgMarket, kKorvixAlarmMsgType, index);
}

bool CKorvixAlarmQueue::RowSources(const SElement& element, const CMessageData*& message,
                                   const CVeskCommodity*& commodity) {
  message = AlarmMessage(static_cast<uint32_t>(element.nMessageIndex));
  commodity = VeskDataLib::QueryCommodity(element.data.nCommodityID);
  return message && commodity;
}

int LoadAlarmData(uint32_t index, SCommodityAlarmData& out) {
  SAlarmMessageData parsed;
  if (!VeskDataLib::GetAlarmData(kKorvixAlarmMsgMarket, kKorvixAlarmMsgType, index, parsed)) return 0;
  out.nAlarmKey1 = parsed.nFirst;
  out.nAlarmKey2 = parsed.nSecond;
  out.nCommodityID = static_cast<uint32_t>(parsed.nCommodityID);
  out.nConditionType = parsed.nThird;
  out.strSymbol = parsed.strSymbol;
  out.nTradePrice = parsed.nPrice;
  out.nPriceStatus = parsed.nPriceStatus;
  out.nTickVolume = parsed.nTickVolume;
  out.nTotalVolume = parsed.nVolume;
  out.nVolumeStatus = parsed.nMarketTrend;
  out.strDetail = parsed.strDetail;
  out.bShareUnit = parsed.nDecimalTickVolume;
  out.strCondition = parsed.strFourth;
  out.strRemark = parsed.strFifth;
  out.strTriggerTime = parsed.strTime;
  return 1;
}

int CKorvixAlarmQueue::Load() {
  m_elements.clear();
  const uint32_t count = VeskDataLib::GetMessageCount(kKorvixAlarmMsgMarket, kKorvixAlarmMsgType);
  if (count == 0) return 0;
  std::vector<uint32_t> indexes(count);
  const uint32_t got =
      VeskDataLib::GetMessageIndexRangeByTime(kKorvixAlarmMsgMarket, kKorvixAlarmMsgType, 0, indexes.data(), count, 0);
  for (uint32_t i = 0; i < got && i < count; ++i) {
    SElement element;
    element.nMessageIndex = static_cast<int32_t>(indexes[i]);
    if (LoadAlarmData(indexes[i], element.data)) m_elements.push_back(std::move(element));
  }
  return Size();
}

int CKorvixAlarmQueue::Insert(uint32_t index) {
  SElement element;
  element.nMessageIndex = static_cast<int32_t>(index);
  if (!LoadAlarmData(index, element.data)) return 0;
  const auto at = std::lower_bound(m_elements.begin(), m_elements.end(), element.nMessageIndex,
                                   [](const SElement& e, int32_t key) { return AlarmGoesBefore(e.nMessageIndex, key); });
  m_elements.insert(at, std::move(element));
  return 1;
}

const CKorvixAlarmQueue::SElement* CKorvixAlarmQueue::ElementOfRow(int row, bool descending) const {
  if (row < 0 || row >= Size()) return nullptr;
  return &m_elements[static_cast<size_t>(descending ? Size() - 1 - row : row)];
}
