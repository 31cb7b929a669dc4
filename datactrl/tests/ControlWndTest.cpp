#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>

#include "CKorvixControlWnd.h"
#include "CVeskCommodity.h"
#include "CVeskMultiRowListCtrl.h"
#include "DataHandlerDouble.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"
#include "VeskDataMsgHandler.h"
#include "platform/Clock.h"
#include "platform/PaintDC.h"
#include "platform/Recording.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"

namespace {

// A display as the quote displays are built: it watches the trade price of its commodity, reads
// the record only inside the guard and paints the price it read.
class TradePriceDisplay : public CKorvixControlWnd {
 public:
  TradePriceDisplay() : m_lineFont(this) {}
  ~TradePriceDisplay() override {
    if (::IsWindow(m_hWnd)) DestroyWindow();
  }

  BOOL SetCommodityID(UINT commodityId) override {
    UnregisterCommodityID();
    CKorvixControlWnd::SetCommodityID(commodityId);
    ReadPrice();
    RegisterCommodityID();
    return TRUE;
  }
  BOOL RegisterCommodityID() override {
    if (m_uCommodityID == kNoCommodity || !GetSafeHwnd()) return TRUE;
    return VeskDataLib::RegisterTrigger(GetSafeHwnd(), m_uCommodityID, VeskDataGroup::eCommonPriceVolumeData) != 0;
  }
  BOOL UnregisterCommodityID() override {
    if (m_uCommodityID == kNoCommodity || !GetSafeHwnd()) return TRUE;
    ++unregisterCalls;
    return VeskDataLib::UnregisterTrigger(GetSafeHwnd(), m_uCommodityID, VeskDataGroup::eCommonPriceVolumeData) != 0;
  }
  void PaserUserKey(UINT key) override { keys.push_back(key); }

  CString shown;
  std::vector<UINT> keys;
  int unregisterCalls = 0;

 protected:
  LRESULT OnDataTrigger(WPARAM commodityId, LPARAM) {
    if (static_cast<UINT>(commodityId) != m_uCommodityID) return 0;
    ReadPrice();
    Invalidate(FALSE);
    return 1;
  }
  afx_msg void OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CFont* font = m_lineFont.GetLevelFont(14);
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    dc.SetTextColor(RGB(255, 255, 0));
    dc.DrawText(shown, &client, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
    if (old) dc.SelectObject(old);
  }
  DECLARE_MESSAGE_MAP()

 private:
  void ReadPrice() {
    CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_uCommodityID);
    VeskDataGroup::CBaseData* data = commodity ? commodity->GetData(VeskDataGroup::eCommonPriceVolumeData) : nullptr;
    VeskDataGroup::CBaseDataLock guard(data);
    auto* record = dynamic_cast<VeskDataGroup::CCommonPriceVolumeData*>(data);
    shown.Empty();
    if (record && record->TradePrice != VeskDataGroup::kNoPrice)
      shown.Format("%d.%02d", record->TradePrice / 100, record->TradePrice % 100);
  }

  auto_line_font<1, 1> m_lineFont;
};

BEGIN_MESSAGE_MAP(TradePriceDisplay, CKorvixControlWnd)
  ON_MESSAGE(WM_VESK_DATA_TRIGGER, OnDataTrigger)
  ON_WM_PAINT()
END_MESSAGE_MAP()

class ControlHostWnd : public DataCtrlTest::PopupHostWnd {
 public:
  ControlHostWnd() : PopupHostWnd("host", 400, 200) {}
};

class ControlWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session.Start();
    ASSERT_TRUE(host.Make());
    stock = session.Add(eMarketTSE, "2330");
    ASSERT_NE(stock, nullptr);
  }
  void TearDown() override {
    host.DestroyWindow();
    session.Stop();
  }
  VeskDataGroup::CCommonPriceVolumeData& Record() {
    VeskDataGroup::CBaseData* data = stock->GetData(VeskDataGroup::eCommonPriceVolumeData);
    if (!data) data = stock->CreateData(VeskDataGroup::eCommonPriceVolumeData);
    return *dynamic_cast<VeskDataGroup::CCommonPriceVolumeData*>(data);
  }
  // What the decoders do after writing a record.
  void Arrive(uint32_t id) {
    HWND notify = CVeskDataHolder::Instance()->GetMsgHandler()->GetNotifyWnd();
    ::PostMessage(notify, WM_VESK_DATA_ARRIVED, id, MakeDataTriggerParam(VeskDataGroup::eCommonPriceVolumeData, 1));
    Platform::PumpUntilIdle();
  }
  size_t Registrations() const {
    return CVeskDataHolder::Instance()->GetMsgHandler()->GetRegistrationCount(stock->GetCommodityID(),
                                                                              VeskDataGroup::eCommonPriceVolumeData);
  }
  Platform::VirtualClock clock{1718000000000};
  CDataLibSession session;
  ControlHostWnd host;
  CVeskCommodity* stock = nullptr;
};

TEST_F(ControlWndTest, TheBaseStoresTheCommodityAndDoesNothingElse) {
  CKorvixControlWnd base;
  EXPECT_EQ(base.GetCommodityID(), 0xFFFFFFFFu);
  ASSERT_TRUE(base.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &host, 30));
  EXPECT_EQ(base.GetDlgCtrlID(), 30);
  EXPECT_EQ(base.GetParent(), &host);
  EXPECT_STREQ(base.GetRuntimeClass()->m_lpszClassName, "CKorvixControlWnd");
  EXPECT_EQ(base.SetCommodityID(stock->GetCommodityID()), 1);
  EXPECT_EQ(base.GetCommodityID(), stock->GetCommodityID());
  EXPECT_EQ(Registrations(), 0u) << "storing a commodity registers nothing";
  EXPECT_EQ(base.RegisterCommodityID(), 1);
  EXPECT_EQ(base.UnregisterCommodityID(), 1);
  EXPECT_EQ(Registrations(), 0u);
  EXPECT_EQ(base.PaserEscKey(), 0);
  base.PaserUserKey(5);
  EXPECT_EQ(base.GetCommodityID(), stock->GetCommodityID());
  base.DestroyWindow();
}

TEST_F(ControlWndTest, ADisplayRepaintsWithTheValueWrittenInTheDataLibrary) {
  Record().TradePrice = 60150;
  TradePriceDisplay display;
  ASSERT_TRUE(display.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 30), &host, 31));
  CKorvixControlWnd& asBase = display;
  EXPECT_EQ(asBase.SetCommodityID(stock->GetCommodityID()), 1) << "a panel reaches the display's override";
  EXPECT_EQ(Registrations(), 1u);
  Platform::PumpUntilIdle();
  EXPECT_NE(Platform::GetRecording(display.GetSafeHwnd()).FindText("601.50"), nullptr);

  Record().TradePrice = 60200;
  Platform::ResetRecording(display.GetSafeHwnd());
  Arrive(stock->GetCommodityID());
  const Platform::Recording after = Platform::GetRecording(display.GetSafeHwnd());
  const Platform::RecordedText* price = after.FindText("602.00");
  ASSERT_NE(price, nullptr) << "the trigger repaints with the new price";
  EXPECT_EQ(price->color, RGB(255, 255, 0));
  EXPECT_EQ(after.FindText("601.50"), nullptr);

  // Another commodity's update leaves the display as it is.
  CVeskCommodity* other = session.Add(eMarketTSE, "2317");
  Platform::ResetRecording(display.GetSafeHwnd());
  Arrive(other->GetCommodityID());
  EXPECT_EQ(Platform::GetRecording(display.GetSafeHwnd()).FindText("602.00"), nullptr);

  asBase.PaserUserKey(6);
  EXPECT_EQ(display.keys, std::vector<UINT>{6});
  display.DestroyWindow();
}

TEST_F(ControlWndTest, TheSubscriptionEndsWithTheWindow) {
  TradePriceDisplay display;
  ASSERT_TRUE(display.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 30), &host, 32));
  display.SetCommodityID(stock->GetCommodityID());
  ASSERT_EQ(Registrations(), 1u);
  display.SetCommodityID(CKorvixControlWnd::kNoCommodity);
  EXPECT_EQ(Registrations(), 0u) << "changing the commodity drops the old one";
  display.SetCommodityID(stock->GetCommodityID());
  ASSERT_EQ(Registrations(), 1u);
  const int before = display.unregisterCalls;
  // The parent goes first, as when a panel closes: the display's window goes with it.
  host.DestroyWindow();
  EXPECT_EQ(display.unregisterCalls, before + 1) << "the display itself unsubscribes on WM_DESTROY";
  EXPECT_EQ(Registrations(), 0u);
}

TEST(DataLockTest, PinsAndLocksForTheScopeAlsoWhenAnExceptionPasses) {
  VeskDataGroup::CCommonPriceVolumeData record;
  const int32_t pins = record.GetRefCount();
  // A lock left held would stall the other thread; it is left behind rather than joined then.
  auto lockableElsewhere = [&record] {
    auto locked = std::make_shared<std::promise<void>>();
    std::future<void> done = locked->get_future();
    std::thread([&record, locked] {
      record.Lock();
      record.Unlock();
      locked->set_value();
    }).detach();
    return done.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  };
  try {
    VeskDataGroup::CBaseDataLock guard(&record);
    EXPECT_EQ(record.GetRefCount(), pins + 1);
    throw std::runtime_error("reader failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(record.GetRefCount(), pins);
  EXPECT_TRUE(lockableElsewhere()) << "the lock was released while the exception passed";
  {
    VeskDataGroup::CBaseDataLock none(nullptr);
  }
  EXPECT_EQ(record.GetRefCount(), pins);
}

}  // namespace
