// The change-order and finance reports' tests: the report-host peer answering and pushing lines
// written from the host's layouts, a logged-in report client, a started data library with a few
// stocks, a panel that records the reports' notices (with the query state it reads during the
// account notice) and a main window that keeps the panel log.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "CKorvixFadeMessageDlg.h"
#include "CKorvixOTRAutoNotifyAM.h"
#include "CKorvixOTRChangeOrderBase.h"
#include "CKorvixOTRCOMM.h"
#include "CKorvixOTRDM.h"
#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "DataCtrlTestSupport.h"
#include "KorvixDataCtrlMessages.h"
#include "OTRTestLines.h"
#include "OTRTestSupport.h"
#include "PooledDataSession.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "platform/Recording.h"
#include "VeskDataMsgHandler.h"
#include "platform/Recording.h"
#include "platform/WindowSurface.h"

namespace ChangeOrderTest {

using OTRTest::SStockLine;
using OTRTest::StockLine;

// A futures line with its price type, quantities before and after a change and status.
inline std::vector<std::string> StockLines(const std::vector<SStockLine>& lines) {
  std::vector<std::string> out;
  for (const SStockLine& l : lines) out.push_back(StockLine(l));
  return out;
}

inline std::string FutureLine(const std::string& orderNo, char kind, char status, int qty, const std::string& time,
                              double price = 17500, int before = -1, int after = -1, char priceType = '0',
                              char side = 'B', const std::string& account = "123456") {
  std::string l = OTRTest::FutureLine("F001000", account, kind, orderNo, "TXF", "202401", side, price, qty, '0', status,
                                      time);
  OTRTest::Put(l, 43, std::string(1, priceType));
  OTRTest::Put(l, 63, OTRTest::Int(before < 0 ? qty : before, 4));
  OTRTest::Put(l, 67, OTRTest::Int(after < 0 ? qty : after, 4));
  OTRTest::Put(l, 122, std::string("TXFA4") + std::string(15, ' '));
  OTRTest::Put(l, 186, "K01");
  return l;
}

// An options line; `flag` is the column-41 flag that a full load takes only as 'N'.
inline std::string OptionLine(const std::string& orderNo, char kind, char status, int qty, const std::string& time,
                              char flag = 'N', double price = 120, const std::string& account = "123456") {
  std::string l = OTRTest::OptionLine("F001000", account, kind, orderNo, "TXO17500A4", "TXO", "202401", 'C', 17500, 'B',
                                      price, qty, status, time);
  OTRTest::Put(l, 41, std::string(1, flag));
  return l;
}

// A customer record ("CS", "CF"): name, password, account.
inline std::string AccountInfoLine(const std::string& name, const std::string& password, const std::string& account) {
  std::string l;
  OTRTest::Put(l, 0, name + std::string(12 - std::min<size_t>(12, name.size()), ' '));
  OTRTest::Put(l, 12, password + std::string(10 - std::min<size_t>(10, password.size()), ' '));
  OTRTest::Put(l, 22, "TEXT2200");
  OTRTest::Put(l, 30, "TXT300");
  OTRTest::Put(l, 36, account + std::string(6 - std::min<size_t>(6, account.size()), ' '));
  OTRTest::Put(l, 42, "NNNNN");
  return l;
}

using OTRTest::BalanceHeadLine;

// A merged futures customer record ("FA"): broker, account, check character, IB, name.
inline std::string CustExLine(const std::string& broker, const std::string& account, char check,
                              const std::string& ib, const std::string& name) {
  std::string l;
  OTRTest::Put(l, 0, broker + std::string(7 - std::min<size_t>(7, broker.size()), ' '));
  OTRTest::Put(l, 7, account + std::string(6 - std::min<size_t>(6, account.size()), ' '));
  OTRTest::Put(l, 13, std::string(1, check));
  OTRTest::Put(l, 14, ib + std::string(3 - std::min<size_t>(3, ib.size()), ' '));
  OTRTest::Put(l, 17, "TXT170");
  OTRTest::Put(l, 23, "N");
  OTRTest::Put(l, 24, name + std::string(12 - std::min<size_t>(12, name.size()), ' '));
  return l;
}

// The host panel of a report: keeps every notice; during the account notice it reads what the
// panel reads (the query state and account) through `onInfo`.
class PanelWnd : public CWnd {
 public:
  struct SNotice {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::string text;  // the text a finance notice points to, or what onInfo read
  };
  BOOL Make() {
    return CreateEx(0, AfxRegisterWndClass(0), "panel", WS_POPUP | WS_VISIBLE, 0, 0, 900, 700, nullptr, nullptr);
  }
  std::vector<SNotice> notices;
  std::function<std::string()> onInfo;
  bool textNotices = false;  // the finance report's 2136 and 2137 carry texts
  std::vector<UINT> Messages(UINT from = 2135, UINT to = 2141) const {
    std::vector<UINT> out;
    for (const auto& n : notices)
      if (n.message >= from && n.message <= to) out.push_back(n.message);
    return out;
  }
  std::vector<SNotice> Of(UINT message) const {
    std::vector<SNotice> out;
    for (const auto& n : notices)
      if (n.message == message) out.push_back(n);
    return out;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if ((message >= 2135 && message <= 2141) || message == 1239) {
      SNotice n{message, wParam, lParam, {}};
      if (message == WM_KORVIX_OTR_ACCOUNT_INFO && onInfo) n.text = onInfo();
      if (textNotices && (message == WM_KORVIX_LIST_NOTIFY || message == WM_KORVIX_REPORT_NOTICE) && wParam)
        n.text = reinterpret_cast<const char*>(wParam);
      if (message == 1239 && lParam) n.text = reinterpret_cast<const char*>(lParam);
      notices.push_back(n);
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// A report's panel that also keeps its own `Kept` notices, in the order they came.
template <UINT... Kept>
class PanelKeeping : public PanelWnd {
 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (((message == Kept) || ...)) {
      notices.push_back({message, wParam, lParam, {}});
      return 1;
    }
    return PanelWnd::WindowProc(message, wParam, lParam);
  }
};

// A stock report's panel: also keeps the totals and input-mode notices.
using StockReportPanelWnd = PanelKeeping<WM_KORVIX_OTR_TOTAL_INFO, WM_KORVIX_OTR_INPUT_MODE>;

// The application's main window: the status texts reach it as well as the panel log lines.
class MainLogWnd : public DataCtrlTest::PanelLogWnd {
 public:
  std::vector<std::string> statusTexts;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KORVIX_STATUS_TEXT && lParam) {
      statusTexts.push_back(reinterpret_cast<const char*>(lParam));
      return 1;
    }
    return PanelLogWnd::WindowProc(message, wParam, lParam);
  }
};

// The text of the fading message a change-order report shows, empty when none shows.
inline CString FadingText(const CKorvixOTRChangeOrderBase& report) {
  CString text;
  if (CKorvixFadeMessageDlg* fade = report.GetFadeMessage()) fade->GetDlgItemText(1000, text);
  return text;
}

// The started data library's commodity of `symbol`.
inline CVeskCommodity* CommodityOf(const char* symbol) {
  return VeskDataLib::QueryCommodity(VeskDataLib::QueryCommodityIDBySymbol(symbol));
}

// The commodity's record of `group`, made where the data library holds none yet.
template <class Record>
Record& QuoteRecord(CVeskCommodity* c, VeskDataGroup::EDataGroupType group) {
  VeskDataGroup::CBaseData* data = c->GetData(group);
  if (!data) data = c->CreateData(group);
  return dynamic_cast<Record&>(*data);
}

// What the decoders do after writing fields `mask` of a record: the data library's notice,
// handled before this returns.
inline void Announce(CVeskCommodity* c, VeskDataGroup::EDataGroupType group, uint32_t mask) {
  HWND notify = CVeskDataHolder::Instance()->GetMsgHandler()->GetNotifyWnd();
  ::PostMessage(notify, WM_VESK_DATA_ARRIVED, c->GetCommodityID(), MakeDataTriggerParam(group, mask));
  Platform::PumpUntilIdle();
}

// A trade of a listed stock at `price` (scaled) arrives; the pumping that came before is done, so
// what is drawn after it is the update's.
inline void TradePrice(const char* symbol, int32_t price, int32_t status = 2) {
  CVeskCommodity* c = CommodityOf(symbol);
  ASSERT_NE(c, nullptr);
  auto& trade = QuoteRecord<VeskDataGroup::CCommonPriceVolumeData>(c, VeskDataGroup::eCommonPriceVolumeData);
  trade.TradePrice = price;
  trade.PriceStatus = status;
  Announce(c, VeskDataGroup::eCommonPriceVolumeData, VeskDataGroup::OrderToMask(2));
}

// A paged report shows the page of `row`, a later one than the first, and forgets what it drew
// before, so that the recording holds what comes after.
template <class List>
void ShowLaterPageOf(List& list, int row) {
  list.SetDMCurrentSelectItemNo(row);
  ASSERT_GT(list.GetDMCurrentPageNo(), 0) << "the row is on a later page";
  Platform::PumpUntilIdle();
  Platform::ResetRecording(list.GetSafeHwnd());
}

// The reference, ceiling and floor prices of a listed stock arrive.
inline void ReferencePrices(const char* symbol, int32_t reference, int32_t ceiling, int32_t floor) {
  CVeskCommodity* c = CommodityOf(symbol);
  ASSERT_NE(c, nullptr);
  auto& passive = QuoteRecord<VeskDataGroup::CCommonPassivatePriceVolumeData>(
      c, VeskDataGroup::eCommonPassivatePriceVolumeData);
  passive.RefPrice = reference;
  passive.CeilingPrice = ceiling;
  passive.FloorPrice = floor;
  Announce(c, VeskDataGroup::eCommonPassivatePriceVolumeData, VeskDataGroup::OrderToMask(0));
}

// One request the peer received: its code and the account block's first two parameters.
struct SRequest {
  std::string code, param1, param2;
  bool operator==(const SRequest&) const = default;
};

// A field of a request's account block (after its ten-byte head), without its trailing blanks.
inline std::string AccountField(const std::string& request, size_t at, size_t width) {
  const std::string block = request.size() > 10 ? request.substr(10) : std::string();
  std::string f = block.size() > at ? block.substr(at, width) : std::string();
  while (!f.empty() && f.back() == ' ') f.pop_back();
  return f;
}

inline std::ostream& operator<<(std::ostream& out, const SRequest& r) {
  return out << r.code << "(" << r.param1 << "," << r.param2 << ")";
}

class Fixture : public OTRTest::OTRFixture {
 protected:
  void SetUp() override {
    OTRFixture::SetUp();
    session.Start();
    AddStock(eMarketTSE, "2330", "台積電");
    AddStock(eMarketTSE, "2303", "聯電");
    AddStock(eMarketTSE, "1301", "台塑");
    AddStock(static_cast<EMarketType>(7), "6488", "環球晶");
    ASSERT_TRUE(logMain.Make());
    app.m_pMainWnd = &logMain;
    ASSERT_TRUE(panel.Make());
    comm = ConnectLink(recorder);
    ASSERT_NE(comm, nullptr);
    comm->logIn("9A95", "1", "123456", "LOGINPW1");
    Platform::AdvanceClockAndPump(clock, 50);
    ASSERT_TRUE(Platform::PumpUntil([&] { return comm->GetDM()->IsLogin() != 0; }));
    ClearRequests();
  }
  void TearDown() override {
    DisconnectLink(recorder);
    panel.DestroyWindow();
    app.m_pMainWnd = &main;
    logMain.DestroyWindow();
    session.Stop();
    auto& g = VeskConfig::CGlobalSetting::Instance();
    VeskConfig::CGlobalSettingTestLoader::SetOTRIsEnableCheckSum(FALSE);
    VeskConfig::CGlobalSettingTestLoader::SetOTRFutCheckSum(FALSE);
    VeskConfig::CGlobalSettingTestLoader::SetOTRFutuMerge(FALSE);
    VeskConfig::CGlobalSettingTestLoader::SetChangeType(0);
    VeskConfig::CGlobalSettingTestLoader::SetOTRDisableOrderTime(FALSE);
    g.EnableContinuousTradingOrder(FALSE);
    g.SetOTRKeepAccount(FALSE);
    OTRFixture::TearDown();
  }
  CVeskCommodity* AddStock(EMarketType type, const char* symbol, const char* name) {
    static uint32_t serial = 9000;
    const uint32_t id = static_cast<uint32_t>(type) | (++serial << 16);
    CVeskCommodity* commodity = nullptr;
    EXPECT_TRUE(session.Repo().AddCommodity(type, id, symbol, name, symbol, "", 2, &commodity)) << symbol;
    return commodity;
  }
  // The peer answers requests of `code` with status `status` and these lines.
  void Reply(const std::string& code, int status, const std::vector<std::string>& lines) {
    std::string reply = code + std::to_string(status);
    for (const std::string& line : lines) reply += "\r\n" + code + line;
    reply += "\r\n";
    ASSERT_EQ(peer.Control("reply " + code + " " + Hex(reply)), std::vector<std::string>{"ok"});
  }
  // The account is typed into a stock report and the peer answers its query with `lines`: the
  // report is active.
  template <class Report>
  void EnterStockAccount(Report& report, const std::vector<std::string>& lines) {
    Reply("SO", 0, lines);
    report.UserEnter("123456");
    ASSERT_TRUE(WaitNext(1));
    ASSERT_TRUE(report.IsAccActive());
  }
  // Waits until the client has sent the notice of data kind `kind` to its windows `count` times.
  bool WaitKind(int kind, int count) {
    // The link sends one queued request every 50 ms of the virtual clock.
    for (int i = 0; i < 60 && recorder.Count(WM_KORVIX_OTR_DATA, kind) < count; ++i) {
      Platform::AdvanceClockAndPump(clock, 50);
      Platform::PumpUntil([&] { return recorder.Count(WM_KORVIX_OTR_DATA, kind) >= count; }, 150);
    }
    return recorder.Count(WM_KORVIX_OTR_DATA, kind) >= count;
  }
  bool WaitNext(int kind) { return WaitKind(kind, recorder.Count(WM_KORVIX_OTR_DATA, kind) + 1); }
  // The peer pushes one real-time line of `code` ("RS", "RF", "RO") and the client hands it on.
  void Push(const std::string& code, const std::string& line, int kind) {
    const int before = recorder.Count(WM_KORVIX_OTR_DATA, kind);
    const std::string payload = code + "0\r\n" + code + line + "\r\n";
    ASSERT_EQ(peer.Control("push " + Hex(payload)), std::vector<std::string>{"ok"});
    ASSERT_TRUE(WaitKind(kind, before + 1)) << code;
  }
  // The requests the peer received since the last call (the link paces them every 50 ms).
  std::vector<SRequest> Requests() {
    // The queue drains one request per 50 ms and answers may ask again: wait until nothing new comes.
    std::vector<std::string> all = PeerRequests();
    for (int i = 0, still = 0; i < 80 && still < 8; ++i) {
      Platform::AdvanceClockAndPump(clock, 50);
      Platform::PumpUntil([] { return false; }, 15);
      const std::vector<std::string> now = PeerRequests();
      still = now.size() == all.size() ? still + 1 : 0;
      all = now;
    }
    std::vector<SRequest> out;
    for (size_t i = m_seen; i < all.size(); ++i) {
      const std::string& bytes = all[i];
      if (bytes.size() < 10) continue;
      out.push_back({bytes.substr(8, 2), AccountField(bytes, 56, 6), AccountField(bytes, 62, 10)});
    }
    m_seen = all.size();
    return out;
  }
  void ClearRequests() { (void)Requests(); }
  // Every file below the test's folder that holds `text`.
  std::vector<std::string> FilesHolding(const std::string& text) const {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Dir()))
      if (entry.is_regular_file() && VeskTest::ReadFile(entry.path()).find(text) != std::string::npos)
        out.push_back(entry.path().string());
    return out;
  }
  static COLORREF Palette(uint32_t index) {
    return CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(index);
  }

  CPooledDataSession session{true};
  MainLogWnd logMain;
  PanelWnd panel;
  OTRTest::CRecordingWnd recorder;
  CKorvixOTRCOMM* comm = nullptr;

 private:
  size_t m_seen = 0;
};

// A stock report of type Report made in a panel of its own (a Panel, which keeps the report's
// notices apart from the fixture's panel), destroyed before the fixture ends.
template <class Panel, class Report>
class ReportInPanelFixture : public Fixture {
 protected:
  bool MakeReport(int height, UINT id) {
    return reportPanel.Make() && report.Create(CRect(0, 0, 880, height), &reportPanel, id);
  }
  void TearDown() override {
    if (report.GetSafeHwnd()) report.DestroyWindow();
    reportPanel.DestroyWindow();
    Fixture::TearDown();
  }

  Panel reportPanel;
  Report report;
};

}  // namespace ChangeOrderTest
