#include "CKorvixNewsSetDlg.h"

#include <algorithm>
#include <map>
#include <memory>

#include "NewsGroups.h"
#include "platform/CommCtrl.h"

const CKorvixNewsSetDlg::SDialogKind CKorvixNewsSetDlg::kFinance = {8006, 5, "財訊自選新聞設定", 140, 236, 26, 13, 83, 215};
const CKorvixNewsSetDlg::SDialogKind CKorvixNewsSetDlg::kRealTime = {8007, 3, "時報自選新聞設定", 140, 203, 22, 11, 83, 182};
const CKorvixNewsSetDlg::SDialogKind CKorvixNewsSetDlg::kHongKong = {8008, 4, "港股自選新聞設定", 263, 219, 48, 12, 206, 198};

namespace {

// The template of a kind, built once from its row and its source's group table.
struct SBuiltTemplate {
  std::vector<DLGITEMTEMPLATEEX_TABLE> items;
  DLGTEMPLATE_TABLE dialog{};
};

UINT RegisteredNewsSetTemplate(const CKorvixNewsSetDlg::SDialogKind& kind) {
  static std::map<UINT, std::unique_ptr<SBuiltTemplate>> built;
  auto& slot = built[kind.templateId];
  if (slot) return kind.templateId;
  slot = std::make_unique<SBuiltTemplate>();
  const KorvixNews::SNewsGroupTable table = KorvixNews::GroupTable(kind.market);
  const short columns[] = {12, 75, 138, 201};
  for (int g = 1; g <= kind.groupCount && g < table.count; ++g) {
    const int k = g - 1;
    const short x = columns[std::min(k / kind.perColumn, 3)];
    const short y = static_cast<short>(7 + 16 * (k % kind.perColumn));
    slot->items.push_back({"Button", table.groups[g].name, CKorvixNewsSetDlg::ControlOfGroup(kind, g), x, y, 52, 12,
                           WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0});
  }
  slot->items.push_back({"Button", "確定", IDOK, kind.okX, kind.okY, 50, 14,
                         WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0});
  slot->dialog = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                  0, 0, 0, kind.cx, kind.cy, kind.caption, 8, "MS Shell Dlg", 0, 0, 0, slot->items.data(),
                  static_cast<int>(slot->items.size())};
  Platform::RegisterDialogTemplate(kind.templateId, &slot->dialog);
  return kind.templateId;
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixNewsSetDlg, CDialog)

BEGIN_MESSAGE_MAP(CKorvixNewsSetDlg, CDialog)
END_MESSAGE_MAP()

CKorvixNewsSetDlg::CKorvixNewsSetDlg(const SDialogKind& kind, CWnd* parent)
    : CDialog(RegisteredNewsSetTemplate(kind), parent), m_kind(kind), m_checks(static_cast<size_t>(kind.groupCount)) {}

UINT CKorvixNewsSetDlg::ControlOfGroup(const SDialogKind& kind, int group) {
  switch (kind.templateId) {
    case 8006: return static_cast<UINT>(8040 + group);
    case 8007: return static_cast<UINT>(8068 + group);
    default: return static_cast<UINT>(group <= 8 ? 8090 + group : 8091 + group);  // there is no 8099
  }
}

BOOL CKorvixNewsSetDlg::OnInitDialog() {
  for (int g = 1; g <= m_kind.groupCount; ++g)
    m_checks[static_cast<size_t>(g - 1)] = std::find(m_groups.begin(), m_groups.end(), g) != m_groups.end() ? 1 : 0;
  return CDialog::OnInitDialog();
}

void CKorvixNewsSetDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  for (int g = 1; g <= m_kind.groupCount; ++g)
    DDX_Check(pDX, static_cast<int>(ControlOfGroup(m_kind, g)), m_checks[static_cast<size_t>(g - 1)]);
}

void CKorvixNewsSetDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_groups.clear();
  for (int g = 1; g <= m_kind.groupCount; ++g)
    if (m_checks[static_cast<size_t>(g - 1)]) m_groups.push_back(g);
  EndDialog(IDOK);
}
