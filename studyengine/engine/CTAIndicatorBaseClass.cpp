#include "CTAIndicatorBaseClass.h"

#include "CBaseDataMemory.h"
#include "CDividendDataMemory.h"
#include "CGlobalSetting.h"
#include "CKorvixFontHolder.h"
#include "CVeskCommodity.h"
#include "CVeskMemDC.h"
#include "ConfigPaths.h"
#include "CVeskPalette.h"
#include "CVeskSetting.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskDataInterface.h"

namespace {

CVeskPalette* PaneColours() { return CVeskUIObjectSingletonPool::Instance().GetVeskPalette(); }

sRealTimeInfo NotAvailableRealTimeInfo() {
  sRealTimeInfo info{};
  info.open = info.high = info.low = info.close = HistoryRecord::kNoValue;
  info.openState = info.highState = info.lowState = info.closeState = 2;
  info.reference = HistoryRecord::kNoValue;
  info.commodityId = HistoryRecord::kNoCommodity;
  return info;
}


// Keys "a1".. of `section` (default `fallback`) into `periods`, each kept one with layout colour
// `firstColour` + its key's index; `keep(index, period)` may change the period, or answer false to
// drop it.
template <class Keep>
void LoadPeriodKeys(CVeskSetting& setting, const char* section, int count, int fallback, unsigned firstColour,
                    std::vector<int>& periods, std::vector<COLORREF>& colours, Keep&& keep) {
  CVeskPalette* palette = CVeskUIObjectSingletonPool::Instance().GetVeskPalette();
  periods.clear();
  colours.clear();
  for (int i = 0; i < count; ++i) {
    CString key;
    key.Format("a%d", i + 1);
    int period = setting.QueryInteger(section, key, fallback);
    if (!keep(static_cast<size_t>(i), period)) continue;
    periods.push_back(period);
    colours.push_back(palette->GetLayoutColor(firstColour + static_cast<unsigned>(i)));
  }
}

}  // namespace

CTAIndicatorBaseClass::CTAIndicatorBaseClass() {
  CVeskPalette* palette = PaneColours();
  m_crGrid = palette->GetLayoutColor(6);
  m_crFrame = palette->GetLayoutColor(26);
  m_crAxisText = palette->GetColor(324);
  m_crFocusFrame = palette->GetColor(320);
  m_crQueryTag = palette->GetColor(306);
  m_sRealTimeInfo = NotAvailableRealTimeInfo();
  m_nMaxTickNum = VeskConfig::CGlobalSetting::Instance().GetTAMaxTickNum();
}

CTAIndicatorBaseClass::~CTAIndicatorBaseClass() = default;

int CTAIndicatorBaseClass::Initialize() {
  SetFont();
  SetLayoutColor();
  return 1;
}

int CTAIndicatorBaseClass::Finalize() { return 1; }

void CTAIndicatorBaseClass::SetTimeRegion(OrderType::ETimeRegion region) { m_eTimeRegion = region; }

int CTAIndicatorBaseClass::GetFlagPoint(long index, CPoint& point) {
  // Only a pane whose bars have a flag value has a point the mouse snaps to.
  const long flag = GetHistoryDataFlag(index);
  if (flag == -1) return 0;
  point = CPoint(RecordCenterX(index), GetInRectY(flag, m_bDrawKeepSpace, 0));
  return 1;
}

void CTAIndicatorBaseClass::SetHistoryData(CBaseDataMemory*, EStdHistory period) { PlacePageOnNewData(period); }

void CTAIndicatorBaseClass::ResetParameter() {
  m_bNeedReset = 1;
  m_bShowQueryLine = 0;
  m_nRangeMax = 100;
  m_nRangeMin = 0;
  m_nPosStart = m_nPosEnd = 0;
  m_nPerPageNum = m_nUserPerPageNum != 0 ? m_nUserPerPageNum : (GetIsSimpleKLineTA() ? 30 : 100);
  m_nQueryLinePos = m_nPerPageNum - 1;
  ClearDataContainer();
  CalcSingleW();
}

void CTAIndicatorBaseClass::SetQueryHLinePos() {}
void CTAIndicatorBaseClass::ShowMouseMoveTag_Date(CDC*, CPoint) {}
long CTAIndicatorBaseClass::QueryHisDataPosition(uint64_t) { return -1; }
int CTAIndicatorBaseClass::CalcRangeAVGVolPrice(long, long, CString&, CString&, CString&) { return 0; }
int CTAIndicatorBaseClass::GetQueryLineDateString(CString&, int) { return 0; }
int CTAIndicatorBaseClass::GetQueryLineOHDCData(sRealTimeInfo&) { return 0; }
int CTAIndicatorBaseClass::GetExPortTAData(std::vector<CString>&) { return 0; }
int CTAIndicatorBaseClass::GetExPortMarData(std::vector<CString>&) { return 0; }
uint64_t CTAIndicatorBaseClass::GetHistoryDataTime(long) { return 0; }
long CTAIndicatorBaseClass::GetHistoryDataFlag(long) { return -1; }
void CTAIndicatorBaseClass::CalcRecoveryDividend() {}

void CTAIndicatorBaseClass::CalcRangerLimit() {
  m_nRangeMax = 100;
  m_nRangeMin = 0;
}

void CTAIndicatorBaseClass::ClearDataContainer() {
  m_dqDividends.clear();
  m_dqExDividendBars.clear();
}

int CTAIndicatorBaseClass::SetConfigFieldPath(const char* path) {
  if (!path) return 0;
  m_strConfigPath = path;
  return 1;
}

int CTAIndicatorBaseClass::InitializePane(const char* name, bool keepSpace) {
  SetFont();
  SetLayoutColor();
  SetIndicatorName(name);
  LoadParameter();
  if (!keepSpace) SetIsDrawKeepSpace(0);
  return 1;
}

void CTAIndicatorBaseClass::LoadSettings(CVeskSetting& setting) const {
  char path[260] = {0};
  if (VeskConfig::GetPrivateConfigFilePath(m_strConfigPath, path, sizeof(path))) setting.LoadFile(path);
}

void CTAIndicatorBaseClass::LoadPeriodSet(CVeskSetting& setting, const char* section, int fallback,
                                          unsigned firstColour, std::vector<int>& periods,
                                          std::vector<COLORREF>& colours, int keys) const {
  // A negative period from an edited file would read before the first bar: dropped like 0.
  LoadPeriodKeys(setting, section, keys, fallback, firstColour, periods, colours,
                 [](size_t, int period) { return period >= 1; });
}

int CTAIndicatorBaseClass::QueryLength(CVeskSetting& setting, const char* section, const char* key, int fallback) {
  const int length = setting.QueryInteger(section, key, fallback);
  return length < 1 ? fallback : length;
}

void CTAIndicatorBaseClass::LoadAveragePeriods(CVeskSetting& setting, const char* section, int count,
                                               unsigned firstColour, std::vector<int>& periods,
                                               std::vector<COLORREF>& colours, std::vector<int>& shown) {
  LoadPeriodKeys(setting, section, count, 5, firstColour, periods, colours, [&](size_t j, int& period) {
    if (period < 1) {
      period = 5;
      shown[j] = 0;
    }
    return true;
  });
}

int CTAIndicatorBaseClass::SetIndicatorName(const char* name) {
  if (!name) return 0;
  m_strIndicatorName = name;
  return 1;
}

void CTAIndicatorBaseClass::SetTAFont(int textHeight, CFont* taFont, CFont* taLevelFont) {
  m_nTextHeight = textHeight;
  m_pTAFont = taFont;
  m_pTALevelFont = taLevelFont;
}

void CTAIndicatorBaseClass::SetFont() {
  m_nTextHeight = 17;
  auto make = [](CFont& font, const char* face, int height, int width) {
    font.DeleteObject();
    font.CreateFont(height, width, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, face);
  };
  make(m_fontAxis, "微軟正黑體", m_nTextHeight, 0);
  make(m_fontQueryValue, "微軟正黑體", 19, 0);
  make(m_fontHighLow, "Comic Sans MS", 18, 7);
  make(m_fontDeduction, "Comic Sans MS", 16, 0);
  CKorvixFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder();
  m_nTextHeight = static_cast<int>(holder->GetSmallUnitHeight());
  m_pTAFont = m_pTALevelFont = holder->GetSmallFont();
}

void CTAIndicatorBaseClass::SetTAMode(OrderType::ETAMode mode) {
  m_eTAMode = mode;
  m_nMaxTickNum = VeskConfig::CGlobalSetting::Instance().GetTAMaxTickNum();
  if (mode != OrderType::ETA_MODE_MAIN) {
    m_nMaxTickNum = 1000;
    m_nLeftInfoWidth = 2;
    m_nTopOffset = mode == OrderType::ETA_MODE_SIMPLE_KLINE ? 30 : mode == OrderType::ETA_MODE_STOCKS ? 52 : 45;
    m_nRightAxisWidth = 68;
    m_nReservedTickNum = 2;
    return;
  }
  m_nRightAxisWidth = 68;
  m_nTopOffset = 2;
  if (!m_bLeftKBarInfo)
    m_nLeftInfoWidth = 0;
  else if (m_eLeftInfoType == LKS_NARROW)
    m_nLeftInfoWidth = 150;
  else if (m_eLeftInfoType == LKS_WIDE)
    m_nLeftInfoWidth = 250;
}

void CTAIndicatorBaseClass::UpdateTAMaxTickNumByTAMode() {
  m_nMaxTickNum = m_eTAMode != OrderType::ETA_MODE_MAIN ? 1000 : VeskConfig::CGlobalSetting::Instance().GetTAMaxTickNum();
}

void CTAIndicatorBaseClass::SetEnableAppearLeftKBarInfo(int on) {
  m_bLeftKBarInfo = on;
  SetTAMode(m_eTAMode);
}

void CTAIndicatorBaseClass::SetIndicatorDOHLShowType(ELeftKBarDOHLShowType type) {
  m_eLeftInfoType = type;
  SetTAMode(m_eTAMode);
}

bool CTAIndicatorBaseClass::isAllowHalfLog() const {
  return m_eIndicatorType == IT_KLINE || m_eIndicatorType == IT_TOWER || m_eIndicatorType == IT_SAR;
}

void CTAIndicatorBaseClass::SetHalfLog(int on) { m_bHalfLog = isAllowHalfLog() ? on : 0; }

void CTAIndicatorBaseClass::SetIsDrawVGridOnlyZero(int on) {
  m_bDrawVGridOnlyZero = on;
  if (on) m_nValueDivisions = 1;
}

void CTAIndicatorBaseClass::SetPressureSupportButtonName(int count) {
  if (count > 0)
    m_strPressSupportName.Format("分價(%d)", count);
  else
    m_strPressSupportName = "分價";
}

void CTAIndicatorBaseClass::ReLoadConfig() {
  LoadParameter();
  if (!m_bNeedReset) ReCalcParameter();
}

void CTAIndicatorBaseClass::ReCalcParameter() {
  if (m_nDataCount == 0) return;
  Calculate();
  CalcRangerLimit();
  if (DateTagsStillHold()) return;
  m_dqDateTagPos.clear();
  CalcDateTagPos();
}

void CTAIndicatorBaseClass::SetLayoutColor() {
  CVeskPalette* palette = PaneColours();
  m_crBack = palette->GetLayoutColor(4);
  m_crGrid = 0x282828;
  m_crFrame = palette->GetLayoutColor(26);
  LoadParameter();
  if (!m_bNeedReset) ReCalcParameter();
}

void CTAIndicatorBaseClass::SetPrintStatus(int printing) {
  if (!printing) {
    SetLayoutColor();
    return;
  }
  m_crBack = 0xFFFFFF;
  m_crGrid = 0;
  m_crFrame = 0;
}

void CTAIndicatorBaseClass::SetDividendData(CBaseDataMemory* memory) {
  if (memory) {
    m_dqDividends.clear();
    const auto* dividends = dynamic_cast<CDividendDataMemory*>(memory);
    if (!dividends || memory->GetDataCount() == 0) return;
    for (unsigned i = 0; i < dividends->GetDataCount(); ++i)
      if (const _Divids* d = dividends->GetDividendData(i)) m_dqDividends.push_back(*d);
  }
  if (m_bRecoveryDividend && !m_dqDividends.empty() && m_nDataCount > 0) {
    CalcRecoveryDividend();
    Calculate();
    CalcRangerLimit();
  }
}

void CTAIndicatorBaseClass::UpdateDotByProduct() {
  if (const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_nCommodityId)) m_nValueDot = commodity->GetDot();
}

void CTAIndicatorBaseClass::DestroyHistoryDataPt() { DeleteDrawObjectAll(); }

bool CTAIndicatorBaseClass::CheckIsTWIndex() const {
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_nCommodityId);
  if (!commodity) return false;
  const int type = static_cast<int>(commodity->GetType());
  return type >= 1 && type <= 4;
}

CString CTAIndicatorBaseClass::GetStringFromPeriodType(int period) {
  static const char* const kNames[] = {"1分", "5分", "10分", "15分", "20分", "30分", "60分", "日", "週", "月"};
  if (period < 0 || period > 9) return CString();
  return CString(kNames[period]);
}

CPen* CTAIndicatorBaseClass::ScratchPen(int style, int width, COLORREF color) {
  m_penScratch.DeleteObject();
  m_penScratch.CreatePen(style, width, color);
  return &m_penScratch;
}

CBrush* CTAIndicatorBaseClass::ScratchBrush(COLORREF color) {
  m_brushScratch.DeleteObject();
  m_brushScratch.CreateSolidBrush(color);
  return &m_brushScratch;
}

void CTAIndicatorBaseClass::PaintIndicator(CDC* dc) {
  // A pane the layout left without room (one kept beyond a smaller layout's count) shows nothing.
  if (!dc || m_rcPane.IsRectEmpty()) return;
  CVeskMemDC mem(*dc, &m_rcPane);
  mem.FillRect(&m_rcPane, ScratchBrush(m_crBack));
  CFont* oldFont = m_pTAFont ? mem.SelectObject(m_pTAFont) : nullptr;
  if (m_eTAMode == OrderType::ETA_MODE_MAIN)
    DrawNormalTAIndicator(&mem);
  else
    DrawSmallTAIndicator(&mem);
  mem.ExcludeClipRect(0, m_rcPane.top, m_nLeftInfoWidth, m_rcPane.bottom);
  mem.ExcludeClipRect(m_rcPane.right - m_nRightAxisWidth, m_rcPane.top, m_rcPane.right, m_rcPane.bottom);
  if (m_eTAMode == OrderType::ETA_MODE_MAIN && !m_setDrawObjects.empty()) DrawObject(&mem);
  if (oldFont) mem.SelectObject(oldFont);
}

void CTAIndicatorBaseClass::PaintQueryLine(CDC* dc) {
  if (dc && m_bShowQueryLine && m_nDataCount != 0) DrawQueryHLine(dc);
}

void CTAIndicatorBaseClass::DrawNormalTAIndicator(CDC* dc) {
  DrawGrid(dc);
  DrawQueryVLine(dc);
  DrawBoundFrame(dc);
  DrawIndicator(dc);
  // After the chart: a wide caption moves the switch over the chart's corner.
  DrawCheckPressureSupportCheckBtn(dc);
  DrawName(dc);
  DrawMainGridLine(dc);
  if (m_bShowQueryLine && m_nDataCount != 0) DrawQueryHLine(dc);
  if (m_nDataCount >= 1 && m_bMainWindow) DrawQueryOHDC(dc);
}

void CTAIndicatorBaseClass::DrawSmallTAIndicator(CDC* dc) {
  DrawBoundFrame(dc);
  DrawQueryVLine(dc);
  DrawIndicator(dc);
  DrawName(dc);
  if (GetIsAdvanceTA()) DrawQueryBarInfo(dc);
  if (m_bShowQueryLine && m_nDataCount != 0) {
    DrawQueryHLine(dc);
    if (GetIsSimpleKLineTA()) DrawQueryBarInfo(dc);
  }
  DrawCheckPressureSupportCheckBtn(dc);
}
