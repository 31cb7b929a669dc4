// The favourites lists over a small market, in a template and a public folder of their own, with
// the quote time and the older product's commodity keys in the test's hands and one window that
// records the notices (with the group text each carried during the send).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CommodityTestSupport.h"
#include "MDLibTestSupport.h"
#include "platform/CodePage.h"
#include "platform/CommonDialogs.h"
#include "platform/MessageBox.h"
#include "platform/Utf.h"
#include "services/CVeskSelfSelectRepository.h"

class CTestLists : public CVeskSelfSelectRepository {
 public:
  using CVeskSelfSelectRepository::CVeskSelfSelectRepository;
  LONG quoteTime = -1;
  std::map<uint32_t, uint32_t> serverKeys;
  bool paramDeletable = true;

 protected:
  uint32_t CommodityIDByServerKey(uint32_t key) const override {
    auto it = serverKeys.find(key);
    return it == serverKeys.end() ? 0xFFFFFFFFu : it->second;
  }
  LONG QuoteTime() const override { return quoteTime; }
  BOOL DeletePravexParamFile(const char* path) const override {
    return paramDeletable ? CVeskSelfSelectRepository::DeletePravexParamFile(path) : FALSE;
  }
};

class FavouritesListsFixture : public CommodityFixture {
 protected:
  struct SNotice {
    WPARAM kind;
    std::string group;
  };

  void SetUp() override {
    CommodityFixture::SetUp();
    root = std::filesystem::temp_directory_path() / ("lists_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "tpl");
    std::filesystem::create_directories(root / "pub");
    for (const char* symbol : {"2330", "2303", "1301", "2002", "TXF"}) ids[symbol] = Add(eMarketTSE, symbol)->GetCommodityID();
    ASSERT_TRUE(window.CreateTop());
    window.onMessage = [this](UINT message, WPARAM wParam, LPARAM lParam) {
      if (message != WM_VESK_SELF_SELECT_CHANGED) return;
      const char* group = reinterpret_cast<const char*>(lParam);
      notices.push_back({wParam, group ? group : "(null)"});
    };
    previousBox = Platform::SetMessageBoxHandler([this](const Platform::MessageBoxRecord& box) {
      boxes.push_back(std::string(box.text));
      return (box.type & 0xF) == MB_YESNO ? IDYES : IDOK;
    });
  }
  void TearDown() override {
    Platform::SetMessageBoxHandler(previousBox);
    Platform::SetFileChooser(nullptr);
    window.DestroyWindow();
    std::filesystem::remove_all(root);
    CommodityFixture::TearDown();
  }

  std::string Tpl(const std::string& name) const { return (root / "tpl" / name).string(); }
  std::string FavoritePath() const { return Tpl("MSimpleSelfSel/Favorite.ini"); }
  std::unique_ptr<CTestLists> Make() {
    auto lists = std::make_unique<CTestLists>((root / "tpl").c_str(), (root / "pub").c_str(), &repository);
    lists->serverKeys = serverKeys;
    EXPECT_EQ(lists->RegisterWindow(window.GetSafeHwnd()), 1);
    return lists;
  }
  std::unique_ptr<CTestLists> Started() {
    auto lists = Make();
    EXPECT_EQ(lists->Start(), 1);
    return lists;
  }
  std::vector<std::string> Groups(CVeskSelfSelectRepository& lists) {
    std::vector<CString> names;
    lists.GetGroupList(names);
    return std::vector<std::string>(names.begin(), names.end());
  }
  std::vector<std::string> Symbols(CVeskSelfSelectRepository& lists, const char* group) {
    std::vector<uint32_t> list;
    lists.GetCommodityList(group, list);
    std::vector<std::string> out;
    for (uint32_t id : list) out.push_back(repository.FindCommodity(id)->GetSymbol());
    return out;
  }
  // Twelve groups "G1".."G12"; group texts by index.
  static std::string FavoriteText(const std::map<int, std::string>& values, bool withOrder = true, int count = 12) {
    std::string text = "[自選群組]\r\n", order;
    for (int i = 1; i <= count; ++i) {
      auto it = values.find(i);
      text += "G" + std::to_string(i) + "=" + (it == values.end() ? "" : it->second) + "\r\n";
      order += (i > 1 ? "," : "") + ("G" + std::to_string(i));
    }
    if (withOrder) text += "[群組順序]\r\nOrderNo=" + order + "\r\n";
    return text;
  }

  std::filesystem::path root;
  std::map<std::string, uint32_t> ids;
  std::map<uint32_t, uint32_t> serverKeys;
  CRecordingWnd window;
  std::vector<SNotice> notices;
  std::vector<std::string> boxes;
  Platform::MessageBoxHandler previousBox;
};
