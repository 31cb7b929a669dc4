#include "OTRPositionQuotes.h"

#include <cstdlib>

#include "CKorvixOTRFuturesBase.h"
#include "CVeskCommodity.h"
#include "CommodityFuturesHelper.h"
#include "CommodityReferenceHelper.h"
#include "KorvixOTRUtiTools.h"
#include "VeskDataInterface.h"
#include "platform/Wnd.h"

namespace {
// The data group of the third subscription of the futures position cells.
constexpr VeskDataGroup::EDataGroupType kPositionQuoteGroup4 = VeskDataGroup::eCommodityWarningData;
}  // namespace

bool COTRPositionQuotes::AddCell(CWnd* window, uint32_t commodityId, bool group4) {
  if (commodityId == 0xFFFFFFFF || !m_QuoteCells.AddRecord(window, commodityId)) return false;
  if (group4) VeskDataLib::RegisterTrigger(window ? window->GetSafeHwnd() : nullptr, commodityId, kPositionQuoteGroup4);
  return true;
}

void COTRPositionQuotes::Clear(CWnd* window, bool group4) {
  HWND hwnd = window ? window->GetSafeHwnd() : nullptr;
  if (group4)
    for (const auto& entry : m_QuoteCells.Records()) VeskDataLib::UnregisterTrigger(hwnd, entry.first, kPositionQuoteGroup4);
  m_QuoteCells.UnRegisterCommodity(window);
  m_FutureTargets.clear();
  m_SpotTargets.clear();
}

void COTRPositionQuotes::RegisterWithTargets(CWnd* window, uint32_t id, bool futuresUnderlyings) {
  if (id == 0xFFFFFFFF) return;
  CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
  const CString underlying = FuturesTrimmed(CommodityHelper::GetUnderlyingSymbol(commodity));
  const uint32_t target = VeskDataLib::QueryCommodityIDBySymbol(underlying.GetString());
  if (futuresUnderlyings && (underlying.Left(4) == "FITG" || underlying.Left(5) == "FIRHF" || underlying.Left(5) == "FIRTF")) {
    AddCell(window, id, false);
    if (target == 0xFFFFFFFF) return;
    m_FutureTargets.emplace(id, target);
    AddCell(window, target, false);
    return;
  }
  if (!AddCell(window, id, false)) return;
  const CString contractDate = CommodityHelper::GetContractDate(commodity);
  if (target == 0xFFFFFFFF) return;
  m_SpotTargets.emplace(id, target);
  AddCell(window, target, false);
  CString futureSymbol;
  CVeskCommodity* under = VeskDataLib::QueryCommodity(target);
  if (!under || !CommodityHelper::MakeFutureCalvenorSymbol(under->GetSymbol(), contractDate, futureSymbol)) return;
  const uint32_t future = FuturesCommodityOf(futureSymbol);
  if (future == 0xFFFFFFFF) return;
  m_FutureTargets.emplace(id, future);
  AddCell(window, future, false);
}

CString OTRPositionText(int kind, char side, int qty, const CString& date, const CString& currency,
                        const CString& reportDate) {
  switch (kind) {
    case 7:
      return KorvixOTRUtiTools::GetBSType(qty < 0 ? (side == 'B' ? 'S' : 'B') : side);
    case 66:
      return FuturesVolume(std::abs(qty));
    case 67:
      if (FuturesTrimmed(date) == reportDate) return "有成交";
      return KorvixOTRUtiTools::FormatDateToTW(date, "YYYYMMDD");
    case 80: {
      const CString word = FuturesTrimmed(currency);
      return word.CompareNoCase("台") == 0 ? CString() : word;
    }
    default:
      return CString();
  }
}

bool OTRPositionStyle(int kind, char side, int qty, SFuturesCellStyle& s) {
  switch (kind) {
    case 7: {
      const bool buy = (qty > 0 && side == 'B') || (qty <= 0 && side == 'S');
      s.crText = FuturesPaletteColor(buy ? 30 : 32), s.crBack = FuturesPaletteColor(buy ? 31 : 33);
      s.fillBack = true;
      s.format = DT_CENTER;
      return true;
    }
    case 66:
      s.crText = FuturesPaletteColor(298);
      return true;
    case 67:
      if (s.text == "有成交") s.crText = FuturesPaletteColor(318);
      return true;
    case 80:
      s.crText = FuturesLayoutColor(5), s.crBack = FuturesLayoutColor(4);
      s.format = DT_CENTER;
      return true;
    default:
      return false;
  }
}

bool OTRQuoteStyle(const COTRPositionQuotes& quotes, uint32_t commodityId, SFuturesCellStyle& style) {
  const SOTRQuoteCell* cell = commodityId == 0xFFFFFFFF ? nullptr : quotes.Find(commodityId);
  if (!cell) {
    style.draw = false;
    return false;
  }
  style.text = cell->strLastPrice;
  style.crText = cell->crText, style.crBack = cell->crBack, style.fillBack = true;
  return true;
}
