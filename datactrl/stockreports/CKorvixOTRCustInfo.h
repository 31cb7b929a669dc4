// CKorvixOTRCustInfo: the master data of one stock account (names, sales staff, dates, credit and
// settlement settings, quotas, telephones, addresses, agents) as a fixed form of labelled field
// grids. Asks the report client for the customer record (kind 9) of a typed account, or of the
// client's current one; a typed password stays in memory. UI thread; a child of the customer
// information panel, registered for the client's notices from creation to destruction.
#pragma once

#include <array>

#include "CKorvixControlWnd.h"
#include "CLineFont.h"
#include "CVeskDisplay.h"
#include "KorvixOTRProtocol.h"
#include "KorvixDataCtrlMessages.h"
#include "OTRMessageBox.h"


class CKorvixOTRCustInfo : public CKorvixControlWnd {
 public:
  static constexpr int kBlockCount = 12;

  CKorvixOTRCustInfo();
  ~CKorvixOTRCustInfo() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;

  void UserEnter(const CString& text);
  void EnterPreAccount();
  void SetAccUnActive();
  int ReSetEnterStatus();
  int GetEnterStatus() const { return m_nEnterStatus; }
  bool IsAccActive() const { return m_bAccActive; }
  CString GetCurAcc() const { return m_strAccount; }
  CString GetCurPwd() const { return m_strPassword; }
  void ChangeInputShowStar(int flag);
  void UpdateStockCust4();
  CString GetCreditInfo() const;
  int CheckAccountLength(const CString& text);
  void ShowMyMessage(const CString& text, UINT ms);
  const CString& GetShownMessage() const { return m_box.Text(); }
  UINT GetShownMessageTime() const { return m_box.Time(); }

  const CVeskDisplay& Block(int index) const { return m_blocks[static_cast<size_t>(index)]; }
  CString Cell(int block, int row, int column) const;
  int GetFontLevel() const { return m_nFontLevel; }
  const KorvixOTRProtocol::TStockCust4& GetRecord() const { return m_record; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnOTRDataTrigger(WPARAM wParam, LPARAM lParam);
  afx_msg void OnPaint();
  afx_msg void OnDestroy();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  void Ask();
  void CheckDetail(int status);
  void UpdateData();
  void ClearData();
  void Notify(WPARAM flag);
  void ApplyFont(CFont* font);

  CLineFont m_lineFont;
  CFont* m_pFieldFont = nullptr;
  int m_nFontLevel = 28;
  CPen m_penFrame;
  std::array<CVeskDisplay, kBlockCount> m_blocks;
  COTRMessageBox m_box;
  KorvixOTRProtocol::TStockCust4 m_record;
  CString m_strAccount;
  CString m_strPassword;
  int m_nEnterStatus = 0;
  bool m_bAccActive = false;
  KorvixOTRProtocol::TMAcntInfo m_MAcntInfo;
};
