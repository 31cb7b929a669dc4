#include "CTacticBase.h"

#include <algorithm>
#include <vector>

#include "CVeskCommodity.h"
#include "ConfigPaths.h"
#include "EMarketType.h"
#include "OptionLegFacts.h"
#include "VeskDataInterface.h"
#include "platform/FileSystem.h"
#include "platform/Gdi.h"
#include "platform/Image.h"

using namespace VeskFuturesType;

IMPLEMENT_DYNAMIC(CTacticBase, CObject)

CTacticBase::CTacticBase() = default;
CTacticBase::~CTacticBase() = default;

int CTacticBase::SetStrikeRange(LONG upper, LONG lower) {
  if (lower > upper) return 0;
  m_nStrikePriceUpperBound = upper;
  m_nStrikePriceLowerBound = lower;
  return 1;
}

int CTacticBase::UpdateTacticCommodity() {
  if (m_nStrikePriceLowerBound == m_nStrikePriceUpperBound) return 0;
  BuildTacticList();
  return 1;
}

int CTacticBase::SetUnderlyingPrice(uint32_t optionId, LONG price) {
  for (auto& [key, leg] : m_mapOptionInfo)
    if (leg.nCommodityID == optionId) leg.nUnderlyingPrice = price;
  return 1;
}

int CTacticBase::SetOptionTradePrcie(uint32_t optionId, LONG price) {
  for (auto& [key, leg] : m_mapOptionInfo)
    if (leg.nCommodityID == optionId) leg.nTradePrice = price;
  return 1;
}

uint32_t CTacticBase::TransOptionInfoIndex(unsigned row, uint32_t optionId) const {
  auto it = m_mapLegKey.find({row, optionId});
  return it == m_mapLegKey.end() ? kNoLegKey : it->second;
}

const char* CTacticBase::GetTacticActionString(uint32_t key) const {
  auto it = m_mapOptionInfo.find(key);
  if (it == m_mapOptionInfo.end()) return nullptr;
  switch (it->second.eAction) {
    case eTacticBuyCall:
      return "買進買權";
    case eTacticSellCall:
      return "賣出買權";
    case eTacticBuyPut:
      return "買進賣權";
    case eTacticSellPut:
      return "賣出賣權";
    default:
      return nullptr;
  }
}

void CTacticBase::GetPLBPoint(unsigned row, std::list<LONG>& points) const {
  points.clear();
  CalcPLBPoint(row, points);
}

int CTacticBase::GetPayoffCurve(unsigned row, const LONG* prices, int count, LONG* payoffs) const {
  if (!m_bReady || row >= static_cast<unsigned>(GetTacticCount()) || count < 0 || (count > 0 && (!prices || !payoffs)))
    return 0;
  uint32_t ids[2] = {kNoCommodityID, kNoCommodityID};
  const int legCount = GetTacticCommodityIds(row, 0, ids);
  struct SLegTerms {
    int64_t strike, premium;
    ETacticAction action;
  };
  std::vector<SLegTerms> legs;
  for (int i = 0; i < legCount && i < 2; ++i) {
    const SOptionInfo leg = QueryRowLeg(row, ids[i]);
    const VeskFuturesDetail::SOptionFacts facts = VeskFuturesDetail::ReadOptionFacts(leg.nCommodityID);
    if (!facts.option) continue;
    legs.push_back({facts.strikePoints, VeskFuturesDetail::PremiumPoints(facts, leg.nTradePrice), leg.eAction});
  }
  for (int i = 0; i < count; ++i) {
    int64_t sum = 0;
    for (const SLegTerms& leg : legs)
      sum += VeskFuturesDetail::LegPayoffPoints(leg.strike, leg.premium, leg.action, prices[i]);
    payoffs[i] = VeskFuturesDetail::ToFigure(sum);
  }
  return 1;
}

void CTacticBase::ClearContainerData() {
  m_mapOptionInfo.clear();
  m_mapLegKey.clear();
  m_bReady = 0;
}

uint32_t CTacticBase::IssueLegKey(unsigned row, uint32_t optionId) {
  // Keys are handed out in order, one per (row, option): unlike a sum of row and identifier they
  // cannot coincide for two legs, so no row reads another row's prices.
  auto [it, added] = m_mapLegKey.try_emplace({row, optionId}, static_cast<uint32_t>(m_mapLegKey.size()));
  return it->second;
}

void CTacticBase::InsertTacticToContainer(uint32_t key, const SOptionInfo& leg) {
  m_mapOptionInfo.try_emplace(key, leg);
  m_bReady = 1;
}

void CTacticBase::InsertLeg(unsigned row, uint32_t optionId, ETacticAction action) {
  InsertTacticToContainer(IssueLegKey(row, optionId), SOptionInfo{optionId, action, 0, 0, 0, 0});
}

int CTacticBase::QueryOptionData(uint32_t key, SOptionInfo& leg) const {
  auto it = m_mapOptionInfo.find(key);
  if (it == m_mapOptionInfo.end()) return 0;
  leg = it->second;
  return 1;
}

SOptionInfo CTacticBase::QueryRowLeg(unsigned row, uint32_t optionId) const {
  SOptionInfo leg{kNoCommodityID, eTacticNone, 0, 0, 0, 0};
  QueryOptionData(TransOptionInfoIndex(row, optionId), leg);
  return leg;
}

int CTacticBase::GetOptionCommodityList(std::list<uint32_t>& options) const {
  options.clear();
  const uint32_t count = VeskDataLib::GetSectorGroupCommodityIDCount(eMarketTFO, m_nOptionSector);
  if (count == 0) return 0;
  std::vector<uint32_t> ids(count, 0);
  const uint32_t copied =
      VeskDataLib::GetSectorGroupCommodityIDRange(eMarketTFO, m_nOptionSector, 0, ids.data(), count);
  options.assign(ids.begin(), ids.begin() + std::min(copied, count));
  return 1;
}

LONG CTacticBase::CalcTargetPrice(const SOptionInfo& leg, LONG value) const {
  if (leg.eAction == eTacticBuyCall || leg.eAction == eTacticBuyPut) return value + value * 35 / 1000;
  return VeskFuturesDetail::ReadOptionFacts(leg.nCommodityID).strikePoints;
}

int CTacticBase::LoadTemplatePicture(const char* fileName, CImage* image) {
  if (!image || !fileName) return 0;
  CString path;
  if (!VeskConfig::GetPublicTemplateFilePath(path, kPictureFolder, fileName, nullptr, nullptr)) return 0;
  if (!PathFileExists(path)) return 0;
  // Loaded aside first so a file that does not decode leaves the caller's image as it was.
  HBITMAP bitmap = Platform::LoadBitmapFile(path);
  if (!bitmap) return 0;
  image->Attach(bitmap);
  return 1;
}

void CTacticBase::DrawFigures(CImage& image, const RECT* boxes, const LONG* values, int count) {
  HDC dc = image.GetDC();
  if (!dc) return;
  SetTextColor(dc, RGB(255, 0, 0));
  for (int i = 0; i < count; ++i) {
    if (boxes[i].right <= boxes[i].left) continue;
    CString text;
    text.Format("%d", static_cast<int>(values[i]));
    RECT box = boxes[i];
    DrawText(dc, text, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  image.ReleaseDC();
}
