// The news-category settings dialogs: one check box per group of a news source; the caller gives
// the selected group numbers and gets the new list back after OK. The three sources differ only
// in a row of constants (template, caption, size, columns, control numbers); their captions are
// the source's news group table. UI thread, modal; the news panel owns each while it runs.
#pragma once

#include <deque>
#include <vector>

#include "platform/Dialog.h"

class CKorvixNewsSetDlg : public CDialog {
  DECLARE_DYNAMIC(CKorvixNewsSetDlg)
 public:
  // One dialog's constants.
  struct SDialogKind {
    UINT templateId;
    int market;
    const char* caption;
    short cx, cy;
    int groupCount;
    int perColumn;
    short okX, okY;
  };
  static const SDialogKind kFinance;
  static const SDialogKind kRealTime;
  static const SDialogKind kHongKong;

  CKorvixNewsSetDlg(const SDialogKind& kind, CWnd* parent);

  // The check box of group g (1-based).
  static UINT ControlOfGroup(const SDialogKind& kind, int group);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  DECLARE_MESSAGE_MAP()

  void SetGroups(const std::deque<int>& groups) { m_groups = groups; }
  void GetGroups(std::deque<int>& groups) const { groups = m_groups; }

 private:
  const SDialogKind& m_kind;
  std::vector<int> m_checks;
  std::deque<int> m_groups;
};

class CKorvixFinNewsSetDlg : public CKorvixNewsSetDlg {
 public:
  explicit CKorvixFinNewsSetDlg(CWnd* parent = nullptr) : CKorvixNewsSetDlg(kFinance, parent) {}
  void SetFinNewGroup(const std::deque<int>& groups) { SetGroups(groups); }
  void GetFinNewGroup(std::deque<int>& groups) const { GetGroups(groups); }
};

class CKorvixRealNewsSetDlg : public CKorvixNewsSetDlg {
 public:
  explicit CKorvixRealNewsSetDlg(CWnd* parent = nullptr) : CKorvixNewsSetDlg(kRealTime, parent) {}
  void SetRealNewGroup(const std::deque<int>& groups) { SetGroups(groups); }
  void GetRealNewGroup(std::deque<int>& groups) const { GetGroups(groups); }
};

class CKorvixHKNewsSetDlg : public CKorvixNewsSetDlg {
 public:
  explicit CKorvixHKNewsSetDlg(CWnd* parent = nullptr) : CKorvixNewsSetDlg(kHongKong, parent) {}
  void SetHKNewGroup(const std::deque<int>& groups) { SetGroups(groups); }
  void GetHKNewGroup(std::deque<int>& groups) const { GetGroups(groups); }
};
