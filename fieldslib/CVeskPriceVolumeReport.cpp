#include "CVeskPriceVolumeReport.h"

#include "CVeskCommodity.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "ElementArrayData.h"
#include "GroupedNumberFormat.h"
#include "NumberDisplayFormat.h"
#include "SnapshotData.h"
#include "platform/Controls/ListCtrl.h"

namespace {

const STickListColumn kPVColumns[] = {{"成交價", 9, 9}, {"成交量", 8, 8}, {"", 8, 8}, {"百分比", 8, 8}, {"註記", 8, 8}};
constexpr COLORREF kPVSupportColor = RGB(58, 186, 147);
constexpr COLORREF kPVPressureColor = RGB(226, 60, 44);
constexpr COLORREF kPVCurrentColor = RGB(234, 167, 29);
constexpr COLORREF kPVOtherBarColor = RGB(48, 101, 206);

}  // namespace

IMPLEMENT_DYNAMIC(CVeskPriceVolumeReport, CVeskTickListBase)

CVeskPriceVolumeReport::CVeskPriceVolumeReport() : CVeskTickListBase(kPVColumns, 5, STickListTraits()) {}

void CVeskPriceVolumeReport::Initialize() {
  InitializeColumns();
  SetHeaderExtraHeight(-5);
}

void CVeskPriceVolumeReport::Clear() {
  // The rows go with the count: a next commodity with as many prices must set its count again.
  m_rows.clear();
  m_currentIndex = -1;
  if (!GetSafeHwnd()) return;
  SetItemCountEx(0, LVSICF_NOINVALIDATEALL);
  RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_VESK_SKINSCROLLBAR_REDRAW, 0, 0);
}

void CVeskPriceVolumeReport::SetVeskCommodity(const CVeskCommodity* commodity) {
  if (!commodity) return;
  m_dot = commodity->GetDot();
  m_divisor = commodity->GetDivisor();
  m_market = commodity->GetType();
}

void CVeskPriceVolumeReport::UpdateCommonPassivatePriceVolumeData(
    const VeskDataGroup::CCommonPassivatePriceVolumeData* record, DWORD) {
  if (record) m_prices.Take(*record);
}

void CVeskPriceVolumeReport::UpdateCommonAskBidPriceVolume(const VeskDataGroup::CCommonAskBidPriceVolumeData* record,
                                                           DWORD mask) {
  if (!record || mask == 0) return;
  m_map.Build(*record);
  const LONG last = m_map.lastPrice;
  m_maxVolume = m_totalVolume = 0;
  m_pressurePrice = m_supportPrice = VeskTickList::kNoValue;
  m_pressureVolume = m_supportVolume = 0;
  const size_t oldCount = m_rows.size();
  m_rows.clear();
  m_currentIndex = -1;
  for (const auto& [price, volume] : m_map.volumes) {
    m_totalVolume += volume;
    m_maxVolume = std::max(m_maxVolume, volume);
    // Ties go to the price nearer the last trade.
    if (price > last && (volume > m_pressureVolume || (volume == m_pressureVolume && price < m_pressurePrice))) {
      m_pressurePrice = price;
      m_pressureVolume = volume;
    }
    if (price < last && (volume > m_supportVolume || (volume == m_supportVolume && price > m_supportPrice))) {
      m_supportPrice = price;
      m_supportVolume = volume;
    }
    if (price == last) m_currentIndex = static_cast<int>(m_rows.size());
    m_rows.push_back({price, volume, (price == m_prices.open ? 1 : 0) | (price == last ? 2 : 0)});
  }
  if (!GetSafeHwnd()) return;
  if (oldCount != m_rows.size()) {
    SetItemCountEx(static_cast<int>(m_rows.size()), LVSICF_NOINVALIDATEALL);
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_VESK_SKINSCROLLBAR_REDRAW, 0, 0);
  }
  RedrawUI();
}

void CVeskPriceVolumeReport::RedrawUI() {
  if (!GetSafeHwnd()) return;
  const int top = GetTopIndex();
  RedrawItems(top, top + std::min(static_cast<int>(m_rows.size()), GetCountPerPage() + 1));
  UpdateWindow();
}

bool CVeskPriceVolumeReport::IsSupportRow(int index) const {
  const SRow& r = m_rows[static_cast<size_t>(index)];
  return r.price == m_supportPrice && r.volume == m_supportVolume && m_currentIndex >= 0 && index < m_currentIndex;
}

bool CVeskPriceVolumeReport::IsPressureRow(int index) const {
  const SRow& r = m_rows[static_cast<size_t>(index)];
  return r.price == m_pressurePrice && r.volume == m_pressureVolume && m_currentIndex >= 0 && index > m_currentIndex;
}

void CVeskPriceVolumeReport::OnGetDisplayInfo(UINT row, UINT column, _FIELDINDIRECT& cell) { GetRowColString(row, column, cell); }

void CVeskPriceVolumeReport::GetRowColString(UINT row, UINT column, _FIELDINDIRECT& cell) {
  const int index = static_cast<int>(m_rows.size()) - 1 - static_cast<int>(row);
  if (index < 0 || index >= static_cast<int>(m_rows.size())) return;
  const SRow& r = m_rows[static_cast<size_t>(index)];
  const int status = m_prices.Status(r.price);
  constexpr UINT right = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  cell.nDrawKind = 1;
  switch (column) {
    case 0:
      VeskTickList::FillPriceCell(cell, r.price, status, m_dot, m_divisor, m_bHideZero,
                                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      break;
    case 1:
      VeskUtility::VolumeFormatA(cell.strText, r.volume, 1);
      VeskTickList::SetOddLotTail(cell, m_market == eMarketREG || m_market == eMarketTSE_ODD || m_market == eMarketOTC_ODD);
      cell.clrText = VeskTickList::PaletteColor(176);
      cell.clrBk = VeskTickList::LayoutColor(4);
      cell.uTextFormat = right;
      cell.nColorKind = 2;
      break;
    case 2:
      cell.nDrawKind = 3;
      if (m_maxVolume > 0) cell.strText.Format("%f", static_cast<double>(r.volume) / static_cast<double>(m_maxVolume));
      cell.clrBk = VeskTickList::LayoutColor(4);
      cell.uTextFormat = right;
      cell.nColorKind = 5;
      cell.clrText = IsSupportRow(index)    ? kPVSupportColor
                     : IsPressureRow(index) ? kPVPressureColor
                     : index == m_currentIndex ? kPVCurrentColor
                                               : kPVOtherBarColor;
      break;
    case 3: {
      if (m_totalVolume > 0)
        cell.strText.Format("%3.2f%%", static_cast<double>(r.volume) / static_cast<double>(m_totalVolume) * 100.0);
      COLORREF text = 0, back = 0;
      VeskTickList::PriceStatusColors(status, text, back);
      cell.clrText = VeskTickList::PaletteColor(text);
      cell.clrBk = VeskTickList::LayoutColor(4);
      cell.uTextFormat = right;
      cell.nColorKind = VeskTickList::PriceColorKind(status);
      break;
    }
    case 4: {
      static const char* const kPVNotes[] = {"", "開", "現", "開+現"};
      cell.strText = kPVNotes[r.mark & 3];
      cell.uTextFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
      cell.nColorKind = 0;
      cell.clrBk = VeskTickList::LayoutColor(4);
      const bool plain = CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetLayoutGroupIndex() != 0;
      if (IsSupportRow(index)) {
        if (!cell.strText.IsEmpty()) cell.strText += "+";
        cell.strText += "支撐";
        cell.clrText = kPVSupportColor;
      } else if (IsPressureRow(index)) {
        if (!cell.strText.IsEmpty()) cell.strText += "+";
        cell.strText += "壓力";
        cell.clrText = kPVPressureColor;
      } else if (index == m_currentIndex) {
        cell.clrText = kPVCurrentColor;
      } else {
        cell.clrText = VeskTickList::PaletteColor(plain ? 336 : 300);
      }
      break;
    }
    default:
      return;
  }
  ChangeFieldLayoutColor(cell);
}

CString CVeskPriceVolumeReport::GetTPItemText(int row, int column) const {
  CString text;
  const int index = static_cast<int>(m_rows.size()) - 1 - row;
  if (index < 0 || index >= static_cast<int>(m_rows.size())) return text;
  const SRow& r = m_rows[static_cast<size_t>(index)];
  switch (column) {
    case 0:
      VeskUtility::PriceFormatA(text, r.price, static_cast<DWORD>(m_prices.Status(r.price)), m_dot, m_divisor, 1);
      if (m_bHideZero) VeskUtility::TrimDecimalRightZero(text, 0);
      break;
    case 1: VeskUtility::VolumeFormatA(text, r.volume, 1); break;
    case 2:
      if (m_totalVolume > 0) {
        const int percent = std::max(1, static_cast<int>(r.volume * 100 / m_totalVolume));
        text = CString('|', percent);
      }
      break;
    case 3:
      if (m_totalVolume > 0) text.Format("%3.2f%%", static_cast<double>(r.volume) / static_cast<double>(m_totalVolume) * 100.0);
      break;
    case 4: {
      _FIELDINDIRECT cell;
      const_cast<CVeskPriceVolumeReport*>(this)->GetRowColString(static_cast<UINT>(row), 4, cell);
      text = cell.strText;
      break;
    }
    default: break;
  }
  return text;
}

CString CVeskPriceVolumeReport::GetExportHeaderText(int column) {
  CString caption = CVeskAdvListCtrl::GetExportHeaderText(column);
  return caption.IsEmpty() ? CString("量排名") : caption;
}

BOOL CVeskPriceVolumeReport::ExportToExcel(const CString& name, const CString& title) {
  return ExportToCsvFile("%s\\_%s_%s.csv", name, title);
}

