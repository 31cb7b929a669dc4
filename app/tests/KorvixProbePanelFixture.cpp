#include "KorvixProbePanelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "CGlobalSetting.h"
#include "CUserSetting.h"
#include "ConfigFolderTest.h"
#include "ConfigPaths.h"
#include "CKorvixWebF9Setting.h"
#include "CVeskObjectSingletonPool.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ElementArrayData.h"
#include "CVeskSerializableMap.h"
#include "KorvixAppTestSupport.h"
#include "KorvixProbePanel.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "platform/TestUi.h"

namespace KorvixTest {

void ProbePanelFixture::StartSession() {
  VeskTest::TempDirTest::SetUp();
  ASSERT_TRUE(InstallPublicConfiguration(PathIn("App")));
  // The user's own files (favourites, own futures list, layouts) in this test's folder: without a
  // private folder they would land in the working folder every test process shares.
  ASSERT_NO_FATAL_FAILURE(VeskTest::UsePrivateConfigOf("P1"));
  // Each case starts as a new process would: no remembered news picks, lists, commodities or web
  // page addresses.
  ResetProcessSettings();
  session.Start();
}

void ProbePanelFixture::ResetProcessSettings() {
  VeskConfig::CUserSetting::Instance().ResetToStart();
  VeskConfig::CGlobalSetting::Instance().ResetToStart();
  if (CKorvixWebF9Setting* web = CVeskObjectSingletonPool::Instance().GetKorvixWebF9Setting()) web->ResetToStart();
}

void ProbePanelFixture::OpenFrame() {
  CKorvixMainFrame::Sink sink;
  sink.panelLog = [this](const CString& text) { panelLog.push_back(text.GetString()); };
  frame = new CKorvixMainFrame(std::move(sink));
  ASSERT_TRUE(frame->CreateFrame("Korvix", CRect(0, 0, 1000, 700), true));
  hwnd = frame->GetSafeHwnd();
  Platform::PumpUntilIdle();
}

void ProbePanelFixture::OpenProbeOn(CVeskCommodity* commodity, CProbePanel*& probe) {
  CVeskSerializableMap params;
  params.AddInteger("CommodityID", static_cast<int>(commodity->GetCommodityID()));
  ASSERT_EQ(frame->OpenPanel(AFX_IDW_PANE_FIRST, CProbePanel::kPanelId, &params), 1);
  probe = dynamic_cast<CProbePanel*>(frame->GetPaneView());
  ASSERT_NE(probe, nullptr);
}

void ProbePanelFixture::TearDown() {
  if (::IsWindow(hwnd)) frame->DestroyWindow();
  Platform::PumpUntilIdle();
  session.Stop();
  ResetProcessSettings();
  VeskTest::TempDirTest::TearDown();
}

void ProbePanelFixture::Arrive(CVeskCommodity* commodity, VeskDataGroup::EDataGroupType group) {
  HWND notify = CVeskDataHolder::Instance()->GetMsgHandler()->GetNotifyWnd();
  ::PostMessage(notify, WM_VESK_DATA_ARRIVED, commodity->GetCommodityID(), MakeDataTriggerParam(group, 0xFFFFFF));
  Platform::PumpUntilIdle();
}

COLORREF ProbePanelFixture::Palette(uint32_t entry) {
  return CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(entry);
}

void ProbePanelFixture::Reference(CVeskCommodity* commodity, LONG ref) {
  Data<VeskDataGroup::CCommonPassivatePriceVolumeData>(commodity).RefPrice = ref;
  commodity->SetProperty(eCPRefPrice, ref);
  Arrive(commodity, VeskDataGroup::eCommonPassivatePriceVolumeData);
}

void ProbePanelFixture::Ticks(CVeskCommodity* commodity, const std::vector<std::pair<LONG, LONG>>& ticks) {
  auto& record = Data<VeskDataGroup::CCommonAskBidPriceVolumeData>(commodity);
  ASSERT_TRUE(record.ReserveElements(static_cast<int32_t>(ticks.size()) + 1));
  LONG high = ticks.front().second, low = high;
  for (size_t i = 0; i < ticks.size(); ++i) {
    auto& e = record.Element[i];
    e = VeskDataGroup::CCommonAskBidPriceVolumeData::SElement();
    e.Time = ticks[i].first;
    e.TradePrice = e.BidPrice = e.AskPrice = ticks[i].second;
    e.TickVolume = 10;
    e.TradeVolume = 10 * static_cast<int64_t>(i + 1);
    high = std::max(high, ticks[i].second), low = std::min(low, ticks[i].second);
  }
  record.Size = static_cast<int32_t>(ticks.size());
  record.HighPrice = high;
  record.LowPrice = low;
  record.SetTimeStamp();
  Arrive(commodity, VeskDataGroup::eCommonAskBidPriceVolumeData);
}

}  // namespace KorvixTest
