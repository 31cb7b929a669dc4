#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "PSC/PSCCommodityProfileReader.h"
#include "PSC/PSCCommodityProfileWriter.h"
#include "PSC/PSCFetchCommodityProfile.h"
#include "PSC/PSCProfileHttp.h"
#include "PSC/PSCProfileRecords.h"
#include "PSCProfileTestSupport.h"
#include "VeskDataInterface.h"
#include "VeskDataLibLog.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"

namespace {

using PSC::CPSCFetchCommodityProfile;
using PSCProfileTest::QueryWithPython;

std::vector<uint16_t> AllMarkets() {
  return std::vector<uint16_t>(PSC::kProfileMarketList, PSC::kProfileMarketList + PSC::kProfileMarketCount);
}

void WriteGzipWithPython(const std::string& path, const std::string& text) {
  ASSERT_EQ(VeskTest::RunTool({"python3", "-c",
                               "import gzip,sys\nopen(sys.argv[1],'wb').write(gzip.compress(sys.stdin.buffer.read()))",
                               path},
                              nullptr, text),
            0);
}

class PSCProfileDownload : public VeskTest::TempDirTest {
 protected:
  void SetUp() override {
    VeskTest::TempDirTest::SetUp();
    dbPath = PathIn("Commodity.sdb");
    ASSERT_TRUE(PSCProfileTest::GenerateMarket("files", PathIn("www")));
    VeskTest::WriteFile(dbPath, "");
    Platform::ClearMessageBoxLog();
    VeskConfig::CGlobalSetting::Instance().SetExitAP(FALSE);
  }
  void TearDown() override {
    Platform::SetMessageBoxHandler(nullptr);
    VeskTest::TempDirTest::TearDown();
  }
  bool Start(const std::vector<std::string>& faults = {}) {
    return PSCProfileTest::StartProfilePeer(server, PathIn("www"), PathIn("port"), PathIn("requests.log"), faults);
  }
  std::string Requests() { return VeskTest::ReadFile(PathIn("requests.log")); }

  // The start-up driver's order of calls.
  BOOL RunStartup(CPSCFetchCommodityProfile& fetch, CString& error, BOOL& changed) {
    if (!fetch.CheckDbSignature(TRUE)) return FALSE;
    fetch.SyncPSCDataProfile();
    fetch.PSCProfileUpdateOnlyDate(AllMarkets());
    std::vector<uint16_t> changedMarkets;
    for (uint16_t market : AllMarkets()) {
      if (fetch.IsMarketChanged(market)) changedMarkets.push_back(market);
    }
    return fetch.PSCProfileUpdate(error, changedMarkets, changed);
  }

  // One fetch of the market 32 file into the database, and how long it took.
  struct SMarketFetch {
    BOOL stored = FALSE;
    DWORD lastError = 0, status = 0;
    std::chrono::steady_clock::duration spent{};
  };
  void FetchMarket32(CPSCFetchCommodityProfile& fetch, SMarketFetch& fetched) {
    PSC::CPSCCommodityProfileWriter writer;
    ASSERT_TRUE(writer.Open(dbPath.c_str()));
    const auto start = std::chrono::steady_clock::now();
    fetched.stored = fetch.ProcessCommodityIdCSV(32, writer, fetched.lastError, fetched.status);
    fetched.spent = std::chrono::steady_clock::now() - start;
    writer.Close();
  }

  std::string dbPath;
  LocalPythonServer server;
};

TEST_F(PSCProfileDownload, StartupStoresChangedMarketsAndSkipsUnchangedOnes) {
  ASSERT_TRUE(Start());
  CPSCFetchCommodityProfile fetch(dbPath.c_str());
  CString error;
  BOOL changed = FALSE;
  ASSERT_TRUE(RunStartup(fetch, error, changed)) << error.GetString();
  EXPECT_TRUE(changed);
  EXPECT_TRUE(Platform::MessageBoxLog().empty());
  // The option markets never cause a request; the others with a file are fetched once.
  const std::string requests = Requests();
  EXPECT_EQ(requests.find("marketId46"), std::string::npos);
  EXPECT_EQ(requests.find("marketId56"), std::string::npos);
  EXPECT_NE(requests.find("/marketId32.gz\tno-cache"), std::string::npos);

  EXPECT_EQ(QueryWithPython(dbPath, "SELECT COUNT(*) FROM CommodityProfile_TSE"), "16\n");
  EXPECT_EQ(QueryWithPython(dbPath, "SELECT Symbol, Currency FROM CommodityProfile_TSE_ODD ORDER BY OrderNo LIMIT 1"),
            "U1101|\n");
  EXPECT_EQ(QueryWithPython(dbPath,
                            "SELECT Date, OpenTime, CloseTime, ExtTime, length(Signature) FROM MarketProfile "
                            "WHERE Market='TSE'"),
            "20240305|90000|133000|0|32\n");
  EXPECT_EQ(QueryWithPython(dbPath, "SELECT Date, OpenTime, Signature FROM MarketProfile WHERE Market='TFO'"),
            "20240305|90000|\n");
  CString signature;
  ASSERT_TRUE(fetch.GetMarketSignature(32, signature));
  EXPECT_EQ(QueryWithPython(dbPath, "SELECT Signature FROM MarketProfile WHERE Market='TSE'"),
            std::string(signature.GetString()) + "\n");

  // A second start finds every stored signature equal: nothing but marketInfo.gz is fetched.
  VeskTest::WriteFile(PathIn("requests.log"), "");
  CPSCFetchCommodityProfile again(dbPath.c_str());
  changed = FALSE;
  ASSERT_TRUE(RunStartup(again, error, changed));
  EXPECT_FALSE(again.IsMarketChanged(32));
  EXPECT_FALSE(again.IsMarketChanged(40));
  EXPECT_EQ(Requests(), "/marketInfo.gz\tno-cache\tno-cache\n");
}

// The two foreign markets whose signature the server renews without new commodities: with the
// flag a difference there counts as unchanged; the other markets are compared as always.
TEST_F(PSCProfileDownload, SpecialMarketsIgnoreTheirSignatureWhenAsked) {
  WriteGzipWithPython(PathIn("www/marketInfo.gz"),
                      "32,AAA,20240305,900,1330,0\n39,BBB,20240305,0,2359,0\n48,CCC,20240305,0,2359,0\n");
  ASSERT_TRUE(Start());
  for (BOOL ignore : {FALSE, TRUE}) {
    CPSCFetchCommodityProfile fetch(dbPath.c_str());
    fetch.SetIgnoreSpecialMarketMD5(ignore);
    ASSERT_TRUE(fetch.CheckDbSignature(TRUE));
    ASSERT_TRUE(fetch.SyncPSCDataProfile());
    EXPECT_TRUE(fetch.IsMarketChanged(32)) << ignore;
    EXPECT_EQ(fetch.IsMarketChanged(39), !ignore) << ignore;
    EXPECT_EQ(fetch.IsMarketChanged(48), !ignore) << ignore;
  }
}

TEST_F(PSCProfileDownload, MarketInfoLinesAndEntries) {
  WriteGzipWithPython(PathIn("www/marketInfo.gz"),
                      "32,ABC,20240305,900,1330,0\n"
                      "no comma here\n"
                      "\n"
                      "33,DEF,20240306,845,1345,7\r\n"
                      "32,SECOND,1,1,1,1\n"
                      "40,GHI,20240307,845\n");
  ASSERT_TRUE(Start());
  CPSCFetchCommodityProfile fetch(dbPath.c_str());
  ASSERT_TRUE(fetch.ProcessDownloadMarketProfile());
  struct {
    uint16_t market;
    BOOL ok;
    const char* signature;
    LONG date, open, close, ext;
  } cases[] = {
      {32, TRUE, "ABC", 20240305, 90000, 133000, 0},  // the first line of a market wins
      {33, TRUE, "DEF", 20240306, 84500, 134500, 7},  // the CR is no digit
      {40, FALSE, "GHI", 20240307, 84500, 0, 0},      // no close or further time
      {44, FALSE, "", 0, 0, 0, 0},                    // no line at all
  };
  for (const auto& c : cases) {
    CString signature;
    LONG date = 0, open = 0, close = 0, ext = 0;
    EXPECT_EQ(fetch.GetMarketProfileInfo(c.market, signature, date, open, close, ext), c.ok) << c.market;
    if (c.ok) {
      EXPECT_STREQ(signature, c.signature);
      EXPECT_EQ(date, c.date);
      EXPECT_EQ(open, c.open);
      EXPECT_EQ(close, c.close);
      EXPECT_EQ(ext, c.ext);
    }
  }
  EXPECT_EQ(fetch.GetMarketInfoMap().size(), 3u);
}

TEST_F(PSCProfileDownload, MissingMarketGoesOnAndServerErrorRemovesTheDatabase) {
  ASSERT_TRUE(Start({"/marketId55.gz=404", "/marketId32.gz=500"}));
  std::vector<Platform::MessageBoxRecord> boxes;
  Platform::SetMessageBoxHandler([&](const Platform::MessageBoxRecord& box) {
    boxes.push_back(box);
    return IDOK;
  });
  CPSCFetchCommodityProfile fetch(dbPath.c_str());
  ASSERT_TRUE(fetch.CheckDbSignature(TRUE));
  ASSERT_TRUE(fetch.SyncPSCDataProfile());
  CString error;
  BOOL changed = FALSE;
  // 55 first: its 404 is logged and the run goes on to 33, then 32 fails for good.
  EXPECT_FALSE(fetch.PSCProfileUpdate(error, {55, 33, 32, 40}, changed));
  EXPECT_STREQ(error, "儲存TW集中市場商品基本資料失敗");
  EXPECT_TRUE(changed);
  EXPECT_FALSE(PathFileExists(dbPath.c_str()));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.Find("[StatusCode: 500]"), -1);
  EXPECT_TRUE(VeskConfig::CGlobalSetting::Instance().IsExitAPState());
  EXPECT_EQ(Requests().find("marketId40"), std::string::npos);
}

TEST_F(PSCProfileDownload, BrokenBodiesFailTheMarketAndKeepTheStoredOne) {
  ASSERT_TRUE(Start({"/marketId33.gz=garbage", "/marketId40.gz=long-length", "/marketId31.gz=short-length"}));
  Platform::SetMessageBoxHandler([](const Platform::MessageBoxRecord&) { return IDNO; });
  CPSCFetchCommodityProfile fetch(dbPath.c_str());
  ASSERT_TRUE(fetch.CheckDbSignature(TRUE));
  fetch.SyncPSCDataProfile();
  struct {
    uint16_t market;
    DWORD status;
  } cases[] = {{33, 200}, {40, 200}, {31, 200}};
  for (const auto& c : cases) {
    PSC::CPSCCommodityProfileWriter writer;
    ASSERT_TRUE(writer.Open(dbPath.c_str()));
    DWORD lastError = 0, status = 0;
    EXPECT_FALSE(fetch.ProcessCommodityIdCSV(c.market, writer, lastError, status)) << c.market;
    EXPECT_EQ(status, c.status) << c.market;
    EXPECT_EQ(writer.GetHeldToken(), 0u) << "no transaction is left open";
    writer.Close();
  }
  EXPECT_EQ(QueryWithPython(dbPath, "SELECT COUNT(*) FROM CommodityProfile_OTC"), "0\n");

  // A 200 whose file cannot be stored: the database goes and the user is told.
  CString error;
  BOOL changed = FALSE;
  EXPECT_FALSE(fetch.PSCProfileUpdate(error, {33}, changed));
  EXPECT_STREQ(error, "儲存TW店頭市場商品基本資料失敗");
  ASSERT_EQ(Platform::MessageBoxLog().size(), 1u);
  EXPECT_NE(Platform::MessageBoxLog()[0].text.Find("主機( 127.0.0.1 )"), -1);
}

TEST_F(PSCProfileDownload, ProgressCancelAndNoConnection) {
  ASSERT_TRUE(Start());
  CPSCFetchCommodityProfile fetch(dbPath.c_str());
  ASSERT_TRUE(fetch.CheckDbSignature(TRUE));
  fetch.SyncPSCDataProfile();
  VeskDataLib::SetExecutingProgressCallback([](int, const char*) { return 0; }, 0);
  CString error;
  BOOL changed = FALSE;
  EXPECT_FALSE(fetch.PSCProfileUpdate(error, {32}, changed));
  VeskDataLib::SetExecutingProgressCallback(nullptr, 0);
  EXPECT_STREQ(error, "主動取消");
  EXPECT_EQ(Requests().find("marketId32"), std::string::npos);

  // No server: the market fails with the number of a refused connection, no box is shown; each
  // of the three retries is said on the download line first.
  VeskConfig::CGlobalSettingTestLoader::SetPSCServerPort(1);
  static std::vector<std::string>* retryLines = nullptr;
  std::vector<std::string> lines;
  retryLines = &lines;
  VeskDataLib::SetDownloadProgressCallback(
      [](int, const char* text) {
        if (std::strstr(text, "重試")) retryLines->push_back(text);
        return 1;
      },
      0);
  SMarketFetch fetched;
  ASSERT_NO_FATAL_FAILURE(FetchMarket32(fetch, fetched));
  VeskDataLib::SetDownloadProgressCallback(nullptr, 0);
  retryLines = nullptr;
  EXPECT_FALSE(fetched.stored);
  EXPECT_EQ(fetched.lastError, 12029u);
  EXPECT_EQ(fetched.status, 0u);
  ASSERT_EQ(lines.size(), 3u) << testing::PrintToString(lines);
  for (int retry = 1; retry <= 3; ++retry) {
    const std::string& line = lines[static_cast<size_t>(retry - 1)];
    EXPECT_EQ(line.rfind("下載 marketId32.gz 連線失敗(", 0), 0u) << line;
    EXPECT_NE(line.find("), 第 " + std::to_string(retry) + " 次重試"), std::string::npos) << line;
  }
}

// A server that drips the body holds no start for long: the download is given up once it falls
// under the least rate, and its line (the file, the bytes so far, the failure) reaches the
// start-up's download line and the log.
std::vector<std::string>* g_downloadLines = nullptr;

TEST_F(PSCProfileDownload, ADrippingServerIsGivenUpAtTheLeastRateAndEachStepIsShownAndLogged) {
  ASSERT_TRUE(Start({"/marketId32.gz=drip"}));
  VeskDataLib::SetMDLibLogPath(PathIn("MDLib.log").c_str());
  VeskDataLib::EnableMDLibLog(1);
  VeskDataLib::StartMDLibLog();
  std::vector<std::string> lines;
  g_downloadLines = &lines;
  VeskDataLib::SetDownloadProgressCallback(
      [](int, const char* text) {
        g_downloadLines->push_back(text);
        return 1;
      },
      0);
  CPSCFetchCommodityProfile fetch(dbPath.c_str());
  ASSERT_TRUE(fetch.CheckDbSignature(TRUE));
  fetch.SyncPSCDataProfile();
  ASSERT_FALSE(lines.empty());
  // A whole file's last line: all of it in.
  const std::string info = std::to_string(std::filesystem::file_size(PathIn("www/marketInfo.gz")));
  EXPECT_EQ(lines.back(), "下載 marketInfo.gz 已接收 " + info + " / " + info + " 位元組");
  lines.clear();
  SMarketFetch fetched;
  ASSERT_NO_FATAL_FAILURE(FetchMarket32(fetch, fetched));
  EXPECT_FALSE(fetched.stored);
  VeskDataLib::SetDownloadProgressCallback(nullptr, 0);
  g_downloadLines = nullptr;
  VeskDataLib::StopMDLibLog();
  VeskDataLib::EnableMDLibLog(0);

  const uint64_t size = std::filesystem::file_size(PathIn("www/marketId32.gz"));
  ASSERT_GT(size, 200u) << "the drip (two bytes a second) must outlast the bound by far";
  EXPECT_LT(fetched.spent, std::chrono::seconds(static_cast<long>(PSC::kProfileRateGraceSeconds) + 10));
  EXPECT_EQ(fetched.lastError, PSC::kProfileTooSlowError);
  EXPECT_EQ(fetched.status, 200u);
  ASSERT_GE(lines.size(), 3u) << testing::PrintToString(lines);
  EXPECT_EQ(lines.front(), "下載 marketId32.gz");
  const std::string total = " / " + std::to_string(size) + " 位元組";
  bool grew = false;
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    EXPECT_EQ(lines[i].rfind("下載 marketId32.gz 已接收 ", 0), 0u) << lines[i];
    if (lines[i].find(total) != std::string::npos && lines[i].find("已接收 0 /") == std::string::npos) grew = true;
  }
  EXPECT_TRUE(grew) << testing::PrintToString(lines);
  EXPECT_EQ(lines.back().rfind("下載 marketId32.gz 失敗: 傳輸過慢", 0), 0u) << lines.back();
  EXPECT_NE(lines.back().find("位元組)"), std::string::npos) << lines.back();
  const std::string log = VeskTest::ReadFile(PathIn("MDLib.log"));
  EXPECT_NE(log.find("marketId32.gz failed after"), std::string::npos) << log;
  EXPECT_NE(log.find("下載 marketId32.gz 失敗: 傳輸過慢"), std::string::npos);
}

// A server that takes longer than the least rate's grace to begin its answer, then sends it
// whole at once, is no slow one: the file loads.
TEST_F(PSCProfileDownload, AServerSilentBeforeItsAnswerThenQuickGivesTheWholeFile) {
  ASSERT_TRUE(Start({"/marketId32.gz=late"}));
  CPSCFetchCommodityProfile fetch(dbPath.c_str());
  ASSERT_TRUE(fetch.CheckDbSignature(TRUE));
  fetch.SyncPSCDataProfile();
  SMarketFetch fetched;
  ASSERT_NO_FATAL_FAILURE(FetchMarket32(fetch, fetched));
  EXPECT_TRUE(fetched.stored);
  EXPECT_EQ(fetched.status, 200u);
  EXPECT_EQ(fetched.lastError, 0u);
  EXPECT_GE(fetched.spent, std::chrono::seconds(12)) << "the peer must have kept silent past the grace";
}

// A market file cut short on the server (a whole gzip of a sixth of its lines) no longer matches
// the market list's MD5: it is fetched once more and stored only whole; cut short again, the
// market is not stored at all and the download line says why.
std::vector<std::string>* g_checkLines = nullptr;

TEST_F(PSCProfileDownload, AMarketFileThatDoesNotMatchTheListIsFetchedAgainAndNeverStoredCut) {
  for (const char* fault : {"truncated-once", "truncated"}) {
    SCOPED_TRACE(fault);
    VeskTest::WriteFile(PathIn("requests.log"), "");
    VeskTest::WriteFile(dbPath, "");
    LocalPythonServer peer;
    ASSERT_TRUE(PSCProfileTest::StartProfilePeer(peer, PathIn("www"), PathIn(std::string("port-") + fault),
                                                 PathIn("requests.log"), {std::string("/marketId32.gz=") + fault}));
    std::vector<std::string> lines;
    g_checkLines = &lines;
    VeskDataLib::SetDownloadProgressCallback(
        [](int, const char* text) {
          if (std::strstr(text, "市場清單")) g_checkLines->push_back(text);
          return 1;
        },
        0);
    CPSCFetchCommodityProfile fetch(dbPath.c_str());
    ASSERT_TRUE(fetch.CheckDbSignature(TRUE));
    fetch.SyncPSCDataProfile();
    SMarketFetch run;
    ASSERT_NO_FATAL_FAILURE(FetchMarket32(fetch, run));
    VeskDataLib::SetDownloadProgressCallback(nullptr, 0);
    g_checkLines = nullptr;
    const std::string requests = Requests();
    size_t fetched = 0;
    for (size_t at = requests.find("/marketId32.gz\t"); at != std::string::npos;
         at = requests.find("/marketId32.gz\t", at + 1))
      ++fetched;
    EXPECT_EQ(fetched, 2u) << requests;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("下載 marketId32.gz 與市場清單不符(MD5 ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(", 重新下載"), std::string::npos) << lines[0];
    if (std::string(fault) == "truncated-once") {
      EXPECT_TRUE(run.stored);
      EXPECT_EQ(lines.size(), 1u);
      EXPECT_EQ(QueryWithPython(dbPath, "SELECT COUNT(*) FROM CommodityProfile_TSE"), "16\n");
    } else {
      EXPECT_FALSE(run.stored);
      EXPECT_EQ(run.status, 200u);
      ASSERT_EQ(lines.size(), 2u);
      EXPECT_NE(lines[1].find(", 未更新此市場"), std::string::npos) << lines[1];
      EXPECT_EQ(QueryWithPython(dbPath, "SELECT COUNT(*) FROM CommodityProfile_TSE"), "0\n");
    }
  }
}

// The server's own market file cut mid-record, whole as a gzip and with the list's MD5 fixed to
// match it: the records before the cut are stored, and the start's download line and the log
// name the file, how many records could not be read and where the first of them stood.
std::vector<std::string>* g_cutLines = nullptr;

TEST_F(PSCProfileDownload, AMarketFileCutMidRecordSaysWhatCouldNotBeRead) {
  const std::string cutter =
      "import gzip,hashlib,sys\n"
      "root=sys.argv[1]\n"
      "lines=gzip.decompress(open(root+'/marketId32.gz','rb').read()).split(b'\\n')\n"
      "cut=lines[10].split(b',')\n"
      "text=b'\\n'.join(lines[:10])+b'\\n'+b','.join(cut[:6])+b',1'\n"
      "body=gzip.compress(text,mtime=0)\n"
      "open(root+'/marketId32.gz','wb').write(body)\n"
      "info=gzip.decompress(open(root+'/marketInfo.gz','rb').read()).split(b'\\n')\n"
      "md5=hashlib.md5(body).hexdigest().upper().encode()\n"
      "info=[l.split(b',')[0]+b','+md5+b','+b','.join(l.split(b',')[2:]) if l.startswith(b'32,') else l for l in info]\n"
      "open(root+'/marketInfo.gz','wb').write(gzip.compress(b'\\n'.join(info),mtime=0))\n"
      "print(cut[3].decode())\n";
  std::string cutSymbol;
  ASSERT_EQ(VeskTest::RunTool({"python3", "-c", cutter, PathIn("www")}, &cutSymbol), 0);
  while (!cutSymbol.empty() && (cutSymbol.back() == '\n' || cutSymbol.back() == '\r')) cutSymbol.pop_back();
  ASSERT_FALSE(cutSymbol.empty());
  ASSERT_TRUE(Start());
  VeskDataLib::SetMDLibLogPath(PathIn("MDLib.log").c_str());
  VeskDataLib::EnableMDLibLog(1);
  VeskDataLib::StartMDLibLog();
  std::vector<std::string> lines;
  g_cutLines = &lines;
  VeskDataLib::SetDownloadProgressCallback(
      [](int, const char* text) {
        if (std::strstr(text, "無法讀取")) g_cutLines->push_back(text);
        return 1;
      },
      0);
  CPSCFetchCommodityProfile fetch(dbPath.c_str());
  ASSERT_TRUE(fetch.CheckDbSignature(TRUE));
  fetch.SyncPSCDataProfile();
  SMarketFetch fetched;
  ASSERT_NO_FATAL_FAILURE(FetchMarket32(fetch, fetched));
  VeskDataLib::SetDownloadProgressCallback(nullptr, 0);
  g_cutLines = nullptr;
  VeskDataLib::StopMDLibLog();
  VeskDataLib::EnableMDLibLog(0);
  EXPECT_TRUE(fetched.stored);
  EXPECT_EQ(QueryWithPython(dbPath, "SELECT COUNT(*) FROM CommodityProfile_TSE"), "10\n");
  const std::string expected = "下載 marketId32.gz 有 1 筆商品資料無法讀取(第一筆 " + cutSymbol + "), 其餘 10 筆已更新";
  EXPECT_EQ(lines, (std::vector<std::string>{expected}));
  EXPECT_NE(VeskTest::ReadFile(PathIn("MDLib.log")).find(expected), std::string::npos);
}

TEST_F(PSCProfileDownload, CommodityTextFromTheQuoteServer) {
  CPSCFetchCommodityProfile fetch(dbPath.c_str());
  ASSERT_TRUE(fetch.CheckDbSignature(TRUE));
  {
    PSC::CPSCCommodityProfileWriter writer;
    ASSERT_TRUE(writer.Open(dbPath.c_str()));
    const DWORD token = writer.GetToken();
    ASSERT_TRUE(writer.SetMarketProfile(token, "", 46, 20240305, 84500, 134500, 0));
    ASSERT_TRUE(writer.EndTransaction(token, TRUE));
    writer.Close();
  }
  const std::string fields = ",1,1,2,F,0,TXO,100,200,50,0,202403,0,1,0,5,0,,0,,0,0,0,0,0,0,0,,0";
  const std::string text = "501,46,1,TXO18000C4,指選買,.TX" + fields + "\n" +  // fields 1..33
                           "short,line\n" +                                       // rejected, uses OrderNo 1
                           "502,46,2,TXO18000P4,指選賣,.TX" + fields + "\n" +
                           "503,32,3,1101,別市,.11" + fields + "\n";  // another market: skipped
  ASSERT_TRUE(fetch.ProcessCommodityIdData(46, text.c_str(), "SIG46"));
  EXPECT_EQ(QueryWithPython(dbPath, "SELECT OrderNo, Symbol, Currency FROM CommodityProfile_TFO ORDER BY OrderNo"),
            "0|TXO18000C4|-\n2|TXO18000P4|-\n");
  EXPECT_EQ(QueryWithPython(dbPath, "SELECT Signature FROM MarketProfile WHERE Market='TFO'"), "SIG46\n");
  EXPECT_TRUE(Platform::MessageBoxLog().empty());

  // A database of another schema: the text is not stored and the file goes; nothing is shown.
  ASSERT_TRUE(PSCProfileTest::ExecWithPython(dbPath, "UPDATE DbSignature SET Signature='OLD';"));
  EXPECT_FALSE(fetch.ProcessCommodityIdData(46, text.c_str(), "SIG46"));
  EXPECT_FALSE(PathFileExists(dbPath.c_str()));
  EXPECT_TRUE(Platform::MessageBoxLog().empty());
}

TEST(PSCProfileInflate, HighlyCompressibleBodiesLoadAndBrokenOnesFail) {
  std::string big(3000000, 'a');
  big += "\nend";
  std::string compressed;
  ASSERT_EQ(VeskTest::RunTool({"python3", "-c",
                               "import gzip,sys\nsys.stdout.buffer.write(gzip.compress(sys.stdin.buffer.read()))"},
                              &compressed, big),
            0);
  ASSERT_LT(compressed.size() * 100, big.size());
  std::string text;
  ASSERT_TRUE(PSC::InflateProfileBody(compressed, text));
  EXPECT_EQ(text, big);
  EXPECT_FALSE(PSC::InflateProfileBody(compressed.substr(0, compressed.size() / 2), text));
  EXPECT_FALSE(PSC::InflateProfileBody("not gzip at all", text));
  EXPECT_FALSE(PSC::InflateProfileBody("", text));
}

// A body that inflates past anything a profile can be: refused before it is inflated, whether
// its trailer tells the truth (a gigabyte) or a small lie (the stream then overflows the room
// it claimed and stops there).
TEST(PSCProfileInflate, ABodyLargerThanAProfileIsRefusedWithoutInflatingItWhole) {
  // A gigabyte of zeros as 1024 copies of one fully flushed deflate block of a megabyte: each
  // copy stands alone, so making the stream takes a tenth of the time compressing it all took.
  std::string bomb;
  ASSERT_EQ(VeskTest::RunTool({"python3", "-c",
                               "import struct,sys,zlib\n"
                               "z=bytes(1<<20)\n"
                               "c=zlib.compressobj(9,zlib.DEFLATED,-15)\n"
                               "block=c.compress(z)+c.flush(zlib.Z_FULL_FLUSH)\n"
                               "crc=0\n"
                               "for _ in range(1024): crc=zlib.crc32(z,crc)\n"
                               "sys.stdout.buffer.write(b'\\x1f\\x8b\\x08\\0\\0\\0\\0\\0\\2\\xff'+block*1024+c.flush()"
                               "+struct.pack('<II',crc,(1024<<20)&0xffffffff))"},
                              &bomb),
            0);
  ASSERT_LT(bomb.size(), 2u << 20);
  std::string lying = bomb;
  lying[lying.size() - 4] = 100, lying[lying.size() - 3] = 0, lying[lying.size() - 2] = 0, lying[lying.size() - 1] = 0;
  for (const std::string* body : {&bomb, &lying}) {
    std::string text;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(PSC::InflateProfileBody(*body, text));
    // Inflating a gigabyte in ever larger rooms took seconds and hundreds of megabytes.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_TRUE(text.empty());
  }
}

}  // namespace
