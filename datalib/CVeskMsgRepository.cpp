#include "CVeskMsgRepository.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "CVeskCommodityRepository.h"
#include "CommodityReferenceHelper.h"
#include "DateTimeTextFormat.h"
#include "PriceHelpers.h"
#include "StartedFlag.h"
#include "ValueParsing.h"

CVeskMsgRepository::~CVeskMsgRepository() {
  if (m_bStarted) Stop();
  if (m_bInitialized) Finalize();
}

int CVeskMsgRepository::Initialize() {
  if (m_bInitialized) return 0;
  for (int kind = 1; kind <= 6; ++kind)
    for (int type = 1; type <= 6; ++type) m_buckets[BucketKey(kind, type)];
  m_bInitialized = 1;
  return 1;
}

int CVeskMsgRepository::Start() { return m_bInitialized ? RaiseStartedFlag(m_bStarted) : 0; }

int CVeskMsgRepository::Stop() {
  if (!m_bStarted) return 0;
  for (auto& [key, bucket] : m_buckets) bucket = SBucket{};
  m_bStarted = 0;
  return 1;
}

int CVeskMsgRepository::Finalize() {
  if (!m_bInitialized || m_bStarted) return 0;
  m_buckets.clear();
  m_bInitialized = 0;
  return 1;
}

CVeskMsgRepository::SBucket* CVeskMsgRepository::Find(int kind, int type) {
  auto it = m_buckets.find(BucketKey(kind, type));
  return it == m_buckets.end() ? nullptr : &it->second;
}

const CVeskMsgRepository::SBucket* CVeskMsgRepository::Find(int kind, int type) const {
  auto it = m_buckets.find(BucketKey(kind, type));
  return it == m_buckets.end() ? nullptr : &it->second;
}

int CVeskMsgRepository::AddMessage(int kind, int type, const CMessageData* message) {
  if (kind < 1 || kind > 6 || type < 1 || type > 6 || !message) return -1;
  SBucket* bucket = Find(kind, type);
  if (!bucket) return -1;
  const uint32_t index = static_cast<uint32_t>(bucket->messages.size());
  bucket->messages.emplace_back(message->Clone());
  const LONG time = message->GetTime();
  const LONG serial = message->GetSerialNo();
  // Before the first entry not below the new one: among equals the newest comes first.
  auto timePos = std::lower_bound(bucket->timeOrder.begin(), bucket->timeOrder.end(), time,
                                  [&](uint32_t i, LONG t) { return bucket->messages[i]->GetTime() < t; });
  bucket->timeOrder.insert(timePos, index);
  auto serialPos = std::lower_bound(bucket->serialOrder.begin(), bucket->serialOrder.end(), serial,
                                    [&](uint32_t i, LONG s) { return bucket->messages[i]->GetSerialNo() < s; });
  bucket->serialOrder.insert(serialPos, index);
  return static_cast<int>(index);
}

void CVeskMsgRepository::SetNewsGroup(int kind, int type, uint32_t index, const std::vector<BYTE>& groups) {
  SBucket* bucket = Find(kind, type);
  if (bucket && index < bucket->messages.size()) bucket->messages[index]->SetNewsGroup(groups);
}

void CVeskMsgRepository::AddToGroups(int kind, int type, LONG serialNo, uint32_t index,
                                     const std::vector<BYTE>& groups) {
  SBucket* bucket = Find(kind, type);
  if (!bucket || serialNo == -1) return;
  bucket->groups[0].emplace(serialNo, index);
  for (BYTE g : groups) bucket->groups[g].emplace(serialNo, index);
}

int CVeskMsgRepository::InsertToSelfGroup(int kind, int type, int group) {
  SBucket* bucket = Find(kind, type);
  if (!bucket) return 0;
  bucket->selfGroups.insert(group);
  return 1;
}

int CVeskMsgRepository::DeleteToSelfGroup(int kind, int type, int group) {
  SBucket* bucket = Find(kind, type);
  if (!bucket) return 0;
  bucket->selfGroups.erase(group);
  return 1;
}

int CVeskMsgRepository::GetSelfGroupList(int kind, int type, std::vector<int>& out) const {
  const SBucket* bucket = Find(kind, type);
  if (!bucket) return 0;
  out.assign(bucket->selfGroups.begin(), bucket->selfGroups.end());
  return 1;
}

int CVeskMsgRepository::ClearBucket(int kind, int type) {
  SBucket* bucket = Find(kind, type);
  if (!bucket) return 0;
  *bucket = SBucket{};
  return 1;
}

int CVeskMsgRepository::HasSerialNo(int kind, int type, LONG serialNo) const {
  const SBucket* bucket = Find(kind, type);
  if (!bucket) return 0;
  auto pos = std::lower_bound(bucket->serialOrder.begin(), bucket->serialOrder.end(), serialNo,
                              [&](uint32_t i, LONG s) { return bucket->messages[i]->GetSerialNo() < s; });
  return pos != bucket->serialOrder.end() && bucket->messages[*pos]->GetSerialNo() == serialNo ? 1 : 0;
}

uint32_t CVeskMsgRepository::GetCount(int kind, int type) const {
  const SBucket* bucket = Find(kind, type);
  return bucket ? static_cast<uint32_t>(bucket->messages.size()) : 0;
}

CMessageData* CVeskMsgRepository::GetMessage(int kind, int type, uint32_t index) const {
  const SBucket* bucket = Find(kind, type);
  return bucket && index < bucket->messages.size() ? bucket->messages[index].get() : nullptr;
}

const std::vector<uint32_t>* CVeskMsgRepository::GetOrder(int kind, int type, bool bySerial) const {
  const SBucket* bucket = Find(kind, type);
  if (!bucket) return nullptr;
  return bySerial ? &bucket->serialOrder : &bucket->timeOrder;
}

CMessageData* CVeskMsgRepository::GetMessageBySerialNo(int kind, int type, LONG serialNo,
                                                       uint32_t* timePosition) const {
  if (timePosition) *timePosition = 0;
  const SBucket* bucket = Find(kind, type);
  if (!bucket) return nullptr;
  auto pos = std::lower_bound(bucket->serialOrder.begin(), bucket->serialOrder.end(), serialNo,
                              [&](uint32_t i, LONG s) { return bucket->messages[i]->GetSerialNo() < s; });
  if (pos == bucket->serialOrder.end() || bucket->messages[*pos]->GetSerialNo() != serialNo) return nullptr;
  const uint32_t index = *pos;
  if (timePosition) {
    auto at = std::find(bucket->timeOrder.begin(), bucket->timeOrder.end(), index);
    *timePosition = static_cast<uint32_t>(at - bucket->timeOrder.begin());
  }
  return bucket->messages[index].get();
}

bool CVeskMsgRepository::GetGroupMap(int kind, int type, int group, std::map<LONG, uint32_t>& out) const {
  const SBucket* bucket = Find(kind, type);
  if (!bucket) return false;
  if (group == kSelfGroups) {
    for (int g : bucket->selfGroups) {
      auto it = bucket->groups.find(g);
      if (it != bucket->groups.end()) out.insert(it->second.begin(), it->second.end());
    }
  } else {
    auto it = bucket->groups.find(group);
    if (it != bucket->groups.end()) out.insert(it->second.begin(), it->second.end());
  }
  return true;
}

namespace {

// Splits off the text up to the next comma (the comma consumed); false when none is left.
bool NextToken(const char*& p, CString& token) {
  if (!*p) return false;
  const char* comma = std::strchr(p, ',');
  if (!comma) {
    token = p;
    p += std::strlen(p);
  } else {
    token = CString(p, static_cast<int>(comma - p));
    p = comma + 1;
  }
  return true;
}

bool StartsWith(const CString& text, const char* prefix, CString& rest) {
  const size_t n = std::strlen(prefix);
  if (std::strncmp(text, prefix, n) != 0) return false;
  rest = static_cast<const char*>(text) + n;
  return true;
}

}  // namespace

int CVeskMsgRepository::ParseAlarm(const CMessageData& message, SAlarmMessageData& out) const {
  const char* p = message.GetTitle();
  CString token;
  out.nReserved = 0;
  int32_t* numbers[3] = {&out.nFirst, &out.nSecond, &out.nThird};
  for (int32_t* number : numbers) {
    if (!NextToken(p, token)) return 0;
    *number = std::atoi(token);
  }
  if (!NextToken(p, out.strFourth)) return 0;
  if (!NextToken(p, out.strFifth)) return 0;
  VeskUtility::TimeFormatA(out.strTime, message.GetTime(), VeskUtility::TFT_HMS);
  if (std::strlen(p) < 12) return 0;
  CString symbol(p, 12);
  symbol.Remove(' ');
  out.strSymbol = symbol;
  p += 12;
  const uint32_t id = m_pCommodities ? m_pCommodities->QueryCommodityIDBySymbol(symbol) : 0xFFFFFFFFu;
  const CVeskCommodity* commodity = m_pCommodities ? m_pCommodities->FindCommodity(id) : nullptr;
  if (!commodity) return 0;
  out.nCommodityID = static_cast<int32_t>(id);
  out.strDetail = p;
  const char* line = p;
  while (*line) {
    const char* end = std::strchr(line, '\n');
    CString text = end ? CString(line, static_cast<int>(end - line)) : CString(line);
    line = end ? end + 1 : line + std::strlen(line);
    CString rest;
    if (StartsWith(text, "成交", rest)) {
      LONG value = 0, dot = 0;
      VeskUtility::AnalyzeValue_Price(rest, value, dot);
      out.nPrice = value < 1 ? static_cast<int32_t>(0x80000001u)
                             : VeskUtility::DotOffSet(value, commodity->GetDot(), dot);
      out.nPriceStatus = DeterminePriceStatus(out.nPrice, CommodityHelper::GetRefPrice(commodity),
                                              CommodityHelper::GetCeilingPrice(commodity),
                                              CommodityHelper::GetFloorPrice(commodity));
    } else if (StartsWith(text, "瞬量", rest)) {
      rest.Replace("張", "");
      LONG value = 0, dot = 0;
      VeskUtility::AnalyzeValue_Normal(rest, value, dot);
      if (dot > 0) {
        out.nTickVolume = value;
        out.nDecimalTickVolume = 1;
      } else {
        out.nTickVolume = std::atoi(rest);
      }
    } else if (StartsWith(text, "漲", rest)) {
      out.nPriceStatus = 2;
    } else if (StartsWith(text, "跌", rest)) {
      out.nPriceStatus = 4;
    } else if (StartsWith(text, "平", rest)) {
      out.nPriceStatus = 3;
    } else if (StartsWith(text, "量", rest)) {
      out.nVolume = std::atoi(rest);
    } else if (StartsWith(text, "盤勢", rest)) {
      const int trend = std::atoi(rest);
      out.nMarketTrend = (trend == 0 || trend == 1 || trend == 2 || trend == 5 || trend == 6) ? trend : 3;
    }
  }
  return 1;
}

int CVeskMsgRepository::GetAlarmData(int kind, int type, uint32_t index, SAlarmMessageData& out) const {
  const CMessageData* message = GetMessage(kind, type, index);
  if (!message) return 0;
  if (type == 5) {
    const char* p = message->GetTitle();
    CString token;
    if (!NextToken(p, token)) return 0;
    out.nFirst = std::atoi(token);
    if (!NextToken(p, token)) return 0;
    out.nSecond = std::atoi(token);
    return 1;
  }
  return ParseAlarm(*message, out);
}

int CVeskMsgRepository::GetTickVolumeByPSC(int kind, uint32_t index, STickVolumeData& out) const {
  const CMessageData* message = GetMessage(kind, 6, index);
  if (!message) return 0;
  const char* p = message->GetTitle();
  CString token;
  int32_t values[7] = {};
  for (int i = 0; i < 7; ++i) {
    if (!NextToken(p, token)) return 0;
    values[i] = std::atoi(token);
    if (i == 0 && values[0] == -1) return 0;
  }
  out.nValues[0] = values[0];
  out.nValues[2] = values[2];
  out.nValues[3] = values[1];
  for (int i = 3; i < 7; ++i) out.nValues[i + 1] = values[i];
  return 1;
}
