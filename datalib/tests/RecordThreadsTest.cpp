// One writer thread fills records as the quote-server worker does while reader threads pin, lock
// and read them as the user-interface thread does, and a third thread drops and re-creates a
// record meanwhile. Meant for ThreadSanitizer; it also checks that readers see whole updates.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "ElementArrayData.h"
#include "SnapshotData.h"
#include "VeskDataMerge.h"
#include "VeskDataMgr.h"
#include "services/VeskDataGroupHelper.h"

using namespace VeskDataGroup;

TEST(RecordThreads, WriterReadersAndReleaseStaySound) {
  CVeskDataMgr* store = new CVeskDataMgr;
  std::atomic<bool> done{false};
  std::atomic<int> torn{0};
  constexpr int kUpdates = 4000;

  std::thread writer([&] {
    for (int i = 1; i <= kUpdates; ++i) {
      {
        CPinnedData pinned(store, eCommonPriceVolumeData, TRUE);
        auto* r = static_cast<CCommonPriceVolumeData*>(pinned.Get());
        r->TradePrice = i;
        r->TradeVolume = i * 10;  // readers check the pair
        r->SetTimeStamp();
        r->SetUpdateMask(0x0C);
      }
      {
        CPinnedData pinned(store, eCommonAskBidPriceVolumeData, TRUE);
        auto* ticks = static_cast<CCommonAskBidPriceVolumeData*>(pinned.Get());
        if (ticks->ReserveElements(ticks->Size + 1)) {
          CCommonAskBidPriceVolumeData::SElement e;
          e.Time = (9 << 16) + ((i / 60 % 60) << 8) + i % 60;
          e.TradePrice = 1000 + i % 13;
          e.TickVolume = 1;
          e.TradeVolume = i;
          ticks->Element[ticks->Size++] = e;
          ticks->SetTimeStamp();
        }
      }
    }
    done = true;
  });

  auto reader = [&] {
    while (!done) {
      {
        CPinnedData pinned(store, eCommonPriceVolumeData);
        if (auto* r = static_cast<CCommonPriceVolumeData*>(pinned.Get()))
          if (r->TradePrice != static_cast<int32_t>(0x80000001u) && r->TradeVolume != r->TradePrice * 10) ++torn;
      }
      {
        CPinnedData pinned(store, eCommonAskBidPriceVolumeData);
        if (auto* ticks = static_cast<const CCommonAskBidPriceVolumeData*>(pinned.Get())) {
          if (auto* merged = ticks->GetMergeData(9 << 16, 13 << 16 | 30 << 8, 60, -1)) {
            int64_t volume = 0;
            for (const auto& bar : merged->GetMergeData()) volume += bar.TradeVolume;
            if (ticks->Size > 0 && volume != ticks->Element[ticks->Size - 1].TradeVolume) ++torn;
          }
        }
      }
    }
  };
  std::thread reader1(reader), reader2(reader);

  std::thread dropper([&] {
    while (!done) {
      store->DestroyData(eCommonPriceVolumeData);
      CVeskDataGroupHelper::Instance().CollectReleased();
      std::this_thread::yield();
    }
  });

  writer.join();
  reader1.join();
  reader2.join();
  dropper.join();
  EXPECT_EQ(torn.load(), 0);
  store->Release();
  CVeskDataGroupHelper::Instance().CollectReleased();
}
