#include "VeskOptionReportBase.h"

#include "CVeskAppendSingletonPool.h"
#include "CVeskDragDrop.h"
#include "VeskDataMessages.h"
#include "VeskReportMessages.h"
#include "platform/WinApp.h"

namespace {

CVeskDragDrop* OptionBaseDragDrop() { return CVeskAppendSingletonPool::Instance().GetVeskDragDrop(); }

}  // namespace

IMPLEMENT_DYNAMIC(CVeskOptionReportBase, CVeskAdvListCtrl)

BEGIN_MESSAGE_MAP(CVeskOptionReportBase, CVeskAdvListCtrl)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_VESK_SET_FONT, OnVeskSetFont)
  ON_NOTIFY(HDN_ENDDRAG, 0, OnHdnRefuse)
  ON_NOTIFY(HDN_ITEMCHANGINGA, 0, OnHdnItemchanging)
  ON_NOTIFY(HDN_ITEMCHANGINGW, 0, OnHdnItemchanging)
  ON_NOTIFY_REFLECT(NM_CLICK, OnNMClick)
  ON_NOTIFY_REFLECT(LVN_ITEMACTIVATE, OnLvnItemActivate)
  ON_NOTIFY_REFLECT(LVN_BEGINDRAG, OnLvnBegindrag)
END_MESSAGE_MAP()

CVeskOptionReportBase::~CVeskOptionReportBase() { ClearFieldObjects(); }

int CVeskOptionReportBase::CharWidth() const {
  return VeskReportUnitWidth(GetCurFontWidth());
}

void CVeskOptionReportBase::ClearFieldObjects() {
  m_fieldObjects.Clear();
}

CVeskFieldsClass* CVeskOptionReportBase::GetFieldsClass(enumFieldType field) const {
  return m_fieldObjects.Find(field);
}

void CVeskOptionReportBase::SetFieldWidth(enumFieldType field, int characters) {
  m_fieldObjects.SetWidth(field, characters);
}

void CVeskOptionReportBase::SendCreateModuleMessage(WORD moduleCode) {
  unsigned id = GetSelectedCommodityID();
  if (id == kNoCommodity) {
    UINT current = 0;
    if (CWnd* main = AfxGetMainWnd()) main->SendMessage(VeskQueryCurrentCommodityMessage(), 0, reinterpret_cast<LPARAM>(&current));
    if (current == 0) return;
    id = current;
  }
  QuickCreateModule(moduleCode, id);
}

void CVeskOptionReportBase::OnNMClick(NMHDR* notify, LRESULT* result) {
  *result = 0;
  if (const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(notify)) ClickCell(item->iItem, item->iSubItem, false);
}

void CVeskOptionReportBase::OnLvnItemActivate(NMHDR* notify, LRESULT* result) {
  *result = 0;
  if (const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(notify)) ClickCell(item->iItem, item->iSubItem, true);
}

void CVeskOptionReportBase::OnLvnBegindrag(NMHDR* notify, LRESULT* result) {
  *result = 0;
  const auto* list = reinterpret_cast<const NMLISTVIEW*>(notify);
  if (!list) return;
  const unsigned id = DragCommodity(*list);
  if (id == kNoCommodity) return;
  if (CVeskDragDrop* drag = OptionBaseDragDrop()) drag->OnSetSourceData(id, 0);
}

void CVeskOptionReportBase::OnHdnRefuse(NMHDR*, LRESULT* result) { *result = 1; }

void CVeskOptionReportBase::OnHdnItemchanging(NMHDR* notify, LRESULT* result) {
  const NMHEADER* header = reinterpret_cast<const NMHEADER*>(notify);
  *result = header && header->pitem ? (header->pitem->mask & HDI_WIDTH) : 0;
}

LRESULT CVeskOptionReportBase::OnVeskSetFont(WPARAM wParam, LPARAM) {
  if (KeepsFont()) return 0;
  SendMessage(WM_SETFONT, wParam, TRUE);
  SyncFieldWidth();
  return 1;
}

int CVeskOptionReportBase::OnCreate(LPCREATESTRUCT create) {
  if (CVeskAdvListCtrl::OnCreate(create) == -1) return -1;
  if (CVeskDragDrop* drag = OptionBaseDragDrop()) drag->RegisterDragDrop(this, TRUE, TRUE);
  RemoveHeaderDragDropStyle();
  OnCreated();
  return 0;
}

void CVeskOptionReportBase::OnDestroy() {
  UnRegistryData();
  OnDestroying();
  if (CVeskDragDrop* drag = OptionBaseDragDrop()) drag->UnRegisterDragDrop(this);
  ClearFieldObjects();
  CVeskAdvListCtrl::OnDestroy();
}
