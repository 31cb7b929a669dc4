// The exported search, favourites, ranking and CDP functions over recording doubles of the
// market data services: what each forwards, what it returns, and how it behaves without them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdint>
#include <functional>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "CVeskDataSetting.h"
#include "MDLibTestSupport.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataLibLog.h"
#include "services/CVeskCommoditySearch.h"
#include "services/ICommodityCDP.h"
#include "services/ICommodityRanking.h"
#include "services/IVeskCommoditySearch.h"
#include "services/IVeskSelfSelectRepository.h"
#include "services/IVeskTree.h"
#include "services/CVeskSelfSelectRepository.h"
#include "services/CVeskTree.h"

using namespace VeskDataLib;

namespace {

std::vector<std::string> g_calls;

std::string Text(const char* s) { return s ? s : "(null)"; }
std::string Fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Fmt(const char* format, ...) {
  char buffer[256];
  va_list args;
  va_start(args, format);
  vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  g_calls.push_back(buffer);
  return buffer;
}

// Distinct node addresses the tree double hands out; never dereferenced.
char g_nodes[4];
CVeskTreeNode* Node(int i) { return reinterpret_cast<CVeskTreeNode*>(&g_nodes[i]); }
const HWND kWnd = reinterpret_cast<HWND>(0x40);
constexpr int kResult = 7;

class CSearchDouble : public IVeskCommoditySearch {
 public:
  ~CSearchDouble() override { Fmt("~Search"); }
  int Start() override { return Fmt("Search.Start"), 1; }
  int Stop() override { return Fmt("Search.Stop"), 1; }
  int RegisterWindow(HWND w) override { return Fmt("Search.Register(%p)", (void*)w), kResult; }
  int UnregisterWindow(HWND w) override { return Fmt("Search.Unregister(%p)", (void*)w), kResult; }
  const uint32_t* GetMatchedSymbols(HWND w, const char* text, int* count, int a, int b, int c) override {
    Fmt("Search.Match(%p,%s,%d,%d,%d)", (void*)w, Text(text).c_str(), a, b, c);
    *count = 2;
    return matched;
  }
  int SetSearchableMarketTypes(const std::set<int>& types) override {
    std::string list;
    for (int t : types) list += std::to_string(t) + ";";
    return Fmt("Search.Markets(%s)", list.c_str()), kResult;
  }
  int SetInputMarketType(int t) override { return Fmt("Search.SetInput(%d)", t), kResult; }
  int GetInputMarketType() override { return Fmt("Search.GetInput"), 12; }
  int GetPhoneticCode(const char* text, CString& out) override {
    Fmt("Search.Phone(%s)", Text(text).c_str());
    out = "TSMC";
    return kResult;
  }
  uint32_t matched[2] = {0x10005u, 0x20005u};
};

class CTreeDouble : public IVeskTree {
 public:
  ~CTreeDouble() override { Fmt("~Tree"); }
  int Start() override { return Fmt("Tree.Start"), 1; }
  int Stop() override { return Fmt("Tree.Stop"), 1; }
  void SetFocusNodeEnabled(int e) override {
    Fmt("Tree.Enable(%d)", e);
    enabled = e;
    if (!e) focus.Empty();
  }
  int IsFocusNodeEnabled() override { return enabled; }
  void SetFocusKey(const char* key) override { focus = key; }
  const char* GetFocusKey() override { return focus; }
  int RegisterWindow(HWND w) override { return Fmt("Tree.Register(%p)", (void*)w), kResult; }
  int UnregisterWindow(HWND w) override { return Fmt("Tree.Unregister(%p)", (void*)w), kResult; }
  CVeskTreeNode* GetRootNode() override { return Node(0); }
  const char* GetRootKey() override { return "/"; }
  CVeskTreeNode* FindNodeByKey(const char* key) override {
    return std::string(key) == "/A/" ? Node(1) : nullptr;
  }
  int KeyExists(const char* key) override { return FindNodeByKey(key) ? 1 : 0; }
  void GetNodeKey(const CVeskTreeNode* node, CString& out) override { out = node == Node(1) ? "/A/" : "/"; }
  CVeskTreeNode* InsertNode(CVeskTreeNode* p, const char* n, int no) override {
    return Fmt("Tree.InsertNode(%d,%s,%d)", Index(p), n, no), Node(2);
  }
  CVeskTreeNode* InsertNodeByKey(const char* k, const char* n, int no) override {
    return Fmt("Tree.InsertNodeByKey(%s,%s,%d)", k, n, no), Node(3);
  }
  int InsertLeaf(CVeskTreeNode* p, const char* s, int no) override {
    return Fmt("Tree.InsertLeaf(%d,%s,%d)", Index(p), s, no), kResult;
  }
  int InsertLeafByKey(const char* k, const char* s, int no) override {
    return Fmt("Tree.InsertLeafByKey(%s,%s,%d)", k, s, no), kResult;
  }
  int InsertLeafCommodityID(CVeskTreeNode* p, uint32_t id, int no) override {
    return Fmt("Tree.InsertId(%d,%u,%d)", Index(p), id, no), kResult;
  }
  int InsertLeafCommodityIDByKey(const char* k, uint32_t id, int no) override {
    return Fmt("Tree.InsertIdByKey(%s,%u,%d)", k, id, no), kResult;
  }
  int InsertLeafCommodityIDWithIndexByKey(const char* k, uint32_t id, int pos, int no) override {
    return Fmt("Tree.InsertIdAt(%s,%u,%d,%d)", k, id, pos, no), kResult;
  }
  int RemoveNode(CVeskTreeNode* p, int no) override { return Fmt("Tree.RemoveNode(%d,%d)", Index(p), no), kResult; }
  int RemoveNodeByKey(const char* k, int no) override { return Fmt("Tree.RemoveNodeByKey(%s,%d)", k, no), kResult; }
  int RemoveLeaves(CVeskTreeNode* p, const char* s, int no) override {
    return Fmt("Tree.RemoveLeaves(%d,%s,%d)", Index(p), s, no), kResult;
  }
  int RemoveLeavesByKey(const char* k, const char* s, int no) override {
    return Fmt("Tree.RemoveLeavesByKey(%s,%s,%d)", k, s, no), kResult;
  }
  int RemoveLeavesCommodityID(CVeskTreeNode* p, uint32_t id, int no) override {
    return Fmt("Tree.RemoveId(%d,%u,%d)", Index(p), id, no), kResult;
  }
  int RemoveLeavesCommodityIDByKey(const char* k, uint32_t id, int no) override {
    return Fmt("Tree.RemoveIdByKey(%s,%u,%d)", k, id, no), kResult;
  }
  int RemoveAllLeaves(CVeskTreeNode* p, int no) override { return Fmt("Tree.RemoveAll(%d,%d)", Index(p), no), kResult; }
  int RemoveAllLeavesByKey(const char* k) override { return Fmt("Tree.RemoveAllByKey(%s)", k), kResult; }
  int ReplaceNodeLeaves(CVeskTreeNode* p, const std::vector<uint32_t>& l, int no) override {
    return Fmt("Tree.Replace(%d,%zu,%d)", Index(p), l.size(), no), kResult;
  }
  int ReplaceNodeLeavesByKey(const char* k, const std::vector<uint32_t>& l) override {
    return Fmt("Tree.ReplaceByKey(%s,%zu)", k, l.size()), kResult;
  }
  int GetLeaves(CVeskTreeNode* p, std::vector<uint32_t>& out) override {
    Fmt("Tree.GetLeaves(%d,%zu)", Index(p), out.size());
    out.push_back(5);
    return kResult;
  }
  int GetLeavesByKey(const char* k, std::vector<uint32_t>& out) override {
    return Fmt("Tree.GetLeavesByKey(%s,%zu)", k, out.size()), kResult;
  }
  void GetAllLeaves(CVeskTreeNode* p, std::vector<STreeLeafData>& out, uint32_t level) override {
    Fmt("Tree.GetAllLeaves(%d,%zu,%u)", Index(p), out.size(), level);
    for (const char* key : {"/A/", "/A/B/", "/A/C/"}) {
      STreeLeafData entry;
      entry.strKey = key;
      entry.dqLeaves = {11};
      out.push_back(entry);
    }
  }
  int GetAllLeavesByKey(const char* k, std::vector<STreeLeafData>& out) override {
    return Fmt("Tree.GetAllLeavesByKey(%s,%zu)", k, out.size()), kResult;
  }
  int UpdateNodeSymbol(CVeskTreeNode* p, const char* s) override {
    return Fmt("Tree.Update(%d,%s)", Index(p), s), kResult;
  }
  int UpdateNodeSymbolByKey(const char* k, const char* s) override {
    return Fmt("Tree.UpdateByKey(%s,%s)", k, s), kResult;
  }

  static int Index(const CVeskTreeNode* p) {
    for (int i = 0; i < 4; ++i)
      if (p == Node(i)) return i;
    return -1;
  }
  int enabled = 0;
  CString focus;
};

class CListsDouble : public IVeskSelfSelectRepository {
 public:
  ~CListsDouble() override { Fmt("~Lists"); }
  int Start() override { return Fmt("Lists.Start"), 1; }
  int Stop() override { return Fmt("Lists.Stop"), 1; }
  int RegisterWindow(HWND w) override {
    if (std::find(windows.begin(), windows.end(), w) != windows.end()) return 0;
    windows.push_back(w);
    return 1;
  }
  int UnregisterWindow(HWND w) override { return Fmt("Lists.Unregister(%p)", (void*)w), kResult; }
  void UpdateNotify() override { Fmt("Lists.UpdateNotify"); }
  int GetGroupList(std::vector<CString>& out) override {
    Fmt("Lists.GroupList");
    out = {"Tech", "Banks"};
    return 0;  // the export answers 1 whatever the service says
  }
  int SetGroupFocus(const char* g, int f) override { return Fmt("Lists.SetFocus(%s,%d)", g, f), kResult; }
  int GetGroupFocus(CString& g, int& f) override {
    g = "Banks";
    f = 3;
    return Fmt("Lists.GetFocus"), kResult;
  }
  void ClearAll() override { Fmt("Lists.ClearAll"); }
  void ClearGroup(const char* g) override { Fmt("Lists.ClearGroup(%s)", g); }
  int GetCommodityList(const char* g, std::vector<uint32_t>& out) override {
    Fmt("Lists.Ids(%s)", g);
    if (std::string(g) != "Tech") return 0;
    out = {21, 22, 23};
    return 1;
  }
  int InsertGroup(const char* g, const std::vector<uint32_t>* ids, int no) override {
    return Fmt("Lists.InsertGroup(%s,%zu,%d)", g, ids ? ids->size() : 0, no), kResult;
  }
  int DeleteGroup(const char* g, int no) override { return Fmt("Lists.DeleteGroup(%s,%d)", g, no), kResult; }
  int RenameGroup(const char* g, const char* n) override { return Fmt("Lists.Rename(%s,%s)", g, n), kResult; }
  int InsertCommodity(const char* g, uint32_t ref, uint32_t id) override {
    return Fmt("Lists.Insert(%s,%u,%u)", g, ref, id), kResult;
  }
  int AppendCommodityByIndex(uint32_t i, uint32_t id) override { return Fmt("Lists.AppendAt(%u,%u)", i, id), kResult; }
  int AppendCommodity(const char* g, uint32_t id) override { return Fmt("Lists.Append(%s,%u)", g, id), kResult; }
  int DeleteCommodity(const char* g, uint32_t id) override { return Fmt("Lists.Delete(%s,%u)", g, id), kResult; }
  int InsertCommodities(const char* g, uint32_t ref, const std::vector<uint32_t>& ids) override {
    return Fmt("Lists.InsertN(%s,%u,%zu)", g, ref, ids.size()), kResult;
  }
  int AppendCommodities(const char* g, const std::vector<uint32_t>& ids, int no) override {
    return Fmt("Lists.AppendN(%s,%zu,%d)", g, ids.size(), no), kResult;
  }
  int DeleteCommodities(const char* g, const std::vector<uint32_t>& ids) override {
    return Fmt("Lists.DeleteN(%s,%zu)", g, ids.size()), kResult;
  }
  uint32_t GetPrevCommodityID(const char* g, uint32_t id) override { return Fmt("Lists.Prev(%s,%u)", g, id), 0x101; }
  uint32_t GetNextCommodityID(const char* g, uint32_t id) override { return Fmt("Lists.Next(%s,%u)", g, id), 0x102; }
  int Import(int f) override { return Fmt("Lists.Import(%d)", f), importResult; }
  int Export() override { return Fmt("Lists.Export"), exportResult; }
  int Save() override { return Fmt("Lists.Save"), kResult; }
  void GetGroupNameByIndex(int i, CString& out) override {
    Fmt("Lists.NameAt(%d)", i);
    out = i == 1 ? "Banks" : "";
  }
  std::vector<HWND> windows;
  int importResult = 1;
  int exportResult = kResult;
};

class CRankingDouble : public ICommodityRanking {
 public:
  ~CRankingDouble() override { Fmt("~Ranking"); }
  int Initialize() override { return Fmt("Ranking.Initialize"), 1; }
  int Finalize() override { return Fmt("Ranking.Finalize"), 1; }
  void SetMaxCount(int n) override { Fmt("Ranking.MaxCount(%d)", n); }
  int Start() override { return Fmt("Ranking.Start"), 1; }
  int Stop() override { return Fmt("Ranking.Stop"), 1; }
  int Register(int m, int k, HWND w, UINT msg) override {
    return Fmt("Ranking.Register(%d,%d,%p,%u)", m, k, (void*)w, msg), kResult;
  }
  int Unregister(int m, int k, HWND w, UINT msg) override {
    return Fmt("Ranking.Unregister(%d,%d,%p,%u)", m, k, (void*)w, msg), kResult;
  }
};

class CCDPDouble : public ICommodityCDP {
 public:
  ~CCDPDouble() override { Fmt("~CDP"); }
  int Initialize() override { return Fmt("CDP.Initialize"), 1; }
  int Finalize() override { return Fmt("CDP.Finalize"), 1; }
  int Start() override { return Fmt("CDP.Start"), 1; }
  int Stop() override { return Fmt("CDP.Stop"), 1; }
  void CleanCDPCatchData() override { Fmt("CDP.Clean"); }
  int Register(uint32_t id, HWND w, UINT msg) override { return Fmt("CDP.Register(%u,%p,%u)", id, (void*)w, msg), kResult; }
  int Unregister(uint32_t id, HWND w, UINT msg) override {
    return Fmt("CDP.Unregister(%u,%p,%u)", id, (void*)w, msg), kResult;
  }
};

// A CDP service whose start fails.
class CFailingCDPDouble : public CCDPDouble {
 public:
  int Start() override { return Fmt("CDP.Start failed"), 0; }
};

class ServiceExportsTest : public MDLibFixture {
 protected:
  void Install() {
    search = new CSearchDouble;
    tree = new CTreeDouble;
    lists = new CListsDouble;
    ranking = new CRankingDouble;
    cdp = new CCDPDouble;
    const SVeskDataServices services{
        .pSearch = search, .pTree = tree, .pRanking = ranking, .pCDP = cdp, .pSelfSelect = lists};
    ASSERT_EQ(CVeskDataHolder::Instance()->InstallServices(services), 1);
    g_calls.clear();
  }
  void TearDown() override {
    MDLibFixture::TearDown();
    g_calls.clear();
  }
  CSearchDouble* search = nullptr;
  CTreeDouble* tree = nullptr;
  CListsDouble* lists = nullptr;
  CRankingDouble* ranking = nullptr;
  CCDPDouble* cdp = nullptr;
};

// One export, the service call it must make with these arguments, and its result over the doubles.
struct SForward {
  const char* name;
  std::function<int64_t()> call;
  const char* expectedCall;
  int64_t expected;
  int64_t expectedWithoutService;
};

int64_t P(const void* p) { return reinterpret_cast<int64_t>(p); }
constexpr int64_t kNoServiceValue = 0xFFFFFFFFll;

std::vector<SForward> Forwards() {
  static std::vector<uint32_t> ids{1, 2, 3};
  static std::vector<uint32_t> vec{4, 5};
  return {
      {"RegisterSearch", [] { return RegisterSearch(kWnd); }, "Search.Register(0x40)", kResult, 0},
      {"UnRegisterSearch", [] { return UnRegisterSearch(kWnd); }, "Search.Unregister(0x40)", kResult, 0},
      {"SetCanSearchMarketType", [] { return SetCanSearchMarketType({3, 1}); }, "Search.Markets(1;3;)", kResult, 0},
      {"SetInputMarketType", [] { return SetInputMarketType(9); }, "Search.SetInput(9)", kResult, 0},
      {"GetMatchedPhone",
       [] {
         CString out;
         return GetMatchedPhone("台積電", out) == kResult && out == "TSMC" ? 1 : 0;
       },
       "Search.Phone(台積電)", 1, 0},
      {"UnRegisterSelfSelect", [] { return UnRegisterSelfSelect(kWnd); }, "Tree.Unregister(0x40)", kResult, 0},
      {"RegisterSelfSelect", [] { return RegisterSelfSelect(kWnd); }, "Tree.Register(0x40)", kResult, 0},
      {"InsertNodeByNode", [] { return P(InsertNodeByNode(nullptr, "A", 1)); }, "Tree.InsertNode(-1,A,1)",
       P(Node(2)), 0},
      {"InsertNodeByKey", [] { return P(InsertNodeByKey("/A/", "B", 0)); }, "Tree.InsertNodeByKey(/A/,B,0)",
       P(Node(3)), 0},
      {"InsertLeafByNode", [] { return InsertLeafByNode(Node(1), "2330", 1); }, "Tree.InsertLeaf(1,2330,1)", kResult, 0},
      {"InsertLeafByKey", [] { return InsertLeafByKey("/A/", "2330", 0); }, "Tree.InsertLeafByKey(/A/,2330,0)",
       kResult, 0},
      {"InsertLeafCommodityIdByNode", [] { return InsertLeafCommodityIdByNode(Node(1), 77, 1); },
       "Tree.InsertId(1,77,1)", kResult, 0},
      {"InsertLeafCommodityIDByKey", [] { return InsertLeafCommodityIDByKey("/A/", 77, 0); },
       "Tree.InsertIdByKey(/A/,77,0)", kResult, 0},
      {"InsertLeafCommodityIDWithIndexByKey", [] { return InsertLeafCommodityIDWithIndexByKey("/A/", 77, 2, 1); },
       "Tree.InsertIdAt(/A/,77,2,1)", kResult, 0},
      {"RemoveNodeByNode", [] { return RemoveNodeByNode(Node(1), 1); }, "Tree.RemoveNode(1,1)", kResult, 0},
      {"RemoveNodeByKey", [] { return RemoveNodeByKey("/A/", 0); }, "Tree.RemoveNodeByKey(/A/,0)", kResult, 0},
      {"RemoveLeavesByNode", [] { return RemoveLeavesByNode(Node(1), "2330", 0); }, "Tree.RemoveLeaves(1,2330,0)",
       kResult, 0},
      {"RemoveLeavesByKey", [] { return RemoveLeavesByKey("/A/", "2330", 1); }, "Tree.RemoveLeavesByKey(/A/,2330,1)",
       kResult, 0},
      {"RemoveLeavesCommodityIDByNode", [] { return RemoveLeavesCommodityIDByNode(Node(1), 8, 1); },
       "Tree.RemoveId(1,8,1)", kResult, 0},
      {"RemoveLeavesCommodityIDByKey", [] { return RemoveLeavesCommodityIDByKey("/A/", 8, 0); },
       "Tree.RemoveIdByKey(/A/,8,0)", kResult, 0},
      {"RemoveAllLeavesByNode", [] { return RemoveAllLeavesByNode(Node(1), 1); }, "Tree.RemoveAll(1,1)", kResult, 0},
      {"RemoveAllLeavesByKey", [] { return RemoveAllLeavesByKey("/A/"); }, "Tree.RemoveAllByKey(/A/)", kResult, 0},
      {"ReplaceNodeLeavesByNode", [] { return ReplaceNodeLeavesByNode(Node(1), ids, 1); }, "Tree.Replace(1,3,1)",
       kResult, 0},
      {"ReplaceNodeLeavesByKey", [] { return ReplaceNodeLeavesByKey("/A/", ids); }, "Tree.ReplaceByKey(/A/,3)",
       kResult, 0},
      {"GetLeavesByKey",
       [] {
         std::vector<uint32_t> out;
         return GetLeavesByKey("/A/", out);
       },
       "Tree.GetLeavesByKey(/A/,0)", kResult, 0},
      {"GetAllLeavesByKey",
       [] {
         std::vector<STreeLeafData> out;
         return GetAllLeavesByKey("/A/", out);
       },
       "Tree.GetAllLeavesByKey(/A/,0)", kResult, 0},
      {"UpdateNodeSymbolByNode", [] { return UpdateNodeSymbolByNode(Node(1), "X"); }, "Tree.Update(1,X)", kResult, 0},
      {"UpdateNodeSymbolByKey", [] { return UpdateNodeSymbolByKey("/A/", "X"); }, "Tree.UpdateByKey(/A/,X)", kResult,
       0},
      {"UnregisterSimpleSel", [] { return UnregisterSimpleSel(kWnd); }, "Lists.Unregister(0x40)", kResult, 0},
      {"SetSimpleSelGroupFocus", [] { return SetSimpleSelGroupFocus("Tech", 2); }, "Lists.SetFocus(Tech,2)", kResult,
       0},
      {"GetSimpleSelGroupFocus",
       [] {
         CString group;
         int focus = 0;
         return GetSimpleSelGroupFocus(group, focus) == kResult && group == "Banks" && focus == 3 ? 1 : 0;
       },
       "Lists.GetFocus", 1, 0},
      {"SimpleSelUpdateNotify", [] { return SimpleSelUpdateNotify(), int64_t{1}; }, "Lists.UpdateNotify", 1, 1},
      {"ClearAllSimpleSelGroup", [] { return ClearAllSimpleSelGroup(), int64_t{1}; }, "Lists.ClearAll", 1, 1},
      {"ClearDatabyGroupName", [] { return ClearDatabyGroupName("Tech"), int64_t{1}; }, "Lists.ClearGroup(Tech)", 1,
       1},
      {"QuerySimpleSelCommodityListCount", [] { return QuerySimpleSelCommodityListCount("Tech"); }, "Lists.Ids(Tech)",
       3, 0},
      {"QuerySimpleSelCommodityListCount(unknown)", [] { return QuerySimpleSelCommodityListCount("None"); },
       "Lists.Ids(None)", 0, 0},
      {"GetSimpleSelCommodityList",
       [] {
         std::vector<uint32_t> out;
         return GetSimpleSelCommodityList("Tech", out) == 1 && out.size() == 3 ? 1 : 0;
       },
       "Lists.Ids(Tech)", 1, 0},
      {"InsertSimpleSelGroup", [] { return InsertSimpleSelGroup("New", &vec, 1); }, "Lists.InsertGroup(New,2,1)",
       kResult, 0},
      {"DeleteSimpleSelGroup", [] { return DeleteSimpleSelGroup("New", 0); }, "Lists.DeleteGroup(New,0)", kResult, 0},
      {"SimpleSelGroupReName", [] { return SimpleSelGroupReName("New", "Old"); }, "Lists.Rename(New,Old)", kResult, 0},
      {"InsertCommodityToSimpleSelGroup", [] { return InsertCommodityToSimpleSelGroup("Tech", 8, 9); },
       "Lists.Insert(Tech,8,9)", kResult, 0},
      {"AppendCommodityToSimpleSelGroup", [] { return AppendCommodityToSimpleSelGroup("Tech", 9); },
       "Lists.Append(Tech,9)", kResult, 0},
      {"AppendCommodityToSelfSelGroup", [] { return AppendCommodityToSelfSelGroup(1, 10); },
       "Lists.AppendAt(1,10)", kResult, 0},
      {"DeleteCommodityToSimpleSelGroup", [] { return DeleteCommodityToSimpleSelGroup("Tech", 9); },
       "Lists.Delete(Tech,9)", kResult, 0},
      {"InsertCommoditysToSimpleSelGroup", [] { return InsertCommoditysToSimpleSelGroup("Tech", 4, vec); },
       "Lists.InsertN(Tech,4,2)", kResult, 0},
      {"AppendCommoditysToSimpleSelGroup", [] { return AppendCommoditysToSimpleSelGroup("Tech", vec, 1); },
       "Lists.AppendN(Tech,2,1)", kResult, 0},
      {"DeleteCommoditysToSimpleSelGroup", [] { return DeleteCommoditysToSimpleSelGroup("Tech", vec); },
       "Lists.DeleteN(Tech,2)", kResult, 0},
      {"QuerySimpleSelPrevCommodityId", [] { return QuerySimpleSelPrevCommodityId("Tech", 22); }, "Lists.Prev(Tech,22)",
       0x101, kNoServiceValue},
      {"QuerySimpleSelNextCommodityId", [] { return QuerySimpleSelNextCommodityId("Tech", 22); }, "Lists.Next(Tech,22)",
       0x102, kNoServiceValue},
      {"ImportSimpleSelGroup", [] { return ImportSimpleSelGroup(0); }, "Lists.Import(0)", 1, 0},
      {"ExportSimpleSelGroup", [] { return ExportSimpleSelGroup(); }, "Lists.Export", kResult, 0},
      {"SaveSimpleSelToFile", [] { return SaveSimpleSelToFile(); }, "Lists.Save", kResult, 0},
      {"RegisterCommodityRanking", [] { return RegisterCommodityRanking(2, 5, kWnd, 0x7001); },
       "Ranking.Register(2,5,0x40,28673)", kResult, 0},
      {"UnregisterCommodityRanking", [] { return UnregisterCommodityRanking(2, 5, kWnd, 0x7001); },
       "Ranking.Unregister(2,5,0x40,28673)", kResult, 0},
      {"RegisterCommodityCDP", [] { return RegisterCommodityCDP(0x20001, kWnd, 0x7002); },
       "CDP.Register(131073,0x40,28674)", kResult, 0},
      {"UnregisterCommodityCDP", [] { return UnregisterCommodityCDP(0x20001, kWnd, 0x7002); },
       "CDP.Unregister(131073,0x40,28674)", kResult, 0},
  };
}

TEST_F(ServiceExportsTest, EachExportForwardsItsArgumentsAndReturnsTheServiceResult) {
  Install();
  for (const SForward& f : Forwards()) {
    g_calls.clear();
    EXPECT_EQ(f.call(), f.expected) << f.name;
    ASSERT_EQ(g_calls.size(), 1u) << f.name;
    EXPECT_EQ(g_calls[0], f.expectedCall) << f.name;
  }
}

// Without the services the exports give their "nothing" result and, like every export of this
// kind, leave the host's last error alone.
TEST_F(ServiceExportsTest, WithoutServicesExportsFailAndLeaveTheLastError) {
  ASSERT_EQ(CVeskDataHolder::Instance()->InstallServices(SVeskDataServices()), 1);
  SetMDLibLastError(static_cast<HRESULT>(0x80004005u), "earlier");
  for (const SForward& f : Forwards()) {
    EXPECT_EQ(f.call(), f.expectedWithoutService) << f.name;
    const char* text = nullptr;
    EXPECT_EQ(static_cast<uint32_t>(GetMDLibLastError(&text)), 0x80004005u) << f.name;
    EXPECT_STREQ(text, "earlier") << f.name;
  }
  int count = 5, type = 4;
  EXPECT_EQ(GetMatchedCommoditySymbol(kWnd, "23", &count, 0, 0, 0), nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(GetInputMarketType(&type), 0);
  EXPECT_EQ(type, 4);
  EXPECT_EQ(GetRootNode_(), nullptr);
  EXPECT_EQ(FindTreeNodeByKey_("/"), nullptr);
  EXPECT_EQ(SetFocusNode("/A/"), 0);
  EXPECT_EQ(GetFocusNode(), nullptr);
  EXPECT_EQ(RegisterSimpleSel(kWnd), 0);
  CString name = "stale";
  QueryGroupNameByIndex(0, name);
  EXPECT_EQ(name, "");
  std::vector<CString> groups;
  EXPECT_EQ(GetSimpleSelGroupList(groups), 0);
  _SCommodityGroupInfo info{4, 0, 0, 1};
  EXPECT_EQ(GetNextCommodityID(22, info, 25, -2), 0xFFFFFFFFu);
  EXPECT_EQ(GetPrevCommodityID(22, info, 25, -2), 0xFFFFFFFFu);
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(ServiceExportsTest, SearchMatchesAndInputMarketType) {
  Install();
  int count = 0;
  const uint32_t* matched = GetMatchedCommoditySymbol(kWnd, "23", &count, 1, 0, 1);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(matched[1], 0x20005u);
  EXPECT_EQ(g_calls.back(), "Search.Match(0x40,23,1,0,1)");
  int type = 0;
  EXPECT_EQ(GetInputMarketType(&type), 1);
  EXPECT_EQ(type, 12);
}

TEST_F(ServiceExportsTest, TreeKeysAndNodes) {
  Install();
  EXPECT_EQ(RegisterSelfSelect(nullptr), 0);
  EXPECT_TRUE(g_calls.empty());  // a null window never reaches the tree
  EXPECT_EQ(GetRootNode_(), Node(0));
  EXPECT_EQ(FindTreeNodeByKey_("/"), Node(0));
  EXPECT_EQ(FindTreeNodeByKey_("/A/"), Node(1));
  EXPECT_EQ(FindTreeNodeByKey_("/Z/"), nullptr);
  EXPECT_EQ(FindTreeNodeByKey_(nullptr), nullptr);
  CString key;
  MakeKey(Node(1), key);
  EXPECT_EQ(key, "/A/");
  EXPECT_EQ(RemoveAllLeavesByKey(nullptr), 0);
  EXPECT_EQ(ReplaceNodeLeavesByKey(nullptr, {}), 0);
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(ServiceExportsTest, LeavesByNodeEmptyTheCallersListFirst) {
  Install();
  std::vector<uint32_t> leaves{99, 98};
  EXPECT_EQ(GetLeavesByNode(nullptr, leaves), 0);
  EXPECT_TRUE(leaves.empty());
  leaves = {99};
  EXPECT_EQ(GetLeavesByNode(Node(1), leaves), kResult);
  EXPECT_EQ(g_calls.back(), "Tree.GetLeaves(1,0)");
  EXPECT_EQ(leaves, (std::vector<uint32_t>{5}));

  std::vector<STreeLeafData> all(1);
  all[0].strKey = "/old/";
  EXPECT_EQ(GetAllLeavesByNode(nullptr, all), 0);
  EXPECT_TRUE(all.empty());
  all.resize(2);
  EXPECT_EQ(GetAllLeavesByNode(Node(1), all), 3);  // the three nodes the double lists, the old ones gone
  EXPECT_EQ(all.front().strKey, "/A/");
  EXPECT_EQ(g_calls.back(), "Tree.GetAllLeaves(1,0,0)");
}

TEST_F(ServiceExportsTest, FocusNodeFollowsTheSwitch) {
  Install();
  tree->SetFocusNodeEnabled(0);
  EXPECT_EQ(SetFocusNode("/A/"), 1);
  EXPECT_EQ(GetFocusNode(), nullptr);
  tree->SetFocusNodeEnabled(1);
  EXPECT_EQ(SetFocusNode(nullptr), 0);
  EXPECT_EQ(SetFocusNode("/Z/"), 0);
  EXPECT_EQ(GetFocusNode(), nullptr);
  EXPECT_EQ(SetFocusNode("/A/"), 1);
  EXPECT_STREQ(GetFocusNode(), "/A/");
  tree->focus = "/gone/";  // the remembered node was removed since
  EXPECT_EQ(GetFocusNode(), nullptr);
}

TEST_F(ServiceExportsTest, FavouritesListsRegistrationAndGroupList) {
  Install();
  EXPECT_EQ(RegisterSimpleSel(nullptr), 0);
  EXPECT_EQ(RegisterSimpleSel(kWnd), 1);
  EXPECT_EQ(RegisterSimpleSel(kWnd), 0);
  std::vector<CString> groups;
  EXPECT_EQ(GetSimpleSelGroupList(groups), 1);
  EXPECT_EQ(groups, (std::vector<CString>{"Tech", "Banks"}));
  CString name = "stale";
  QueryGroupNameByIndex(1, name);
  EXPECT_EQ(name, "Banks");
  lists->importResult = 0;
  EXPECT_EQ(ImportSimpleSelGroup(0), 0);
}

// Only an import or export that succeeded is written to the library's log.
TEST_F(ServiceExportsTest, FavouritesImportAndExportLogTheirSuccessOnly) {
  Install();
  const std::string path = PathIn("lists.log");
  SetMDLibLogPath(path.c_str());
  EnableMDLibLog(1);
  for (int result : {0, 1}) {
    ASSERT_EQ(StartMDLibLog(), 1);
    lists->importResult = result;
    lists->exportResult = result;
    EXPECT_EQ(ImportSimpleSelGroup(0), result);
    EXPECT_EQ(ExportSimpleSelGroup(), result);
    StopMDLibLog();
    const std::string log = VeskTest::ReadFile(path);
    EXPECT_EQ(log.find("匯入自選股成功!") != std::string::npos, result == 1) << log;
    EXPECT_EQ(log.find("匯出自選股成功!") != std::string::npos, result == 1) << log;
  }
  EnableMDLibLog(0);
}

// Group kind 4 steps through the favourites list whose index the info carries.
TEST_F(ServiceExportsTest, FavouritesListStepping) {
  Install();
  _SCommodityGroupInfo info{4, 0, 0, 1};
  EXPECT_EQ(GetNextCommodityID(22, info, 25, -2), 0x102u);
  EXPECT_EQ(GetPrevCommodityID(22, info, 25, -2), 0x101u);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Lists.NameAt(1)", "Lists.Next(Banks,22)", "Lists.NameAt(1)",
                                                "Lists.Prev(Banks,22)"}));
}

TEST_F(ServiceExportsTest, HolderDrivesTheServicesWithTheLibrary) {
  Install();  // the library is started: installing starts them (checked below via stop and restart)
  StopMDLib();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Lists.Stop", "Ranking.Stop", "CDP.Stop", "Tree.Stop", "Search.Stop"}));
  g_calls.clear();
  ASSERT_EQ(StartMDLib(), 1);
  const int maxCount = CVeskDataHolder::Instance()->GetDataSetting()->GetCommodityRankingMaxCount();
  ASSERT_NE(maxCount, 0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Search.Start", "Tree.Start", "Ranking.MaxCount(" +
                                                                              std::to_string(maxCount) + ")",
                                                "Ranking.Start", "CDP.Start", "Lists.Start"}));
  g_calls.clear();
  StopMDLib();
  g_calls.clear();
  FinalizeMDLib();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"~Lists", "Ranking.Finalize", "~Ranking", "CDP.Finalize", "~CDP",
                                                "~Tree", "~Search"}));
}

TEST_F(ServiceExportsTest, InstallingIntoAStartedHolderStartsAndPassesTheFocusSwitch) {
  auto* freshTree = new CTreeDouble;
  auto* freshRanking = new CRankingDouble;
  SVeskDataServices services;
  services.pTree = freshTree;
  services.pRanking = freshRanking;
  g_calls.clear();
  ASSERT_EQ(CVeskDataHolder::Instance()->InstallServices(services), 1);
  const int enabled = CVeskDataHolder::Instance()->GetDataSetting()->GetEnableFavoriteFocusNode();
  ASSERT_GE(g_calls.size(), 4u);
  EXPECT_EQ(g_calls[0], "Tree.Enable(" + std::to_string(enabled) + ")");
  EXPECT_EQ(g_calls[1], "Ranking.Initialize");
  EXPECT_EQ(g_calls[2], "Tree.Start");
  EXPECT_EQ(CVeskDataHolder::Instance()->GetCommoditySearch(), nullptr);
}

}  // namespace

namespace {

// The library installs its own search at every initialisation; searches reach the commodities
// loaded then.
TEST_F(ServiceExportsTest, InitialisationInstallsTheSearchEachTime) {
  for (int round = 0; round < 2; ++round) {
    auto* installed = dynamic_cast<CVeskCommoditySearch*>(CVeskDataHolder::Instance()->GetCommoditySearch());
    ASSERT_NE(installed, nullptr) << round;
    EXPECT_TRUE(installed->IsStarted());
    auto* tree = dynamic_cast<CVeskTree*>(CVeskDataHolder::Instance()->GetTree());
    auto* lists = dynamic_cast<CVeskSelfSelectRepository*>(CVeskDataHolder::Instance()->GetSelfSelectRepository());
    ASSERT_NE(tree, nullptr) << round;
    ASSERT_NE(lists, nullptr) << round;
    EXPECT_TRUE(tree->IsStarted());
    EXPECT_TRUE(lists->IsStarted());
    EXPECT_EQ(RegisterSearch(kWnd), 1);
    int count = -1;
    EXPECT_NE(GetMatchedCommoditySymbol(kWnd, "NOSUCH", &count, 0, 0, 1), nullptr);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(VeskDataLib::StopMDLib(), 1);
    ASSERT_EQ(VeskDataLib::FinalizeMDLib(), 1);
    ASSERT_EQ(VeskDataLib::InitializeMDLib(), 1);
    ASSERT_EQ(VeskDataLib::StartMDLib(), 1);
  }
}

}  // namespace

namespace {

// A service that fails to start fails the library's start: every service started before it is
// stopped again and the last error is set.
TEST_F(ServiceExportsTest, AServiceThatFailsToStartFailsTheLibrary) {
  ASSERT_EQ(VeskDataLib::StopMDLib(), 1);
  SVeskDataServices services;
  services.pSearch = new CSearchDouble;
  services.pCDP = new CFailingCDPDouble;
  ASSERT_EQ(CVeskDataHolder::Instance()->InstallServices(services), 1);
  g_calls.clear();
  SetMDLibLastError(S_OK, nullptr);
  EXPECT_EQ(VeskDataLib::StartMDLib(), 0);
  EXPECT_LT(GetMDLibLastError(nullptr), 0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Search.Start", "CDP.Start failed", "CDP.Stop", "Search.Stop"}));
  EXPECT_FALSE(CVeskDataHolder::Instance()->IsStarted());
  // Installed into a started holder, the failure is the install's.
  CVeskDataHolder::Instance()->InstallServices(SVeskDataServices());
  ASSERT_EQ(VeskDataLib::StartMDLib(), 1);
  SVeskDataServices failing;
  failing.pCDP = new CFailingCDPDouble;
  EXPECT_EQ(CVeskDataHolder::Instance()->InstallServices(failing), 0);
  EXPECT_EQ(CVeskDataHolder::Instance()->GetCommodityCDP(), nullptr);
}

}  // namespace
