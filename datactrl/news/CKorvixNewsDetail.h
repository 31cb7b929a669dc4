// CKorvixNewsDetail: the content view of one news item: a title band (date and time, serial,
// title, position in the group), the content text with an adjustable font, prior and next
// buttons and a button for each stock the text names. Beside a news list it follows the list
// through its panel; standalone it steps through the group itself. It holds at most one content
// subscription, which ends when another item is shown, when it is cleared and with its window.
// UI thread; a child of its news panel.
#pragma once

#include <deque>
#include <map>
#include <vector>

#include "NewsWindowBase.h"
#include "platform/CString.h"
#include "platform/Gdi.h"

class CVeskEdit;
class CKorvixDrawButton;
class CVeskMemDC;

class CKorvixNewsDetail : public NewsWindowBase {
  DECLARE_DYNCREATE(CKorvixNewsDetail)
 public:
  static constexpr UINT kPriorId = static_cast<UINT>(-1);
  static constexpr UINT kNextId = static_cast<UINT>(-2);
  static constexpr UINT kBackId = static_cast<UINT>(-3);
  static constexpr UINT kContentId = static_cast<UINT>(-4);
  static constexpr UINT kFontToggleId = static_cast<UINT>(-200);
  static constexpr UINT kFontLargerId = static_cast<UINT>(-201);
  static constexpr UINT kFontSmallerId = static_cast<UINT>(-202);
  static constexpr UINT kFirstStockId = 999;
  static constexpr int kMinFontSize = 16;
  static constexpr int kMaxFontSize = 30;

  ~CKorvixNewsDetail() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;

  void SetNewsMessageMarketAndType(int market, int type, int group, int isSelfGroup);
  void RegisterNewsDetail(long serial);
  void UnRegisterNewsDetail();
  void GoToPriorNewsNo();
  void GoToNextNewsNo();
  void SetIsChild(int child);
  void SetDrawRation(int r0, int r1, int r2);
  void SetIsOrderDesc(int descending) { m_nAscending = descending ? 0 : 1; }
  void SetTitleName(const CString& title) { m_strViewTitle = title; }
  void SetNewsDetailFontSize(int points);
  int GetNewsDetailFontSize() const { return m_nFontSize; }
  int GetNewsDeatilMaxFontSize() const { return kMaxFontSize; }
  int GetNewsDeatilMinFontSize() const { return kMinFontSize; }
  int GetThisMarketAndType(int& market, int& type) const;
  int GetMessageMaxCount() const;
  int GetMessageGroupNo(int position) const;
  CString GetNewsTitleName(int market, CString& groupName, int group);
  void GetGroupNameList(std::map<int, CString>& out) const { out = m_groupNames; }
  void PaserUserKey(UINT code) override;

  long GetShownSerial() const { return m_nShownSerial; }
  int GetTotal() const { return m_nTotal; }
  int GetPosition() const { return m_nPosition; }
  const CString& GetContent() const { return m_strContent; }
  const CString& GetNewsTitle() const { return m_strTitle; }
  const CString& GetSerialText() const { return m_strSerial; }
  const CString& GetDateTimeText() const { return m_strDateTime; }
  const std::vector<CString>& GetRelatedSymbols() const { return m_relatedSymbols; }
  CVeskEdit* GetContentEdit() { return m_pContent; }
  size_t GetRelatedButtonCount() const { return m_relatedButtons.size(); }
  BOOL IsPriorDisabled() const;
  BOOL IsNextDisabled() const;
  // The stocks a content text names in parentheses, distinct, in order of first mention.
  static std::vector<CString> CollectRelatedSymbols(const CString& content);

 protected:
  int OnCreate(LPCREATESTRUCT create);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnPaint();
  void PaintFontSizeLetters(CVeskMemDC& dc);
  LRESULT OnShowItem(WPARAM wParam, LPARAM lParam);
  LRESULT OnCount(WPARAM wParam, LPARAM lParam);
  LRESULT OnDetailIn(WPARAM wParam, LPARAM lParam);
  LRESULT OnButtonClick(WPARAM wParam, LPARAM lParam);
  LRESULT OnColorChanged(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  int CheckIsThisGroup(const class CMessageData* message) const;
  void ClearData();
  void FillTitleInfo(long serial);
  // The date line of the shown item from the news date and the item's time.
  void FormatDateLine();
  // Reads the bound source's news date when it was not known yet; whether it is now.
  bool ReadNewsDateIfUnknown();
  void UpdatePriorNext();
  void GoToPosition(int position);
  void ReplaceRelatedButtons();
  void DestroyRelatedButtons();
  void MakeContentFont();
  void Layout();

  long m_nShownSerial = -1;
  int m_nNewsDate = 0;
  CString m_strContent, m_strTitle, m_strSerial, m_strDateTime, m_strShownTime;
  int m_nTotal = 0;
  int m_nPosition = 0;
  int m_ratio[3] = {1, 1, 1};
  int m_nChild = 0;
  CKorvixDrawButton* m_pPrior = nullptr;
  CKorvixDrawButton* m_pNext = nullptr;
  CKorvixDrawButton* m_pBack = nullptr;
  CKorvixDrawButton* m_pFontButtons[3] = {nullptr, nullptr, nullptr};
  CVeskEdit* m_pContent = nullptr;
  CFont* m_pTitleFont = nullptr;
  CFont m_contentFont;
  int m_nFontSize = kMinFontSize;
  int m_nMarket = 0, m_nType = 0, m_nGroup = 0, m_nAscending = 1, m_nIsSelfGroup = 0;
  std::deque<int> m_selfGroups;
  CString m_strViewTitle;
  std::map<int, CString> m_groupNames;
  std::vector<CString> m_relatedSymbols;
  std::deque<CKorvixDrawButton*> m_relatedButtons;
  bool m_bPaintAll = true;
  bool m_bPaintFrame = true;
  CRect m_inner, m_band, m_stockRow, m_contentBox;
};
