#include "CKorvixMarData.h"

#include "CVeskCommodity.h"
#include "VeskDataInterface.h"
#include "VeskDataMessages.h"

IMPLEMENT_DYNCREATE(CKorvixMarData, TextPageDisplay)

BEGIN_MESSAGE_MAP(CKorvixMarData, TextPageDisplay)
  ON_WM_DESTROY()
  ON_MESSAGE(WM_VESK_MARGIN_DATA_IN, OnKorvixMarDataIn)
END_MESSAGE_MAP()

CKorvixMarData::CKorvixMarData() : TextPageDisplay("KorvixMarData") {}

CKorvixMarData::~CKorvixMarData() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

void CKorvixMarData::OnDestroy() {
  m_skin.DeleteAll();
  UnRegisterMarData();
  TextPageDisplay::OnDestroy();
}

BOOL CKorvixMarData::SetCommodityID(UINT commodityId) {
  UnRegisterMarData();
  if (!VeskDataLib::QueryCommodity(commodityId)) return FALSE;
  m_strText.Empty();
  ApplyNullStatus();
  RegisterMarData(commodityId);
  m_uRegistered = commodityId;
  return TRUE;
}

void CKorvixMarData::RegisterMarData(UINT commodityId) { VeskDataLib::RegisterMarData(GetSafeHwnd(), commodityId); }

void CKorvixMarData::UnRegisterMarData() {
  if (m_uRegistered == kNoCommodity) return;
  VeskDataLib::UnregisterMarData(GetSafeHwnd(), m_uRegistered);
  m_uRegistered = kNoCommodity;
}

LRESULT CKorvixMarData::OnKorvixMarDataIn(WPARAM wParam, LPARAM lParam) {
  if (static_cast<UINT>(wParam) != m_uRegistered || m_uRegistered == kNoCommodity) return 0;
  const auto* record = reinterpret_cast<const OrderType::SMarData*>(lParam);
  if (!record) return 0;
  m_strText = RecordText(*record);
  ApplyTextStatus(*record);
  ShowFromTop();
  return 1;
}

void CKorvixMarData::ApplyTextStatus(OrderType::SMarData record) { WriteTextPage(m_page, BuildTextPage(record)); }

void CKorvixMarData::ApplyNullStatus() { WriteTextPage(m_page, BuildNullPage()); }
