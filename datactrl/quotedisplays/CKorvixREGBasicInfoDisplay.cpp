#include "CKorvixREGBasicInfoDisplay.h"

#include "CVeskCommodity.h"
#include "GroupedNumberFormat.h"
#include "REGBrokerRecord.h"
#include "VeskDataInterface.h"
#include "VeskTickListCore.h"

IMPLEMENT_DYNCREATE(CKorvixREGBasicInfoDisplay, HeadedGridDisplay)

BEGIN_MESSAGE_MAP(CKorvixREGBasicInfoDisplay, HeadedGridDisplay)
  ON_WM_CREATE()
  ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {
constexpr unsigned long kBasicHeadingWeights[4] = {10, 8, 1, 1};
constexpr unsigned long kBasicDetailWeights[5] = {4, 9, 2, 4, 1};
constexpr DWORD kBasicLeft = DT_SINGLELINE | DT_VCENTER;
const char* const kBasicLabels[5] = {"股息    ：", "員工分紅：", "有償新股：", "有償認股：", "無償認股："};
const char* const kBasicUnits[5] = {"元", "股", "股", "元", "股"};
}  // namespace

CKorvixREGBasicInfoDisplay::CKorvixREGBasicInfoDisplay() : HeadedGridDisplay("KorvixREGBasicInfoDisplay") {}

CKorvixREGBasicInfoDisplay::~CKorvixREGBasicInfoDisplay() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

int CKorvixREGBasicInfoDisplay::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  m_heading.SetFiledSize(1, 4, TRUE);
  m_heading.SetPercentage(kBasicHeadingWeights, 4);
  const char* heading[3] = {"除權除息資訊：原股本", "", "股"};
  const DWORD formats[3] = {kBasicLeft, kBasicLeft | DT_CENTER, kBasicLeft | DT_RIGHT};
  for (int i = 0; i < 3; ++i) {
    m_heading.SetString(0, i, CString(heading[i]));
    m_heading.SetFieldTextColor(0, i, VeskTickList::PaletteColor(298));
    m_heading.SetFieldBkColor(0, i, VeskTickList::PaletteColor(326));
    m_heading.SetFieldDrawTextStyle(0, i, formats[i]);
  }
  m_grid.SetFiledSize(5, 5, TRUE);
  m_grid.SetPercentage(kBasicDetailWeights, 5);
  for (unsigned long row = 0; row < 5; ++row)
    for (unsigned long column = 0; column < 5; ++column) {
      m_grid.SetFieldTextColor(row, column, VeskTickList::PaletteColor(row % 2 ? 324 : 298));
      m_grid.SetFieldBkColor(row, column, VeskTickList::PaletteColor(177));
      m_grid.SetFieldDrawTextStyle(row, column, column == 1 || column == 3 ? kBasicLeft | DT_RIGHT : kBasicLeft);
    }
  UseProductFont();
  return 0;
}

void CKorvixREGBasicInfoDisplay::ClearData() {
  m_grid.ClearAllString();
  for (int row = 0; row < 5; ++row) {
    m_grid.SetString(row, 0, CString(kBasicLabels[row]));
    m_grid.SetString(row, 2, CString(kBasicUnits[row]));
  }
  m_grid.SetString(0, 3, CString("除權日"));
  m_grid.SetString(2, 3, CString("除息日"));
}

BOOL CKorvixREGBasicInfoDisplay::SetCommodityID(UINT commodityId) {
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(commodityId);
  if (!commodity || commodity->GetType() != eMarketREG) return FALSE;
  m_uShown = commodityId;
  ClearData();
  return TRUE;
}

void CKorvixREGBasicInfoDisplay::SetREGBasicData(UINT commodityId, OrderType::SERGBroker record) {
  if (commodityId != m_uShown || m_uShown == kNoCommodity) return;
  const std::pair<int, int32_t> values[3] = {{1, REGBrokerRecord::EmployeeBonusShares(record)},
                                             {2, REGBrokerRecord::PaidNewShares(record)},
                                             {4, REGBrokerRecord::FreeSubscriptionShares(record)}};
  for (const auto& [row, value] : values) {
    CString text;
    VeskUtility::VolumeFormatA(text, static_cast<LONG>(value), 1);
    m_grid.SetString(row, 1, text);
  }
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKorvixREGBasicInfoDisplay::OnSize(UINT type, int cx, int cy) {
  HeadedGridDisplay::OnSize(type, cx, cy);
  CRect client;
  GetClientRect(&client);
  m_headingRect = CRect(client.left, client.top, client.right, cy / 6);
  m_gridRect = CRect(client.left, cy / 6, client.right, client.bottom);
}
