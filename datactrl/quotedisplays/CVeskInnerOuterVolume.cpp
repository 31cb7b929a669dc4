#include "CVeskInnerOuterVolume.h"

#include "CKorvixFontHolder.h"
#include "CVeskCommodity.h"
#include "CVeskUIObjectSingletonPool.h"
#include "EraseWithColor.h"
#include "SnapshotData.h"
#include "VeskDataInterface.h"
#include "VeskTickListCore.h"

IMPLEMENT_DYNAMIC(CVeskInnerOuterVolume, CQuoteDisplayShell)

BEGIN_MESSAGE_MAP(CVeskInnerOuterVolume, CQuoteDisplayShell)
  ON_WM_CREATE()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {
constexpr unsigned long kInnerWeights[2] = {20, 80};
constexpr unsigned long kOuterWeights[2] = {80, 20};
constexpr DWORD kStripLine = DT_VCENTER | DT_SINGLELINE;

CKorvixFontHolder* Fonts() { return CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder(); }
}  // namespace

CVeskInnerOuterVolume::CVeskInnerOuterVolume()
    : CQuoteDisplayShell(0, ""),
      m_crInner(VeskTickList::PaletteColor(326)),
      m_crOuter(VeskTickList::PaletteColor(320)),
      m_pFont(Fonts() ? Fonts()->GetFont() : nullptr) {
  SetDataGroups({VeskDataGroup::eCommonPriceVolumeData});
}

CVeskInnerOuterVolume::~CVeskInnerOuterVolume() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

int CVeskInnerOuterVolume::OnCreate(LPCREATESTRUCT create) {
  if (CQuoteDisplayShell::OnCreate(create) == -1) return -1;
  m_bar.SetColor(m_crInner, m_crNonConfirm, m_crOuter);
  m_bar.SetLineStyle(2);
  m_bar.ShowLine(FALSE);
  for (int i = 0; i < 2; ++i) {
    m_numbers[i].SetFiledSize(1, 2, TRUE);
    m_numbers[i].SetPercentage(i == 0 ? kInnerWeights : kOuterWeights, 2);
    m_numbers[i].SetFont(m_pFont);
  }
  return 0;
}

BOOL CVeskInnerOuterVolume::SetCommodityID(UINT commodityId) {
  UnregisterCommodityID();
  CQuoteDisplayShell::SetCommodityID(commodityId);
  if (commodityId == kNoCommodity) return FALSE;
  RegisterCommodityID();
  return TRUE;
}

void CVeskInnerOuterVolume::OnSubscribed() { RedrawNow(); }

void CVeskInnerOuterVolume::SetTextFont(CFont*) {
  m_pFont = Fonts() ? Fonts()->GetSmallFont() : nullptr;
  for (CVeskDisplay& grid : m_numbers) grid.SetFont(m_pFont);
}

void CVeskInnerOuterVolume::OnDataGroup(UINT commodityId, int group, DWORD mask) {
  if (group != VeskDataGroup::eCommonPriceVolumeData) return;
  ReadRecord(commodityId, VeskDataGroup::eCommonPriceVolumeData, [&](const VeskDataGroup::CBaseData* data) {
    auto* record = dynamic_cast<const VeskDataGroup::CCommonPriceVolumeData*>(data);
    if (!record) return;
    using Column = VeskDataGroup::CCommonPriceVolumeData::Column;
    uint8_t orders[32];
    const uint8_t count = VeskDataGroup::MasksToOrdersFixed(mask, orders, 0xFFFFFFFFu);
    const int before[3] = {m_innerVolume, m_outerVolume, m_nonConfirmVolume};
    for (uint8_t i = 0; i < count; ++i) {
      if (orders[i] == Column::InnerVolume) m_innerVolume = record->InnerVolume;
      if (orders[i] == Column::OuterVolume) m_outerVolume = record->OuterVolume;
      if (orders[i] == Column::NonConfirmVolume) m_nonConfirmVolume = record->NonConfirmVolume;
    }
    // The parent is given the same update first and has drawn the strip already: volumes that
    // came after it would wait for the commodity's next trade, for good after the close.
    if (before[0] != m_innerVolume || before[1] != m_outerVolume || before[2] != m_nonConfirmVolume) Invalidate(FALSE);
  });
}

BOOL CVeskInnerOuterVolume::OnEraseBkgnd(CDC* dc) { return EraseWithColor(*this, dc, VeskTickList::PaletteColor(177)); }

void CVeskInnerOuterVolume::PaintDisplay(CDC& dc, const CRect& client) {
  // The off-screen context starts from the erased background.
  dc.FillSolidRect(&client, VeskTickList::PaletteColor(177));
  const int width = client.Width();
  if (m_uCommodityID == kNoCommodity || width < 0) return;
  CFont* old = m_pFont ? dc.SelectObject(m_pFont) : nullptr;
  const int quarter = width / 4;
  if (m_innerVolume != 0 || m_outerVolume != 0)
    m_bar.DrawBar(&dc, CRect(client.left + quarter, client.top + 3, client.right - quarter, client.bottom - 3),
                  m_innerVolume, m_nonConfirmVolume, m_outerVolume);
  PaintInnerOuterNum(dc, client, quarter);
  if (old) dc.SelectObject(old);
}

void CVeskInnerOuterVolume::PaintInnerOuterNum(CDC& dc, const CRect& client, int quarter) {
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(m_uCommodityID);
  if (!commodity) return;
  const int type = commodity->GetType();
  const int keepSize = (type >= 7 && type <= 9) ? 0 : 1;
  auto volumeCell = [&](CVeskDisplay& grid, int column, int volume, COLORREF color, CVeskDisplay::EDrawPosType pos) {
    CString text, unit;
    int emphasis = 0;
    if (volume == 0)
      text = "-";
    else
      VeskDataLib::ConvertToShortVolumeFormat(m_uCommodityID, volume, text, unit, &emphasis, 1);
    grid.SetString(0, column, text);
    grid.SetFieldTextColor(0, column, color);
    grid.SetFieldBkColor(0, column, RGB(0, 0, 0));
    grid.SetFieldDrawTextStyle(0, column, DT_RIGHT | kStripLine);
    grid.SetFieldType(0, column, CVeskDisplay::eShowUnderlineString, emphasis, keepSize, unit);
    grid.SetDrawPositionType(0, column, pos, CString());
  };
  if (!m_bSubscribed) return;
  CVeskDisplay& inner = m_numbers[0];
  inner.SetString(0, 0, CString("內"));
  inner.SetFieldTextColor(0, 0, m_crInner);
  inner.SetFieldDrawTextStyle(0, 0, DT_LEFT | kStripLine);
  volumeCell(inner, 1, m_innerVolume, m_crInner, CVeskDisplay::ePosRight);
  CRect innerArea(client.left, client.top, client.left + quarter, client.bottom);
  inner.DrawDC(&dc, &innerArea);

  CVeskDisplay& outer = m_numbers[1];
  outer.SetString(0, 1, CString("外"));
  outer.SetFieldTextColor(0, 1, m_crOuter);
  outer.SetFieldDrawTextStyle(0, 1, DT_RIGHT | kStripLine);
  outer.SetDrawPositionType(0, 1, CVeskDisplay::ePosRight, CString());
  volumeCell(outer, 0, m_outerVolume, m_crOuter, CVeskDisplay::ePosLeft);
  CRect outerArea(client.right - quarter, client.top, client.right, client.bottom);
  outer.DrawDC(&dc, &outerArea);
}
