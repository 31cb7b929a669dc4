// CKorvixNewsStockDetail: the content view of one stock news item: a title band (date and time,
// serial, source and title, position), the content text and prior and next buttons. Beside the
// stock news list it takes its position from the list through the panel; standalone it steps
// through its own copy of the commodity's items. It holds at most one content subscription,
// which ends when another item is asked for, when it is cleared and with its window. UI thread.
#pragma once

#include <deque>

#include "NewsWindowBase.h"
#include "ServiceRecords.h"
#include "platform/CString.h"

class CVeskEdit;
class CKorvixDrawButton;

class CKorvixNewsStockDetail : public NewsWindowBase {
  DECLARE_DYNCREATE(CKorvixNewsStockDetail)
 public:
  static constexpr UINT kPriorId = static_cast<UINT>(-1);
  static constexpr UINT kNextId = static_cast<UINT>(-2);
  static constexpr UINT kBackId = static_cast<UINT>(-3);
  static constexpr UINT kContentId = static_cast<UINT>(-4);

  ~CKorvixNewsStockDetail() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;

  void SetNewsStockDetail(const CString& date, const CString& time, const CString& title, const CString& serial);
  void RegisterNewsDetail(unsigned short source, const CString& date, const CString& serial);
  void UnRegisterNewsDetail();
  void SetKorvixNews(const std::deque<OrderType::SStockNews>& items);
  void SetNewsStockIndex(int position) { m_nPosition = position; }
  void GoToPriorNewsNo();
  void GoToNextNewsNo();
  void SetIsChild(int child);
  void SetDrawRation(int r0, int r1, int r2);
  void SetTitleName(const CString& title) { m_strViewTitle = title; }
  void SetIsOrderDesc(int descending) { m_nOrderDesc = descending; }
  void ClearData();
  void PaserUserKey(UINT code) override;

  int GetTotal() const { return m_nTotal; }
  int GetPosition() const { return m_nPosition; }
  const CString& GetContent() const { return m_strContent; }
  const CString& GetTitleLine() const { return m_strTitleLine; }
  const CString& GetSerialText() const { return m_strSerialText; }
  const CString& GetDateTimeText() const { return m_strDateTime; }
  const CString& GetSubscribedKey() const { return m_strKey; }
  BOOL IsPriorDisabled() const;
  BOOL IsNextDisabled() const;
  // "財訊" for 54, "時報" for 34, "其他" for any other source.
  static CString SourceName(unsigned short source);

 protected:
  int OnCreate(LPCREATESTRUCT create);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnPaint();
  LRESULT OnContent(WPARAM wParam, LPARAM lParam);
  LRESULT OnCount(WPARAM wParam, LPARAM lParam);
  LRESULT OnPicked(WPARAM wParam, LPARAM lParam);
  LRESULT OnButtonClick(WPARAM wParam, LPARAM lParam);
  LRESULT OnColorChanged(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void UpdatePriorNext();

  unsigned short m_nSource = 0;
  CString m_strDate, m_strSerial, m_strTime, m_strTitle;
  CString m_strContent, m_strTitleLine, m_strSerialText, m_strDateTime;
  CString m_strKey;
  int m_nTotal = 0;
  int m_nPosition = 0;
  int m_ratio[3] = {1, 1, 1};
  int m_nChild = 0;
  int m_nOrderDesc = 0;
  CKorvixDrawButton* m_pPrior = nullptr;
  CKorvixDrawButton* m_pNext = nullptr;
  CKorvixDrawButton* m_pBack = nullptr;
  CVeskEdit* m_pContent = nullptr;
  CFont* m_pTitleFont = nullptr;
  CString m_strViewTitle;
  std::deque<OrderType::SStockNews> m_items;
  bool m_bPaintFrame = true;
  CRect m_band;
  CRect m_inner;
};
