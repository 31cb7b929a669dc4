#include "TypedInputInterpreter.h"

#include <cstdlib>

#include "CGlobalSetting.h"
#include "CKorvixBaseView.h"
#include "CVeskCommodity.h"
#include "CVeskSerializableMap.h"
#include "CommodityFuturesHelper.h"
#include "CommodityReferenceHelper.h"
#include "PanelCommandTable.h"
#include "PanelRegistry.h"
#include "TypedInputHelpers.h"
#include "VeskDataInterface.h"
#include "platform/WinApp.h"

namespace {

bool TypedPanelRegistered(PanelId panel) { return GetPanelRegistry()->FindPanel(panel) != nullptr; }

UINT TypedViewPane(CKorvixBaseView* view) { return static_cast<UINT>(view->GetDlgCtrlID()); }

// The text without surrounding blanks, when it has more than four characters and begins with
// the key letter: the commodity its remaining symbol names, else null.
CVeskCommodity* TypedKeyedCommodity(const CString& text, char key) {
  CString trimmed = text;
  trimmed.Trim();
  if (trimmed.GetLength() <= 4 || trimmed[0] != key) return nullptr;
  const uint32_t id = VeskDataLib::QueryCommodityIDBySymbol(trimmed.Mid(1));
  return VeskDataLib::QueryCommodity(id);
}

void TypedPutText(IKorvixPanelFrame* frame, const char* key, const char* value) {
  if (CVeskSerializableMap* params = frame->GetParamMap()) params->AddString(key, value);
}

// The document shares a commodity when sharing is on, the commodity is valid and it is not
// already telling its views of one.
bool TypedMayShare(const IKorvixPanelDocument* document, uint32_t commodityId) {
  return document->IsSharing() && VeskDataLib::IsValidCommodityID(commodityId) && !document->IsNotifying();
}

}  // namespace

const InputCommandMap& GetInputCommandMap() {
  static const InputCommandMap commands{{"..", &GoBackInPane}};
  return commands;
}

int ExecuteInput(const InputCommandMap& commands, CKorvixBaseView* view, IPanelIdentity* identity, const CString& text) {
  if (!view) return 0;
  if (const auto command = commands.find(text); command != commands.end()) return command->second(view, identity);
  const int length = text.GetLength();
  if (length >= 3 && OpenTypedCommodity(text, view)) return 1;
  if (length == 3 && OpenTypedSectorCode(text, view)) return 1;
  if (OpenTypedWarrantBroker(text, view) || OpenTypedWarrantTarget(text, view) || OpenTypedStockFuture(text, view) ||
      OpenTypedStockOption(text, view))
    return 1;
  if (length == 3 && OpenTypedMarketKey(text, view)) return 1;
  if (OpenTypedNewsSerial(text, view) || OpenTypedPanelPosition(text, view)) return 1;
  if (length == 2 && OpenTypedTwoCharSearch(text, view)) return 1;
  return 0;
}

int GoBackInPane(CKorvixBaseView* view, IPanelIdentity*) {
  IKorvixPanelFrame* frame = view ? view->GetPanelFrame() : nullptr;
  return frame ? frame->GoBackInPane(TypedViewPane(view)) : 0;
}

bool OpenTypedCommodity(const CString& text, CKorvixBaseView* view) {
  const uint32_t id = VeskDataLib::QueryCommodityIDByAny(NormalizeMarketSymbol(text));
  const CVeskCommodity* commodity = VeskDataLib::QueryCommodity(id);
  if (!commodity) return false;
  const int type = static_cast<int>(commodity->GetType());
  if (type < 1 || type > 24 || type == 22) return false;
  IKorvixPanelFrame* frame = view->GetPanelFrame();
  IKorvixPanelDocument* document = frame ? frame->GetPanelDocument() : nullptr;
  if (!document) return false;
  const uint32_t remembered = document->GetSharedCommodity();
  const bool share = TypedMayShare(document, id);
  if (share) document->SetSharedCommodity(id);
  if (CVeskSerializableMap* params = frame->GetParamMap()) params->AddInteger("CommodityID", static_cast<int32_t>(id));
  if (frame->OpenPanel(TypedViewPane(view), MakePanelId(7, 1, 1), nullptr) == 0) {
    if (share) document->SetSharedCommodity(remembered);
    return false;
  }
  if (TypedMayShare(document, id)) document->ShareCommodity(id);
  PanelCommandTable::Instance().SetCommandPanel(32887, MakePanelId(7, 1, 1));
  return true;
}

bool OpenTypedSectorCode(const CString& text, CKorvixBaseView* view) {
  if (text.GetLength() != 3 || (text[0] != '0' && text[0] != '1')) return false;
  PanelId panel = 0;
  if (!PanelCommandTable::Instance().FindSectorPanel(text, panel) || !TypedPanelRegistered(panel)) return false;
  IKorvixPanelFrame* frame = view->GetPanelFrame();
  if (!frame) return false;
  frame->OpenPanel(TypedViewPane(view), panel, nullptr);
  PanelCommandTable::Instance().SetCommandPanel(32845, panel);
  return true;
}

bool OpenTypedWarrantBroker(const CString& text, CKorvixBaseView* view) {
  CString trimmed = text;
  trimmed.Trim();
  if (trimmed.GetLength() != 4 || trimmed[0] != 'B' || !TypedPanelRegistered(MakePanelId(3, 2, 3))) return false;
  IKorvixPanelFrame* frame = view->GetPanelFrame();
  if (!frame) return false;
  VeskConfig::CGlobalSetting::Instance().SetWarrantBrokerID(trimmed.Right(3), -1);
  frame->OpenPanel(TypedViewPane(view), MakePanelId(3, 2, 3), nullptr);
  return true;
}

bool OpenTypedWarrantTarget(const CString& text, CKorvixBaseView* view) {
  const CVeskCommodity* commodity = TypedKeyedCommodity(text, 'W');
  if (!commodity || !CommodityHelper::IsWarrantUnderlyStock(commodity) || !TypedPanelRegistered(MakePanelId(3, 2, 1))) return false;
  IKorvixPanelFrame* frame = view->GetPanelFrame();
  if (!frame) return false;
  TypedPutText(frame, "TargetSymbol", commodity->GetSymbol());
  view->OpenPanel(MakePanelId(3, 2, 1), false, nullptr);
  return true;
}

bool OpenTypedStockFuture(const CString& text, CKorvixBaseView* view) {
  const CVeskCommodity* stock = TypedKeyedCommodity(text, 'F');
  if (!stock) return false;
  const CVeskCommodity* future = VeskDataLib::QueryCommodity(CommodityHelper::GetIsHaveRelativeFuture(stock));
  if (!future || !TypedPanelRegistered(MakePanelId(6, 1, 2))) return false;
  IKorvixPanelFrame* frame = view->GetPanelFrame();
  if (!frame) return false;
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(future->GetCommodityID(), 10);
  TypedPutText(frame, "FutureSymbol", future->GetSymbol());
  view->OpenPanel(MakePanelId(6, 1, 2), false, nullptr);
  return true;
}

bool OpenTypedStockOption(const CString& text, CKorvixBaseView* view) {
  const CVeskCommodity* stock = TypedKeyedCommodity(text, 'O');
  if (!stock) return false;
  const CVeskCommodity* future = VeskDataLib::QueryCommodity(CommodityHelper::GetIsHaveRelativeFuture(stock));
  if (!future || !CommodityHelper::ChekIsHaveRelativeOption(future) || !TypedPanelRegistered(MakePanelId(6, 2, 2))) return false;
  IKorvixPanelFrame* frame = view->GetPanelFrame();
  if (!frame) return false;
  VeskConfig::CGlobalSetting::Instance().SetLastCommodityID(future->GetCommodityID(), 11);
  CString symbol = text;
  symbol.Trim();
  TypedPutText(frame, "StockUnderlyingSymbol", symbol.Mid(1));
  view->OpenPanel(MakePanelId(6, 2, 2), false, nullptr);
  return true;
}

bool OpenTypedMarketKey(const CString& text, CKorvixBaseView* view) {
  const VeskConfig::CGlobalSetting& setting = VeskConfig::CGlobalSetting::Instance();
  PanelId panel = 0;
  if (text.CompareNoCase(".TW") == 0)
    panel = MakePanelId(1, 1, 1);
  else if (text.CompareNoCase(".HK") == 0 && setting.IsEnableHKPanel())
    panel = MakePanelId(1, 4, 1);
  else if (text.CompareNoCase(".SH") == 0 && setting.IsEnableSHPanel())
    panel = MakePanelId(1, 5, 1);
  else if (text.CompareNoCase(".SZ") == 0 && setting.IsEnableSZPanel())
    panel = MakePanelId(1, 6, 1);
  if (panel == 0) return false;
  view->OpenPanel(panel, true, nullptr);
  return true;
}

bool OpenTypedNewsSerial(const CString& text, CKorvixBaseView* view) {
  CString trimmed = text;
  trimmed.Trim();
  if (trimmed.GetLength() < 3 || trimmed.Left(2) != CString("..")) return false;
  VeskConfig::CGlobalSetting& setting = VeskConfig::CGlobalSetting::Instance();
  if (!setting.IsEnableTWRealNews() || !TypedPanelRegistered(MakePanelId(12, 1, 1))) return false;
  IKorvixPanelFrame* frame = view->GetPanelFrame();
  const int serial = std::atoi(trimmed.Mid(2));
  if (!frame || !VeskDataLib::GetIsHaveGroupMessageDataBySerialNo(3, 2, 0, serial)) return false;
  setting.SetLastGroupNewsMarket(3);
  setting.SetLastTWRealNewsInfo(0, serial);
  frame->CreatePanelView(TypedViewPane(view), MakePanelId(12, 1, 1));
  return true;
}

bool OpenTypedPanelPosition(const CString& text, CKorvixBaseView* view) {
  if (text.IsEmpty() || text[0] != '@') return false;
  IKorvixPanelFrame* frame = view->GetPanelFrame();
  if (text == CString(kManualClearServiceCode)) {
    if (frame) {
      if (CWinApp* app = AfxGetApp()) app->OnCmdMsg(0xDFFF, CN_COMMAND, nullptr, nullptr);
    }
    return false;
  }
  PanelId panel = 0;
  if (!ParseTypedPanelPosition(text, panel) || !TypedPanelRegistered(panel) || !frame) return false;
  frame->CreatePanelView(TypedViewPane(view), panel);
  return true;
}

bool OpenTypedTwoCharSearch(const CString& text, CKorvixBaseView* view) {
  if (text.GetLength() != 2 || !TypedPanelRegistered(MakePanelId(3, 6, 2))) return false;
  IKorvixPanelFrame* frame = view->GetPanelFrame();
  if (!frame) return false;
  VeskConfig::CGlobalSetting::Instance().SetTwoSearchStockID(text, -1);
  frame->CreatePanelView(TypedViewPane(view), MakePanelId(3, 6, 2));
  return true;
}
