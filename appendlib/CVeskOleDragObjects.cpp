#include "CVeskOleDragObjects.h"

#include <cstring>
#include <vector>

#include "CVeskFontHolder.h"
#include "CVeskPalette.h"
#include "CVeskUIObjectSingletonPool.h"
#include "platform/Clipboard.h"
#include "platform/Gdi.h"
#include "platform/PaintDC.h"

namespace {

constexpr uint32_t kDragLabelTextColour = 178;

CFont* DragLabelFont() {
  CVeskFontHolder* holder = CVeskUIObjectSingletonPool::Instance().GetVeskFontHolder();
  return holder ? holder->GetSysFont() : nullptr;
}

// The module event as a drag carries it: kind, event code, second code, value, then for kind 9
// the number and the text.
struct SDragEventHeader {
  int32_t kind;
  uint16_t code;
  uint16_t reserved;
  int32_t secondCode;
  uint32_t value;
};

}  // namespace

BEGIN_MESSAGE_MAP(CVeskDDFloatWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CVeskDDFloatWnd::CVeskDDFloatWnd()
    : m_clrText(CVeskUIObjectSingletonPool::Instance().GetVeskPalette()->GetColor(kDragLabelTextColour)) {}

BOOL CVeskDDFloatWnd::Create() {
  const CString cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW);
  return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, cls, "VeskDropDrag", WS_POPUP | WS_DISABLED | WS_BORDER,
                  CW_USEDEFAULT, CW_USEDEFAULT, 160, 60, nullptr, nullptr);
}

void CVeskDDFloatWnd::SetFloatText(const char* text) {
  CString padded;
  padded.Format(" %s ", text ? text : "");
  SetWindowText(padded);
}

BOOL CVeskDDFloatWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CVeskDDFloatWnd::OnPaint() {
  CPaintDC dc(this);
  POINT cursor{};
  ::GetCursorPos(&cursor);
  CString text;
  GetWindowText(text);
  CFont* font = DragLabelFont();
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  const CSize extent = dc.GetTextExtent(text);
  TEXTMETRIC metrics{};
  dc.GetTextMetrics(&metrics);
  const int width = extent.cx + metrics.tmOverhang, height = extent.cy + 2;
  SetWindowPos(nullptr, cursor.x + ::GetSystemMetrics(SM_CXCURSOR), cursor.y, width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  CRect rect(0, 0, width, height);
  dc.FillSolidRect(&rect, ::GetSysColor(COLOR_INFOBK));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(m_clrText);
  dc.DrawText(text, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (old) dc.SelectObject(old);
}

CVeskOleDropSource::CVeskOleDropSource() { m_label.Create(); }

CVeskOleDropSource::~CVeskOleDropSource() {
  if (m_label.GetSafeHwnd()) m_label.DestroyWindow();
}

SCODE CVeskOleDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) {
  if (m_label.GetSafeHwnd()) {
    m_label.Invalidate();
    m_label.UpdateWindow();
  }
  return COleDropSource::QueryContinueDrag(bEscapePressed, dwKeyState);
}

SCODE CVeskOleDropSource::GiveFeedback(DROPEFFECT dropEffect) { return COleDropSource::GiveFeedback(dropEffect); }

BOOL CVeskOleDropSource::OnBeginDrag(CWnd* pWnd) {
  if (!COleDropSource::OnBeginDrag(pWnd)) return FALSE;
  if (m_label.GetSafeHwnd()) {
    m_label.SetFloatText(m_strLabel);
    POINT cursor{};
    ::GetCursorPos(&cursor);
    m_label.SetWindowPos(&CWnd::wndTopMost, cursor.x, cursor.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  }
  return TRUE;
}

void CVeskOleDropSource::FinishDrag() {
  if (m_label.GetSafeHwnd())
    m_label.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER | SWP_HIDEWINDOW);
}

CLIPFORMAT CVeskOleDropTarget::ModuleEventFormat() {
  static const CLIPFORMAT format = CLIPFORMAT(::RegisterClipboardFormat("VeskModuleEvent"));
  return format;
}

std::string CVeskOleDropTarget::MakeModuleEventBlock(int32_t kind, uint16_t eventCode, uint32_t value,
                                                      const char* text) {
  const SDragEventHeader header{kind, eventCode, 0, 2, value};
  std::string block(reinterpret_cast<const char*>(&header), sizeof(header));
  if (kind == VeskMessage::SModuleEventData::eKindTextNumber && text) block += text;
  return block;
}

BOOL CVeskOleDropTarget::ReadModuleEvent(COleDataObject* data, VeskMessage::SModuleEventData& record) {
  if (!data || !data->IsDataAvailable(ModuleEventFormat())) return FALSE;
  HGLOBAL block = data->GetGlobalData(ModuleEventFormat());
  if (!block) return FALSE;
  const size_t size = ::GlobalSize(block);
  std::vector<char> bytes(size);
  if (size) std::memcpy(bytes.data(), ::GlobalLock(block), size);
  ::GlobalUnlock(block);
  ::GlobalFree(block);
  SDragEventHeader header{};
  if (size < sizeof(header)) return FALSE;
  std::memcpy(&header, bytes.data(), sizeof(header));
  record = VeskMessage::SModuleEventData();
  record.wEventCode = header.code;
  record.nSecondCode = header.secondCode;
  if (header.kind == VeskMessage::SModuleEventData::eKindCommodity) {
    record.nEventKind = header.kind;
    record.value = header.value;
    return TRUE;
  }
  if (header.kind == VeskMessage::SModuleEventData::eKindTextNumber) {
    record.SetText(std::string(bytes.data() + sizeof(header), size - sizeof(header)).c_str(), header.value);
    return TRUE;
  }
  return FALSE;
}

DROPEFFECT CVeskOleDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
  return COleDropTarget::OnDragEnter(pWnd, pDataObject, dwKeyState, point);
}

DROPEFFECT CVeskOleDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
  VeskMessage::SModuleEventData record;
  if (ReadModuleEvent(pDataObject, record)) return DROPEFFECT_COPY;
  return COleDropTarget::OnDragOver(pWnd, pDataObject, dwKeyState, point);
}

BOOL CVeskOleDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) {
  VeskMessage::SModuleEventData record;
  if (ReadModuleEvent(pDataObject, record) && m_hWnd) {
    ::SendMessage(m_hWnd, WM_VESK_RECV_MODULE_EVENT, 0xFFFF, reinterpret_cast<LPARAM>(&record));
    COleDropTarget::OnDrop(pWnd, pDataObject, dropEffect, point);
    return TRUE;
  }
  return COleDropTarget::OnDrop(pWnd, pDataObject, dropEffect, point);
}

int CVeskOleDropTarget::OnTargetGetData(HWND hWnd, COleDataObject* pDataObject) {
  VeskMessage::SModuleEventData record;
  if (!hWnd || !ReadModuleEvent(pDataObject, record)) return 0;
  ::SendMessage(hWnd, WM_VESK_RECV_MODULE_EVENT, 0xFFFF, reinterpret_cast<LPARAM>(&record));
  return 1;
}

void CVeskOleDropTarget::SetHwnd(CWnd* pWnd) {
  if (!pWnd) return;
  Register(pWnd);
}
