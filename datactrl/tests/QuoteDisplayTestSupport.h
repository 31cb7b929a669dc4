// Records of the data library written as the decoders write them, and their arrival announced as
// the decoders announce it, for the quote display tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CGlobalSetting.h"
#include "CUserSetting.h"
#include "CVeskCommodity.h"
#include "DataCtrlTestSupport.h"
#include "ElementArrayData.h"
#include "ConfigPaths.h"
#include "ServiceRecords.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataLibLog.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "platform/PaintDC.h"
#include "platform/Recording.h"
#include "services/CVeskSelfSelectRepository.h"

namespace QuoteDisplayTest {

// The data library's log written to a file of the test's own while it lives.
class MDLibLogFile {
 public:
  explicit MDLibLogFile(const char* name) : m_path((std::filesystem::path(::testing::TempDir()) / name).string()) {
    std::filesystem::remove(m_path);
    VeskDataLib::SetMDLibLogPath(m_path.c_str());
    VeskDataLib::EnableMDLibLog(1);
    m_started = VeskDataLib::StartMDLibLog() == 1;
  }
  ~MDLibLogFile() {
    VeskDataLib::StopMDLibLog();
    VeskDataLib::EnableMDLibLog(0);
  }
  bool Started() const { return m_started; }
  std::string Text() const {
    std::ifstream in(m_path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::string m_path;
  bool m_started = false;
};

// The technical-analysis window's files in a fresh folder /tmp/<prefix>-XXXXXX of the test's own:
// the public configuration under App/, the private one under user/. Call under
// ASSERT_NO_FATAL_FAILURE; the caller removes the folder.
inline void MakeTAConfigFolder(std::string& folder, const std::string& prefix) {
  std::string pattern = "/tmp/" + prefix + "-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  folder = pattern;
  std::filesystem::create_directories(folder + "/App/etc");
  ASSERT_TRUE(VeskConfig::SetPublicDir((folder + "/App").c_str()));
  ASSERT_TRUE(VeskConfig::SetPrivateLoginID("TA"));
  ASSERT_TRUE(VeskConfig::SetPrivateConfigType(VeskConfig::CONFIG_PATH_SPECIFIED, (folder + "/user").c_str(), TRUE));
}

// A stock news item of category 34 at 09:30 whose title carries its serial.
inline OrderType::SStockNews StockNewsItem(int serial, const char* date) {
  OrderType::SStockNews news;
  news.nCategory = 34;
  news.strDate = date;
  news.strSerial.Format("%d", serial);
  news.strTime = "09:30:00";
  news.strTitle.Format("標題%d", serial);
  return news;
}

// A self-select store of the test's own in a fresh folder `name`_<pid>, installed in the data
// library with no simple groups left from an earlier test. Call under ASSERT_NO_FATAL_FAILURE;
// RemoveSelfSelectStore undoes it (the data library owns the store).
inline void InstallSelfSelectStore(const std::string& name, std::filesystem::path& root,
                                   CVeskSelfSelectRepository*& lists) {
  root = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "tpl");
  std::filesystem::create_directories(root / "pub");
  lists = new CVeskSelfSelectRepository((root / "tpl").c_str(), (root / "pub").c_str(),
                                        CVeskDataHolder::Instance()->GetRepository());
  SVeskDataServices services;
  services.pSelfSelect = lists;
  ASSERT_EQ(CVeskDataHolder::Instance()->InstallServices(services), 1);
  VeskDataLib::ClearAllSimpleSelGroup();
}

inline void RemoveSelfSelectStore(const std::filesystem::path& root) {
  CVeskDataHolder::Instance()->InstallServices(SVeskDataServices());
  std::filesystem::remove_all(root);
}

class Fixture : public DataCtrlTest::Fixture {
 protected:
  template <class Record>
  Record& Data(CVeskCommodity* commodity) {
    VeskDataGroup::CBaseData* data = commodity->GetData(Record::sm_tType);
    if (!data) data = commodity->CreateData(Record::sm_tType);
    return *dynamic_cast<Record*>(data);
  }
  // The decoders' notice after writing a record; every field changed unless a mask is given.
  void Arrive(CVeskCommodity* commodity, VeskDataGroup::EDataGroupType group, uint32_t mask = 0xFFFFFF) {
    HWND notify = CVeskDataHolder::Instance()->GetMsgHandler()->GetNotifyWnd();
    ::PostMessage(notify, WM_VESK_DATA_ARRIVED, commodity->GetCommodityID(), MakeDataTriggerParam(group, mask));
    Platform::PumpUntilIdle();
  }
  // (packed time, price) ticks of a commodity, one share each, with the day's high and low.
  void Ticks(CVeskCommodity* c, const std::vector<std::pair<LONG, LONG>>& ticks, LONG high, LONG low) {
    auto& record = Data<VeskDataGroup::CCommonAskBidPriceVolumeData>(c);
    ASSERT_TRUE(record.ReserveElements(static_cast<int32_t>(ticks.size()) + 1));
    for (size_t i = 0; i < ticks.size(); ++i) {
      auto& e = record.Element[i];
      e = VeskDataGroup::CCommonAskBidPriceVolumeData::SElement();
      e.Time = ticks[i].first;
      e.TradePrice = ticks[i].second;
      e.TickVolume = 1;
      e.TradeVolume = static_cast<int32_t>(i + 1);
    }
    record.Size = static_cast<int32_t>(ticks.size());
    record.HighPrice = high;
    record.LowPrice = low;
    record.SetTimeStamp();
    Arrive(c, VeskDataGroup::eCommonAskBidPriceVolumeData);
  }
  size_t Registrations(CVeskCommodity* commodity, VeskDataGroup::EDataGroupType group) {
    return CVeskDataHolder::Instance()->GetMsgHandler()->GetRegistrationCount(commodity->GetCommodityID(), group);
  }
  static COLORREF Palette(uint32_t entry) {
    return CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(entry);
  }
};

// A display test that starts with the user settings at their start and puts them back after.
class StartSettingsFixture : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    VeskConfig::CUserSetting::Instance().ResetToStart();
  }
  void TearDown() override {
    VeskConfig::CUserSetting::Instance().ResetToStart();
    Fixture::TearDown();
  }
};

// A display test over the listed and OTC weighted indices, under the first identifiers of their
// index markets as the market charts look them up.
class MarketIndicesFixture : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    ASSERT_TRUE(session.Repo().AddCommodity(eMarketTSEI, 1, "^TSEWEI", "^TSEWEI", "^TSEWEI", "", 2, &listedIndex));
    ASSERT_TRUE(session.Repo().AddCommodity(eMarketOTCI, 2, "^OTCWEI", "^OTCWEI", "^OTCWEI", "", 2, &otcIndex));
  }
  CVeskCommodity* listedIndex = nullptr;
  CVeskCommodity* otcIndex = nullptr;
};

// The tick and time-price displays: user settings from the start, a quick redraw timer and the
// stock they show.
class TickDisplayFixture : public StartSettingsFixture {
 protected:
  void SetUp() override {
    StartSettingsFixture::SetUp();
    VeskConfig::CGlobalSetting::Instance().SetF7TimeReDrawTime(250);
    stock = session.Add(eMarketTSE, "2330");
  }
  CVeskCommodity* stock = nullptr;
};

// A display fixture whose technical-analysis window files go to a folder of the test's own,
// removed at the end.
class TAConfigFixture : public Fixture {
 protected:
  explicit TAConfigFixture(const char* prefix) : m_prefix(prefix) {}
  void SetUp() override {
    Fixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(MakeTAConfigFolder(folder, m_prefix));
  }
  void TearDown() override {
    Fixture::TearDown();
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }

  std::string folder;

 private:
  std::string m_prefix;
};

// What a window shows, pixel by pixel, row after row.
inline std::vector<COLORREF> WindowPixels(CWnd& wnd) {
  CRect client;
  wnd.GetClientRect(&client);
  CClientDC dc(&wnd);
  std::vector<COLORREF> pixels;
  pixels.reserve(static_cast<size_t>(client.Width() * client.Height()));
  for (int y = 0; y < client.Height(); ++y)
    for (int x = 0; x < client.Width(); ++x) pixels.push_back(::GetPixel(dc.GetSafeHdc(), x, y));
  return pixels;
}

}  // namespace QuoteDisplayTest
