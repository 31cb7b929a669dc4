// The group half of CPSCCommodityBuilder: sector, major-index, option, full-delivery, ABULA and
// spread groups, the related groups, and the links and stock-futures groups made once every
// group exists.
#include <algorithm>
#include <set>
#include <string>

#include "CCommodityLinkGroup.h"
#include "CGlobalSetting.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityGroupRepository.h"
#include "CVeskCommodityRepository.h"
#include "CommodityHelper.h"
#include "DateTimeTextFormat.h"
#include "PSCCommodityBuilder.h"
#include "PSCCommodityCfg.h"
#include "PSCCommodityProfileReader.h"
#include "PSCProfileTextParser.h"
#include "PSCTrace.h"
#include "VeskDataInterface.h"

namespace PSC {

namespace {

constexpr const char* kMajorIndexCaption = "主要指數";

bool IsGroupMarketDenied(int32_t marketType) { return VeskDataLib::IsMarketTypeDeny(marketType) != 0; }

// "a*b**c" -> a, b, "", c; an empty text has no members.
std::deque<CString> SplitGroupMembers(const CString& text) {
  std::deque<CString> members;
  if (text.IsEmpty()) return members;
  const std::string_view all(text.GetString(), static_cast<size_t>(text.GetLength()));
  size_t start = 0;
  for (;;) {
    const size_t star = all.find('*', start);
    members.emplace_back(std::string(all.substr(start, star - start)).c_str());
    if (star == std::string_view::npos) break;
    start = star + 1;
  }
  return members;
}

// Characters of a UTF-8 text, as the displays count them.
int GroupTextCharacters(const CString& text) {
  int count = 0;
  for (int i = 0; i < text.GetLength(); ++i) count += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
  return count;
}

// The first `count` characters of a UTF-8 text.
CString GroupTextLeft(const CString& text, int count) {
  int i = 0;
  for (int seen = 0; i < text.GetLength(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == count) break;
  }
  return text.Left(i);
}

// A related-group key: up to four characters of the country code, the first in the low byte.
uint32_t RelatedGroupKey(const CString& countryCode) {
  uint32_t key = 0;
  for (int i = 0; i < countryCode.GetLength() && i < 4; ++i) {
    key |= static_cast<uint32_t>(static_cast<unsigned char>(countryCode[i])) << (8 * i);
  }
  return key;
}

}  // namespace

CVeskCommodityGroup* CPSCCommodityBuilder::AddSector(const char* symbol, EMarketType type, const char* caption,
                                                     uint32_t& position) {
  position = 0;
  return m_groups.AddSectorGroup(symbol, type, &position, caption);
}

bool CPSCCommodityBuilder::AddWithSectorIndex(CVeskCommodityGroup* group, uint32_t position, uint32_t commodityId) {
  CVeskCommodity* commodity = m_commodities.FindCommodity(commodityId);
  if (!group || !commodity || !commodity->SetProperty(eCPSector, static_cast<LONG>(position))) return false;
  group->Add(commodityId);
  return true;
}

uint32_t CPSCCommodityBuilder::FindMember(const CString& symbol, bool tryIdText) const {
  uint32_t id = m_commodities.QueryCommodityIDBySymbol(symbol);
  if (id == kNoCommodityID && tryIdText) id = m_commodities.QueryCommodityIDByID(symbol);
  return id;
}

BOOL CPSCCommodityBuilder::InitializeCommodityGroup(const char* groupDbPath) {
  PSC_TRACE_NAMED(CPSCDataHandler, InitializeCommodityGroup);
  if (VeskDataLib::ReportExecutingProgress("載入商品群組資料") == 0) {
    VeskDataLib::SetMDLibLastError(static_cast<HRESULT>(0x80004005), "主動取消");
    return FALSE;
  }
  if (!InitializeMajorIndexGroup() || !InitializeSectorGroup(groupDbPath) || !InitializeRelatedGroup(groupDbPath) ||
      !InitializeOptionGroup()) {
    return FALSE;
  }
  if (!IsGroupMarketDenied(eMarketTFO2)) InitializeOption2Group();
  if (!InitializeFullDeliveryGroup() || !InitializeABULASectorGroup() || !InitializeSpreadGroup()) return FALSE;
  if (!IsGroupMarketDenied(eMarketTFS2)) InitializeSpread2Group();
  BackfillCommodityLinks();
  if (!MakeStockFuturesGroups()) return FALSE;
  if (!IsGroupMarketDenied(eMarketFUT2)) MakeNightStockFuturesGroups();
  ExportRelatedGroups();
  return TRUE;
}

BOOL CPSCCommodityBuilder::InitializeMajorIndexGroup() {
  uint32_t position = 0;
  if (!IsGroupMarketDenied(eMarketTSEI)) {
    if (CVeskCommodityGroup* group = AddSector("TSEMajorIndex", eMarketTSEI, kMajorIndexCaption, position)) group->Add(1);
  }
  if (!IsGroupMarketDenied(eMarketOTCI)) {
    if (CVeskCommodityGroup* group = AddSector("OTCMajorIndex", eMarketOTCI, kMajorIndexCaption, position)) group->Add(2);
  }
  for (auto [type, symbol] : {std::pair{eMarketNTWI, "NTWMajorIndex"}, std::pair{eMarketOTCNTWI, "OTCNTWMajorIndex"}}) {
    const CVeskCommodityGroup* market = m_groups.GetMarketGroup(type);
    if (IsGroupMarketDenied(type) || !market) continue;
    if (CVeskCommodityGroup* group = AddSector(symbol, type, kMajorIndexCaption, position)) {
      group->AddCommodityIDs(market->GetCount(), market->GetData());
    }
  }
  const CVeskCommodityGroup* futures = m_groups.GetMarketGroup(eMarketFUT);
  if (IsGroupMarketDenied(eMarketFUT) || !futures) return TRUE;
  // Per product and easy-code stem: the near month (00) and the two index slots 13 and 14.
  std::map<CString, uint32_t[3]> slots;
  for (uint32_t i = 0; i < futures->GetCount(); ++i) {
    const CVeskCommodity* c = m_commodities.FindCommodity(futures->GetAt(i));
    if (!c || CommodityHelper::IsStockFuture(c)) continue;
    const CString easy = c->GetEasyID();
    if (GroupTextCharacters(easy) <= 4) continue;
    const CString tail = easy.Right(2);
    const int number = tail[0] >= '0' && tail[0] <= '9' && tail[1] >= '0' && tail[1] <= '9' ? std::atoi(tail) : 0;
    const int slot = number == 0 ? 0 : number == 13 ? 1 : number == 14 ? 2 : -1;
    if (slot < 0) continue;
    CString product;
    c->GetProperty(eCPCommId, &product);
    auto [it, inserted] = slots.try_emplace(easy.Left(easy.GetLength() - 2) + product);
    if (inserted) std::fill(std::begin(it->second), std::end(it->second), kNoCommodityID);
    it->second[slot] = c->GetCommodityID();
  }
  std::vector<uint32_t> collected;
  for (const auto& [key, ids] : slots) {
    for (uint32_t id : ids) {
      if (id != kNoCommodityID) collected.push_back(id);
    }
  }
  if (!collected.empty()) {
    if (CVeskCommodityGroup* group = AddSector("TAIMEXMajorIndex", eMarketFUT, kMajorIndexCaption, position)) {
      group->AddCommodityIDs(static_cast<uint32_t>(collected.size()), collected.data());
    }
  }
  return TRUE;
}

BOOL CPSCCommodityBuilder::InitializeSectorGroup(const char* groupDbPath) {
  PSC_TRACE_NAMED(CPSCDataHandler, InitializeSectorGroup);
  m_lstStockFuturesGroups.clear();
  CPSCCommodityGroupReader reader;
  reader.SetCommodityRepository(&m_commodities);
  if (!groupDbPath || !reader.Open(groupDbPath)) return TRUE;
  const DWORD token = reader.PrepareGetCommodityGroup(1);
  if (!token) {
    reader.Close();
    return TRUE;
  }
  uint32_t position = 0;
  for (size_t row = 0; row < reader.GetCommodityGroupCount(); ++row) {
    const SCommodityGroupRow& r = reader.GetCommodityGroupAt(row);
    const std::deque<CString> members = SplitGroupMembers(r.CommoditySymbol);
    const EMarketType type = MarketIdToMarketType(r.MarketId);
    if (members.empty() || !IsValidMarketType(type)) continue;
    if ((type == eMarketTSE || type == eMarketOTC) && !IsGroupMarketDenied(type == eMarketTSE ? eMarketTSE_ODD : eMarketOTC_ODD)) {
      const EMarketType odd = type == eMarketTSE ? eMarketTSE_ODD : eMarketOTC_ODD;
      CVeskCommodityGroup* group = AddSector(CString("U") + r.Symbol, odd, r.Name, position);
      for (const CString& member : members) {
        const uint32_t id = FindMember(CString("U") + member, false);
        if (id != kNoCommodityID) AddWithSectorIndex(group, position, id);
      }
      if (group) group->RemoveDuplicateCommodityID();
    }
    CString caption = r.Name;
    if (type == eMarketFUT) {
      if (ParseProfileDecimal(r.Symbol.GetString()) > 8999) {
        m_lstStockFuturesGroups.push_back({r.Name, r.Symbol, members.front(), members});
        continue;
      }
      caption = FormatCommodityLabel(r.Name, "", members);
      if (!IsGroupMarketDenied(eMarketFUT2)) {
        const bool anyNight = std::any_of(members.begin(), members.end(), [&](const CString& member) {
          return FindMember(member + ".T2", false) != kNoCommodityID;
        });
        if (anyNight) {
          CVeskCommodityGroup* group = AddSector(r.Symbol, eMarketFUT2, caption, position);
          for (const CString& member : members) {
            const uint32_t id = FindMember(member + ".T2", false);
            if (id != kNoCommodityID) AddWithSectorIndex(group, position, id);
          }
          if (group) group->RemoveDuplicateCommodityID();
        }
      }
    }
    CVeskCommodityGroup* group = AddSector(r.Symbol, type, caption, position);
    for (const CString& member : members) {
      const uint32_t id = FindMember(member, false);
      if (id != kNoCommodityID) AddWithSectorIndex(group, position, id);
    }
    if (group) group->RemoveDuplicateCommodityID();
  }
  reader.Close();
  return TRUE;
}

BOOL CPSCCommodityBuilder::InitializeRelatedGroup(const char* groupDbPath) {
  PSC_TRACE_NAMED(CPSCDataHandler, InitializeRelatedGroup);
  m_mapStockRelatedGroupIndex.clear();
  CPSCCommodityGroupReader reader;
  reader.SetCommodityRepository(&m_commodities);
  if (!groupDbPath || !reader.Open(groupDbPath)) return FALSE;
  m_groups.ClearRelatedGroups();
  m_groups.ClearFutureRelatedUnderlyingSymbols();
  static const std::set<CString> kCountries = {"TW", "TWO", "TWF2", "HK", "CN", "VN",
                                               "MISC", "US", "SH", "SZ", "GFT"};
  // Rows of type 9 are the warrant issuers (named from the broker table when read): kind 8.
  static const int32_t kKindOfType[10] = {0, 0, 1, 2, 4, 3, 5, 6, 7, 8};
  for (int32_t rowType = 2; rowType <= 9; ++rowType) {
    const int32_t kind = kKindOfType[rowType];
    const DWORD token = reader.PrepareGetCommodityGroup(rowType);
    if (!token) continue;
    std::vector<const SCommodityGroupRow*> rows;
    for (size_t i = 0; i < reader.GetCommodityGroupCount(); ++i) rows.push_back(&reader.GetCommodityGroupAt(i));
    if (kind == 1 || kind == 2 || kind == 4) {
      std::stable_sort(rows.begin(), rows.end(),
                       [](const SCommodityGroupRow* a, const SCommodityGroupRow* b) { return a->Name < b->Name; });
      rows.erase(std::unique(rows.begin(), rows.end(),
                             [](const SCommodityGroupRow* a, const SCommodityGroupRow* b) { return a->Name == b->Name; }),
                 rows.end());
    }
    for (const SCommodityGroupRow* r : rows) {
      const std::deque<CString> members = SplitGroupMembers(r->CommoditySymbol);
      if (!kCountries.count(r->CountryCode)) continue;
      const uint32_t own = m_commodities.QueryCommodityIDBySymbol(r->Symbol);
      if (kind == 5 && own == kNoCommodityID) continue;
      if (kind == 6 && own != kNoCommodityID) {
        m_commodities.FindCommodity(own)->SetProperty(eCPWarrantUnderlying, static_cast<LONG>(own));
      }
      ECommodityProperty flag = static_cast<ECommodityProperty>(0);
      if (kind == 3) {
        if (r->Symbol == "AH0001" && r->CountryCode == "SH") flag = eCPAHStockSH;
        else if (r->Symbol == "E017") flag = eCPNewStock;
        else if (r->Symbol == "E025") flag = eCPNoDiffStock;
      }
      // Extend the kind's group of this symbol under the same key, or make it.
      const uint32_t key = RelatedGroupKey(r->CountryCode);
      CVeskCommodityGroup* group = nullptr;
      uint32_t position = 0;
      if (CVeskCommodityGroup* existing = m_groups.FindRelatedGroupBySymbol(kind, key, r->Symbol)) {
        for (uint32_t i = 0; i < m_groups.GetRelatedGroupCount(kind, key); ++i) {
          if (m_groups.GetRelatedGroup(kind, key, i) == existing) {
            group = existing;
            position = i;
            break;
          }
        }
      }
      if (!group) group = m_groups.AddRelatedGroup(kind, key, &position, r->Name, r->Symbol);
      if (!group) continue;
      for (const CString& member : members) {
        const uint32_t id = FindMember(member, true);
        CVeskCommodity* c = m_commodities.FindCommodity(id);
        if (!c) continue;
        if (kind == 7) m_groups.AddFutureRelatedUnderlyingSymbol(member, r->Symbol);
        if (flag) c->SetProperty(flag, true);
        if (kind >= 1 && kind <= 4 && (c->GetType() == eMarketTSE || c->GetType() == eMarketOTC)) {
          m_mapStockRelatedGroupIndex[c->GetSymbol()].push_back({kind, position, r->Symbol, r->Name});
        }
        group->Add(id);
      }
      group->RemoveDuplicateCommodityID();
    }
  }
  reader.Close();
  return TRUE;
}

BOOL CPSCCommodityBuilder::InitializeOptionGroup() {
  return InitializeOptionGroupOf(eMarketTFO, "沒有選擇權商品", " size = 0, 沒有選擇權商品");
}

BOOL CPSCCommodityBuilder::InitializeOption2Group() {
  return InitializeOptionGroupOf(eMarketTFO2, "沒有選擇權盤後商品", " size = 0, 沒有選擇權盤後商品");
}

BOOL CPSCCommodityBuilder::InitializeOptionGroupOf(EMarketType type, const char* noGroupText, const char* emptyText) {
  PSC_TRACE_SCOPE(type == eMarketTFO ? "PSC::CPSCDataHandler::InitializeOptionGroup"
                                     : "PSC::CPSCDataHandler::InitializeOption2Group");
  const CVeskCommodityGroup* market = m_groups.GetMarketGroup(type);
  if (!market) {
    PSC_LOG("%s", noGroupText);
    return TRUE;
  }
  if (market->GetCount() == 0) {
    PSC_LOG("%s", emptyText);
    return TRUE;
  }
  struct SChain {
    CString code;
    CString underlying;
    std::vector<uint32_t> ids;
    bool used = false;
  };
  std::vector<SChain> chains;
  std::map<CString, size_t> chainOfCode;
  std::map<CString, size_t> chainOfKey;
  for (uint32_t i = 0; i < market->GetCount(); ++i) {
    const CVeskCommodity* c = m_commodities.FindCommodity(market->GetAt(i));
    if (!c || c->GetSymbolLength() <= 2) continue;
    CString underlying = CommodityHelper::GetUnderlyingSymbol(c);
    if (underlying.IsEmpty()) c->GetProperty(eCPUnderlyingSymbol, &underlying);
    if (underlying.IsEmpty()) continue;
    const CString code = CString(c->GetSymbol()).Left(3);
    auto found = chainOfCode.find(code);
    if (found == chainOfCode.end()) {
      CString key = underlying;
      if (chainOfKey.count(key)) key += code.Right(1);
      found = chainOfCode.emplace(code, chains.size()).first;
      chainOfKey.emplace(key, chains.size());
      chains.push_back({code, underlying, {}, false});
    }
    chains[found->second].ids.push_back(c->GetCommodityID());
  }
  if (!m_pCfg) return TRUE;
  auto fill = [&](SChain& chain, const CString& caption) {
    uint32_t position = 0;
    CVeskCommodityGroup* group = AddSector(chain.code, type, caption, position);
    for (uint32_t id : chain.ids) AddWithSectorIndex(group, position, id);
    chain.used = true;
  };
  const SSectorCfgLine* entries = m_pCfg->GetSectorEntries(46);
  for (uint32_t e = 0; entries && e < m_pCfg->GetSectorEntryCount(46); ++e) {
    for (SChain& chain : chains) {
      if (!chain.used && entries[e].Field[3].Find(chain.code) == 0) {
        fill(chain, entries[e].Field[6]);
        break;
      }
    }
  }
  for (const auto& [key, index] : chainOfKey) {
    SChain& chain = chains[index];
    if (chain.used) continue;
    const CVeskCommodity* underlying =
        m_commodities.FindCommodity(m_commodities.QueryCommodityIDBySymbol(chain.underlying));
    if (!underlying || underlying->GetNameLength() == 0) continue;
    CString caption = underlying->GetName();
    if (chain.code.Right(1) != "O") caption += chain.code.Right(1);
    VeskUtility::CommodityNameFormatA(caption);
    fill(chain, caption);
  }
  return TRUE;
}

BOOL CPSCCommodityBuilder::InitializeFullDeliveryGroup() {
  m_lstCBWarrants.clear();
  for (auto [type, symbol] : {std::pair{eMarketTSE, "060"}, std::pair{eMarketOTC, "160"},
                              std::pair{eMarketTSE_ODD, "U060"}, std::pair{eMarketOTC_ODD, "U160"}}) {
    const CVeskCommodityGroup* market = m_groups.GetMarketGroup(type);
    if (!market || market->GetCount() == 0) continue;
    uint32_t position = 0;
    CVeskCommodityGroup* group = AddSector(symbol, type, "全額交割股", position);
    for (uint32_t i = 0; i < market->GetCount(); ++i) {
      const CVeskCommodity* c = m_commodities.FindCommodity(market->GetAt(i));
      if (!c) continue;
      if (group && CommodityHelper::GetIsAlteredTradingMethod(c)) group->Add(c->GetCommodityID());
      if (CommodityHelper::IsCattleWarrant(c) || CommodityHelper::IsCattleWarrantEx(c) ||
          CommodityHelper::IsBearWarrant(c) || CommodityHelper::IsBearWarrantEx(c)) {
        m_lstCBWarrants.push_back(c->GetCommodityID());
      }
    }
  }
  VeskConfig::CGlobalSetting::Instance().SetCBWarrantCommodityIDList(
      std::deque<unsigned>(m_lstCBWarrants.begin(), m_lstCBWarrants.end()));
  return TRUE;
}

BOOL CPSCCommodityBuilder::InitializeABULASectorGroup() {
  if (!m_pCfg) return TRUE;
  struct SRule {
    CString mask, low, high;
    int length;
    CVeskCommodityGroup* group;
    uint32_t position;
  };
  std::vector<CVeskCommodityGroup*> made;
  std::vector<SRule> rules;
  const SSectorCfgLine* entries = m_pCfg->GetSectorEntries(39);
  for (uint32_t e = 0; entries && e < m_pCfg->GetSectorEntryCount(39); ++e) {
    const SSectorCfgLine& entry = entries[e];
    uint32_t position = 0;
    CVeskCommodityGroup* group = AddSector(entry.Field[0], eMarketABULA, entry.Field[6], position);
    made.push_back(group);
    const bool maskHasOne = std::string_view(entry.Field[2].GetString()).find_first_not_of('0') != std::string_view::npos;
    if ((ParseProfileDecimal(entry.Field[1].GetString()) & 0xFFFF) == 0 && maskHasOne) {
      const int length = std::min({entry.Field[2].GetLength(), entry.Field[3].GetLength(), entry.Field[4].GetLength()});
      rules.push_back({entry.Field[2], entry.Field[3], entry.Field[4], length, group, position});
    }
  }
  const CVeskCommodityGroup* market = m_groups.GetMarketGroup(eMarketABULA);
  if (market) {
    std::map<CString, uint32_t> inMarket;
    for (uint32_t i = 0; i < market->GetCount(); ++i) {
      if (const CVeskCommodity* c = m_commodities.FindCommodity(market->GetAt(i))) inMarket.emplace(c->GetSymbol(), c->GetCommodityID());
    }
    for (const CString& symbol : m_pCfg->GetABULAOrderList()) {
      auto it = inMarket.find(symbol);
      if (it == inMarket.end()) continue;
      for (const SRule& rule : rules) {
        bool match = true;
        for (int k = 0; k < rule.length && k < symbol.GetLength() && match; ++k) {
          if (rule.mask[k] != '1') continue;
          const auto ch = static_cast<unsigned char>(symbol[k]);
          match = static_cast<unsigned char>(rule.low[k]) <= ch && ch <= static_cast<unsigned char>(rule.high[k]);
        }
        if (match) {
          AddWithSectorIndex(rule.group, rule.position, it->second);
          break;
        }
      }
    }
  }
  for (CVeskCommodityGroup* group : made) {
    if (group) group->RemoveDuplicateCommodityID();
  }
  return TRUE;
}

BOOL CPSCCommodityBuilder::InitializeSpreadGroup() {
  if (IsGroupMarketDenied(eMarketFUT) || IsGroupMarketDenied(eMarketTFS)) return TRUE;
  return InitializeSpreadGroupOf(eMarketTFS);
}

BOOL CPSCCommodityBuilder::InitializeSpread2Group() { return InitializeSpreadGroupOf(eMarketTFS2); }

BOOL CPSCCommodityBuilder::InitializeSpreadGroupOf(EMarketType type) {
  const CVeskCommodityGroup* market = m_groups.GetMarketGroup(type);
  if (!market) return TRUE;
  const int longName = type == eMarketTFS ? 6 : 8;
  const int cut = type == eMarketTFS ? 5 : 7;
  struct SSpread {
    CString symbol;
    CVeskCommodityGroup* group;
    uint32_t position;
  };
  std::vector<SSpread> made;
  for (uint32_t i = 0; i < market->GetCount(); ++i) {
    const CVeskCommodity* c = m_commodities.FindCommodity(market->GetAt(i));
    if (!c) continue;
    if (c->GetSymbolLength() < 3) break;
    const CString code = CString(c->GetSymbol()).Left(3);
    SSpread* spread = nullptr;
    for (SSpread& s : made) {
      if (s.symbol.Left(2) == code.Left(2)) {
        spread = &s;
        break;
      }
    }
    if (!spread) {
      const CString name = c->GetName();
      const int n = GroupTextCharacters(name);
      if (n < 3) continue;
      CString caption;
      if (n >= longName) {
        caption.Format("%s(%s)", GroupTextLeft(name, n - cut).GetString(), code.GetString());
      } else {
        caption.Format("%s價差(%sF)", GroupTextLeft(name, n - 2).GetString(), code.GetString());
      }
      uint32_t position = 0;
      CVeskCommodityGroup* group = AddSector(code, type, caption, position);
      if (!group) continue;
      made.push_back({code, group, position});
      spread = &made.back();
    }
    AddWithSectorIndex(spread->group, spread->position, c->GetCommodityID());
  }
  for (SSpread& s : made) s.group->RemoveDuplicateCommodityID();
  return TRUE;
}

// ---- links after the groups ----------------------------------------------------------------------

BOOL CPSCCommodityBuilder::AddOptionOfProduct(const char* productCode, uint32_t optionId) {
  if (!productCode || !*productCode || m_commodities.QueryCommodityIDBySymbol(productCode) == kNoCommodityID) {
    return FALSE;
  }
  m_mapOptionsByProduct.emplace(productCode, optionId);
  return TRUE;
}

BOOL CPSCCommodityBuilder::AddUnderlyingSymbol(const char* symbol) {
  if (!symbol || !*symbol) return FALSE;
  const uint32_t id = m_commodities.QueryCommodityIDBySymbol(symbol);
  auto [it, inserted] = m_mapUnderlyingIds.try_emplace(symbol, id);
  if (!inserted && it->second == kNoCommodityID) it->second = id;
  return id != kNoCommodityID ? TRUE : FALSE;
}

BOOL CPSCCommodityBuilder::BackfillCommodityLinks() {
  for (const auto& [code, optionId] : m_mapOptionsByProduct) {
    if (CVeskCommodity* product = m_commodities.FindCommodity(m_commodities.QueryCommodityIDBySymbol(code))) {
      product->SetProperty(eCPRelativeOption, static_cast<LONG>(optionId));
    }
  }
  for (const auto& [underlying, id] : m_mapUnderlyingIds) {
    CVeskCommodity* target = nullptr;
    CString indexed;
    if (m_groups.GetFutureRelatedUnderlyingSymbol(underlying, indexed)) {
      target = m_commodities.FindCommodity(m_commodities.QueryCommodityIDBySymbol(indexed));
    }
    if (!target) target = m_commodities.FindCommodity(m_commodities.QueryCommodityIDBySymbol(underlying));
    if (target) target->SetProperty(eCPRelativeFuture, static_cast<LONG>(id));
  }
  return FALSE;
}

void CPSCCommodityBuilder::GroupStockFuturesRecords(
    std::map<CString, std::vector<const SFutureGroupEntry*>>& byKey) const {
  for (const SFutureGroupEntry& record : m_lstStockFuturesGroups) {
    const CVeskCommodity* first = m_commodities.FindCommodity(m_commodities.QueryCommodityIDBySymbol(record.FirstMember));
    if (!first) continue;
    const CString underlying = CommodityHelper::GetUnderlyingSymbol(first);
    CString indexed;
    if (underlying.IsEmpty() || !m_groups.GetFutureRelatedUnderlyingSymbol(underlying, indexed)) continue;
    const CVeskCommodity* keyCommodity = m_commodities.FindCommodity(m_commodities.QueryCommodityIDBySymbol(indexed));
    if (!keyCommodity) continue;
    byKey[keyCommodity->GetSymbol()].push_back(&record);
  }
}

BOOL CPSCCommodityBuilder::MakeStockFuturesGroups() {
  std::map<CString, std::vector<const SFutureGroupEntry*>> byKey;
  GroupStockFuturesRecords(byKey);
  for (const auto& [key, records] : byKey) {
    for (const SFutureGroupEntry* record : records) {
      const CString caption = FormatCommodityLabel(record->GroupText, "", record->Members);
      uint32_t position = 0;
      CVeskCommodityGroup* group = AddSector(record->GroupNumber, eMarketFUT, caption, position);
      if (!group) continue;
      for (const CString& member : record->Members) {
        AddWithSectorIndex(group, position, m_commodities.QueryCommodityIDBySymbol(member));
      }
      group->RemoveDuplicateCommodityID();
    }
  }
  return TRUE;
}

BOOL CPSCCommodityBuilder::MakeNightStockFuturesGroups() {
  std::map<CString, std::vector<const SFutureGroupEntry*>> byKey;
  GroupStockFuturesRecords(byKey);
  for (const auto& [key, records] : byKey) {
    for (const SFutureGroupEntry* record : records) {
      const bool anyNight = std::any_of(record->Members.begin(), record->Members.end(), [&](const CString& member) {
        return m_commodities.QueryCommodityIDBySymbol(member + ".T2") != kNoCommodityID;
      });
      if (!anyNight) continue;
      const CString caption = FormatCommodityLabel(record->GroupText, "", record->Members);
      uint32_t position = 0;
      CVeskCommodityGroup* group = AddSector(record->GroupNumber, eMarketFUT2, caption, position);
      if (!group) continue;
      for (const CString& member : record->Members) {
        AddWithSectorIndex(group, position, m_commodities.QueryCommodityIDBySymbol(member + ".T2"));
      }
      group->RemoveDuplicateCommodityID();
    }
  }
  return TRUE;
}

BOOL CPSCCommodityBuilder::ExportRelatedGroups() {
  VeskConfig::CCommodityLinkGroup& links = VeskConfig::CCommodityLinkGroup::Instance();
  links.ResetAndLoadContent();
  if (m_mapStockRelatedGroupIndex.empty()) return FALSE;
  for (const auto& [symbol, records] : m_mapStockRelatedGroupIndex) {
    std::map<CString, CString> sorted;  // sort text -> value piece; equal sort texts count once
    for (const SStockRelatedGroupRecord& record : records) {
      CString sortText, piece;
      sortText.Format(record.Kind == 1 || record.Kind == 4 ? "A%d_%d," : "B%d_%d,", record.Kind,
                      static_cast<int>(record.Position));
      piece.Format("%d_%d,", record.Kind, static_cast<int>(record.Position));
      sorted.emplace(sortText, piece);
    }
    CString value;
    for (const auto& [sortText, piece] : sorted) value += piece;
    // One section per stock, named by its symbol, as the related-group displays read it.
    links.SetString(value, "RelatedGroup", symbol);
  }
  links.SaveToFile();
  return TRUE;
}

}  // namespace PSC
