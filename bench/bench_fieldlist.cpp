// links: VeskFieldsLib VeskAdvCtrl VeskDataLib VeskUtilityLib VeskLib platform
// A full repaint of a 40-row x 15-column field list (1920 pixels wide) whose cells come from the
// quote field objects over 40 commodities, beside plain DrawText of the same 600 texts on the
// same kind of surface; and cells per second through the field cell painter's underline path
// beside plain DrawText of the same texts.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "CVeskBaseReport.h"
#include "CVeskCommodity.h"
#include "CVeskCommodityRepository.h"
#include "IVeskDataHandler.h"
#include "QuoteBenchSupport.h"
#include "SnapshotData.h"
#include "VeskDataHolder.h"
#include "VeskDataInterface.h"
#include "VeskFieldCellPainter.h"
#include "VeskFieldIds.h"
#include "platform/TestUi.h"
#include "platform/WindowSurface.h"
#include "QuietDataLibSession.h"

using namespace VeskDataGroup;

namespace {

using namespace VeskFieldId;

constexpr int kListRows = 40;
constexpr uint32_t kListColumns[] = {
    PriceVolume::TradePrice, PriceVolume::TickVolume, BestFive::BestBidPrice1, BestFive::BestBidPrice2,
    BestFive::BestBidPrice3, BestFive::BestBidPrice4, BestFive::BestBidPrice5, BestFive::BestAskPrice1,
    BestFive::BestAskPrice2, BestFive::BestAskPrice3, BestFive::BestAskPrice4, BestFive::BestAskPrice5,
    BestFive::BestBidVolume1, BestFive::BestBidVolume2, BestFive::BestBidVolume3};

class ListBenchParent : public CWnd {
 public:
  BOOL Make() {
    return CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 900, nullptr, nullptr);
  }
};

struct SListBench {
  SListBench() {
    StartQuietDataLib();
    std::vector<unsigned int> ids;
    for (int i = 0; i < kListRows; ++i) {
      char symbol[16];
      std::snprintf(symbol, sizeof symbol, "%04d", 2301 + i);
      CVeskCommodity* c = QuoteBench::AddPricedStock(static_cast<uint32_t>(i + 1), symbol);
      auto* r = static_cast<CCommonPriceVolumeData*>(c->CreateData(eCommonPriceVolumeData));
      r->TradePrice = 9500 + i * 17;
      r->TickVolume = 12345 + i;
      auto* b = static_cast<CBest5AskBidPriceVolumeData*>(c->CreateData(eBest5AskBidPriceVolumeData));
      b->BestBidPrice1 = r->TradePrice - 5;
      b->BestAskPrice1 = r->TradePrice + 5;
      ids.push_back(c->GetCommodityID());
    }
    parent.Make();
    font.CreatePointFont(100, "Sans");
    list.Create(CRect(0, 0, 1920, 900), &parent, 1);
    list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), 1);
    std::vector<uint32_t> columns(std::begin(kListColumns), std::end(kListColumns));
    list.SetTotalColumns(columns);
    list.SetColumns({columns[0]}, std::vector<uint32_t>(columns.begin() + 1, columns.end()));
    for (int c = 0; c < list.GetColumnCount(); ++c) list.SetColumnWidth(c, 128);
    list.SetCommodityGroup(ids, FALSE);
    Platform::PumpUntilIdle();
    for (int row = 0; row < kListRows; ++row) {
      for (int c = 0; c < list.GetColumnCount(); ++c) {
        _FIELDINDIRECT cell;
        list.OnGetDisplayInfo(static_cast<UINT>(row), static_cast<UINT>(c), cell);
        texts.push_back(cell.strText);
      }
    }
  }
  ListBenchParent parent;
  CFont font;
  CVeskBaseReport list;
  std::vector<CString> texts;
};

SListBench& ListBench() {
  static SListBench bench;
  return bench;
}

void BM_FieldListFullRepaint(benchmark::State& state) {
  SListBench& b = ListBench();
  for (auto _ : state) {
    b.list.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
  }
  state.counters["cells"] = static_cast<double>(b.texts.size());
}
BENCHMARK(BM_FieldListFullRepaint)->Unit(benchmark::kMillisecond);

void BM_PlainDrawTextSameTexts(benchmark::State& state) {
  SListBench& b = ListBench();
  auto surface = Platform::CreateWindowSurface(1920, 900);
  HWND owner = reinterpret_cast<HWND>(static_cast<uintptr_t>(0xbe7c));
  HDC hdc = Platform::CreateSurfaceDC(surface, owner, POINT{0, 0}, RECT{0, 0, 1920, 900});
  CDC dc;
  dc.Attach(hdc);
  CFont* old = dc.SelectObject(&b.font);
  for (auto _ : state) {
    Platform::ResetRecording(owner);
    for (size_t i = 0; i < b.texts.size(); ++i) {
      const int row = static_cast<int>(i) / 15, column = static_cast<int>(i) % 15;
      CRect r(column * 128, 20 + row * 20, column * 128 + 128, 40 + row * 20);
      dc.DrawText(b.texts[i], &r, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    }
  }
  dc.SelectObject(old);
  dc.Detach();
  Platform::DeleteSurfaceDC(hdc);
  state.counters["cells"] = static_cast<double>(b.texts.size());
}
BENCHMARK(BM_PlainDrawTextSameTexts)->Unit(benchmark::kMillisecond);

struct SCellSurface {
  SCellSurface() {
    surface = Platform::CreateWindowSurface(400, 40);
    owner = reinterpret_cast<HWND>(static_cast<uintptr_t>(0xbe7d));
    hdc = Platform::CreateSurfaceDC(surface, owner, POINT{0, 0}, RECT{0, 0, 400, 40});
    dc.Attach(hdc);
    font.CreatePointFont(100, "Sans");
    old = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
  }
  ~SCellSurface() {
    dc.SelectObject(old);
    dc.Detach();
    Platform::DeleteSurfaceDC(hdc);
  }
  std::shared_ptr<Platform::WindowSurface> surface;
  HWND owner{};
  HDC hdc{};
  CDC dc;
  CFont font;
  CFont* old = nullptr;
};

void BM_PaintFieldCellUnderline(benchmark::State& state) {
  SCellSurface s;
  _FIELDINDIRECT cell;
  cell.strText = "12,345";
  cell.nTailLength = 3;
  cell.bTailSameSize = 0;
  cell.uTextFormat = DT_SINGLELINE | DT_VCENTER | DT_RIGHT;
  const RECT r{0, 0, 128, 20};
  for (auto _ : state) {
    Platform::ResetRecording(s.owner);
    PaintFieldCell(&s.dc, r, cell);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PaintFieldCellUnderline);

void BM_PlainDrawTextCell(benchmark::State& state) {
  SCellSurface s;
  const CString text("12,345");
  for (auto _ : state) {
    Platform::ResetRecording(s.owner);
    CRect r(0, 0, 128, 20);
    s.dc.DrawText(text, &r, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainDrawTextCell);

}  // namespace

BENCHMARK_MAIN();
