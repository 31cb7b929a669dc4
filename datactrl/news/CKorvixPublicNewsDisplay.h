// CKorvixPublicNewsDisplay: the full text of one public announcement in a read-only rich-text
// view under a title strip with the item's date and a keyword search. The text is coloured by
// rules of its category and company codes in brackets become links, which are passed on to the
// panel. UI thread; a child of the public-news panel, which hands it each item.
#pragma once

#include <vector>

#include "CKorvixControlWnd.h"
#include "platform/CString.h"

class CVeskRichEdit;
class CVeskEdit;
class CVeskLabel;
class CKorvixDrawButton;

class CKorvixPublicNewsDisplay : public CKorvixControlWnd {
  DECLARE_DYNCREATE(CKorvixPublicNewsDisplay)
 public:
  static constexpr UINT kViewId = 1;
  static constexpr UINT kSearchButtonId = 2;
  static constexpr UINT kSearchLabelId = 3;
  static constexpr UINT kDateLabelId = 4;
  static constexpr UINT kSearchFieldId = 5;
  static constexpr UINT_PTR kFocusTimer = 1234;

  // One run of the view's text: its colour, or a link.
  struct SPiece {
    CString text;
    COLORREF color = 0;
    bool link = false;
    bool operator==(const SPiece&) const = default;
  };

  ~CKorvixPublicNewsDisplay() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;

  void SetTypeID(int category) { m_nCategory = category; }
  void SetPublicNewsDetail(const CString& text);
  void SetPublicNewsDate(const CString& date);
  void TransKeyMsg(MSG* msg);
  void ClearSearchText();
  int GetTitleObjectWidth() const { return 240; }
  int GetSearchNum(const CString& text) const;
  void SearchStringAndSel(const CString& text);

  const std::vector<SPiece>& GetPieces() const { return m_pieces; }
  CString GetDateText() const;
  CString GetCounterText() const;
  int GetMatchIndex() const { return m_nMatchIndex; }
  int GetMatchCount() const { return m_nMatchCount; }
  CVeskEdit* GetSearchField() { return m_pSearch; }
  // The runs a text of a category is shown in.
  static std::vector<SPiece> BuildPieces(int category, const CString& text);
  // "《 %d年%d月%d日 》" of a date written without separators; a three-digit year is a Republic year.
  static CString FormatDate(const CString& date);

 protected:
  int OnCreate(LPCREATESTRUCT create);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* dc);
  void OnTimer(UINT_PTR id);
  LRESULT OnButtonClick(WPARAM wParam, LPARAM lParam);
  LRESULT OnLinkClick(WPARAM wParam, LPARAM lParam);
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  DECLARE_MESSAGE_MAP()

 private:
  CString ViewText() const;

  HBITMAP m_hSkin = nullptr;
  CVeskRichEdit* m_pView = nullptr;
  CVeskEdit* m_pSearch = nullptr;
  CVeskLabel* m_pSearchLabel = nullptr;
  CVeskLabel* m_pDateLabel = nullptr;
  CKorvixDrawButton* m_pSearchButton = nullptr;
  CString m_strText;
  int m_nCategory = 0;
  CString m_strSearch;
  int m_nSearchStart = 0;
  int m_nMatchIndex = 0;
  int m_nMatchCount = 0;
  std::vector<SPiece> m_pieces;
};
