// What the program's tests of panels on the probe share: the public configuration, the UI pool
// and a data library without a quote server (the test adds its commodities and writes their
// records), then a main frame the probe panel opens in. UI thread.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "CKorvixMainFrame.h"
#include "CVeskCommodity.h"
#include "PooledDataSession.h"
#include "TestSupport.h"

namespace KorvixTest {

class CProbePanel;

class ProbePanelFixture : public VeskTest::TempDirTest {
 protected:
  // First step of a test's SetUp; wrap it in ASSERT_NO_FATAL_FAILURE.
  void StartSession();
  // Last step, once the probe is prepared.
  void OpenFrame();
  // The probe panel opened in the frame on the commodity; wrap it in ASSERT_NO_FATAL_FAILURE.
  void OpenProbeOn(CVeskCommodity* commodity, CProbePanel*& probe);
  void TearDown() override;
  // The process-wide settings a case may change put back as a new process has them.
  static void ResetProcessSettings();
  // The commodity's record of a group, made when it has none.
  template <class Record>
  static Record& Data(CVeskCommodity* commodity) {
    VeskDataGroup::CBaseData* data = commodity->GetData(Record::sm_tType);
    if (!data) data = commodity->CreateData(Record::sm_tType);
    return *dynamic_cast<Record*>(data);
  }
  // A listed warrant (stock type 9) made in the session.
  CVeskCommodity* AddListedWarrant(const char* symbol) {
    CVeskCommodity* warrant = session.Add(eMarketTSE, symbol);
    warrant->SetProperty(eCPStockType, LONG(9));
    return warrant;
  }
  // The library tells the windows that the group of the commodity changed, as its decoders do.
  static void Arrive(CVeskCommodity* commodity, VeskDataGroup::EDataGroupType group);
  // A colour of the palette in force.
  static COLORREF Palette(uint32_t entry);
  // The reference price, then its arrival.
  static void Reference(CVeskCommodity* commodity, LONG ref);
  // A day of (time, price) ticks of ten lots each, with its high and low, then its arrival.
  static void Ticks(CVeskCommodity* commodity, const std::vector<std::pair<LONG, LONG>>& ticks);

  CPooledDataSession session;
  CKorvixMainFrame* frame = nullptr;
  HWND hwnd = nullptr;
  // The lines the frame wrote to the panel log.
  std::vector<std::string> panelLog;
};

}  // namespace KorvixTest
