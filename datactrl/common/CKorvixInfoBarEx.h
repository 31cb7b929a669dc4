// CKorvixInfoBarEx: the information bar along the top of a panel. It lays out, in one row, the
// objects the panel adds under ids of its choosing (drawn text cells, painted buttons, combo
// boxes, edits, a price display), paints the texts and buttons itself and relays its children's
// notices to the panel as the bar's own messages. UI thread; a member of its panel, it owns its
// objects and their windows, which end with the bar's window.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "CKorvixComboxDownDlg.h"
#include "CKorvixDrawButton.h"
#include "KorvixDataCtrlMessages.h"
#include "platform/CString.h"
#include "platform/Gdi.h"
#include "platform/Wnd.h"

class CKorvixDrawCombobox;
class CKorvixTAToolBar;
class CVeskEdit;
class CVeskMemDC;
class CVeskPriceDisplay;

class CKorvixInfoBarEx : public CWnd {
 public:
  enum EObjectStyle { eObjectCombobox = 0, eObjectEdit = 1, eObjectCompositeEdit = 2, eObjectButton = 3,
                      eObjectText = 4, eObjectPriceDisplay = 5, eObjectTAToolBar = 6 };
  enum EObjectAlignFormat { eAlignLeft = 0, eAlignRight = 1, eAlignCenter = 2, eAlignSpread = 3 };
  enum EBkStyle { eBkTwoHalves = 0, eBkGradient = 1, eBkTopHalfGradient = 2, eBkPartingLine = 3 };
  enum ETextBKStyle { eTextBkNone = 0, eTextBkSolid = 1, eTextBkGradient = 2 };
  static constexpr int kObjectGap = 5;

  // One text cell.
  struct StringData {
    StringData() = default;
    StringData(const CString& text, COLORREF textColor, UINT format, ETextBKStyle bkStyle, COLORREF bkColor);
    CString strText;
    COLORREF crText = 0;
    UINT nFormat = 0;
    ETextBKStyle eBkStyle = eTextBkNone;
    COLORREF crBk = 0;
    int bSmallFont = 0;
    COLORREF crGradientStart = 0;
    COLORREF crGradientEnd = 0;
    COLORREF crEdge = 0;
    int nGradientMode = 1;
    CFont* pFont = nullptr;  // a font of the caller's; null: the bar's (small) font
  };

  CKorvixInfoBarEx();
  ~CKorvixInfoBarEx() override;

  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  using CWnd::Create;

  // ---- look ----
  void SetBKStyle(EBkStyle style) { m_eBkStyle = style; }
  void SetTitleBarBkColor(COLORREF upper, COLORREF lower, COLORREF edge);
  void SetIsDrawEdge(int draw) { m_bDrawEdge = draw; }
  void SetIsDepartLineUp(int up) { m_bDepartLineUp = up; }

  // ---- text cells ----
  void AddDrawText(int id, int width, const CString& text, COLORREF textColor, UINT format, EObjectAlignFormat align,
                   ETextBKStyle bkStyle, COLORREF bkColor);
  // A colour of -1 keeps the old one; fit 1 makes the cell as wide as its text. 1, or 0 for no such cell.
  int ModifyStringText(int id, const CString& text, COLORREF bkColor, COLORREF textColor, int fitWidth);
  int ModifyStringColor(int id, COLORREF bkColor, COLORREF textColor);
  int ModifyStringData(int id, const StringData& data);
  int ModifyStringFont(int id, int smallFont);
  int ModifyStringFont(int id, CFont* font);
  int ModifyStringBKGradientColor(int id, COLORREF start, COLORREF end, int mode);
  int GetStringText(int id, CString& text) const;
  // Pixel width of the cell's text in its font; 5 when that cannot be measured.
  int GetStringCtrlWidth(int id);
  // Measures the cell's text in `font` (null: the cell's own); nonzero on success.
  int GetStringRealWidthByClacuteText(int id, int& width, CFont* font);
  void ClearAllString(int redraw);

  // ---- buttons ----
  void AddDrawBtn(int id, int width, int group, CKorvixDrawButton::EBTNShapeType shape,
                  CKorvixDrawButton::ButtonBKTextStyle style, const CString& pictureName, int frames,
                  const CString& caption, EObjectAlignFormat align, UINT flags);
  void AddDrawBtn(int id, int width, int group, CKorvixDrawButton::EBTNShapeType shape, const CString& caption,
                  EObjectAlignFormat align, UINT flags, COLORREF textColor);
  void SetBtnChoiced(int id, int group);
  CKorvixDrawButton* GetButtonPointer(int id) const;

  // ---- combo boxes ----
  void AddDrawCombobox(int curSel, int id, const std::deque<CString>& items, int width, EObjectAlignFormat align,
                       int dropDownList, CKorvixComboxListctrl::EListStyle listStyle, int numbered);
  void SetComboboxNameList(int id, const std::deque<CString>& items, int numbered);
  void SetComboboxCurSelect(int id, int index);
  int GetComboboxCurSelected(int id) const;
  void GetComboboxItemName(int id, int index, CString& text) const;
  CKorvixDrawCombobox* GetComboxPointer(int id) const;
  void ShowComboBoxList(int id);
  void ShowComboBoxListByOrder();

  // ---- edits ----
  void AddVeskEdit(int id, int width, const CString& text, EObjectAlignFormat align, COLORREF bkColor,
                   COLORREF textColor, int flags);
  CVeskEdit* GetVeskEditPointer(int id) const;

  // ---- price display ----
  void AddPriceDisplay(int id, int width, EObjectAlignFormat align);
  void SetPriceMode(int mode);
  void SetPriceDisplayCommodityId(UINT commodityId);
  void SetPriceSetIsT2Product(int t2);
  UINT GetPriceDisplayCommodityId() const { return m_uPriceCommodity; }

  // ---- technical-analysis tool bar ----
  // `toolStyle` is a CKorvixTAToolBar::ETOOLSTYLE; the panel makes itself the tool bar's notify window.
  void AddTAToolBar(int id, int width, EObjectAlignFormat align, int toolStyle);
  CKorvixTAToolBar* GetTAToolBar(int id) const;

  // ---- every object ----
  void ModifyObjectWidth(int id, int width, UINT flag);
  void SetCtrlHide(int id, int hide);
  void AdjustObjPosition();
  // The object's rectangle of the last layout (empty when hidden or unknown).
  CRect GetObjectRect(int id) const;

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg LRESULT OnButtonClick(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnButtonRedraw(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnComboSelSet(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnComboItemClick(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnComboClick(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnEditKey(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnEditClick(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  struct SObject;
  SObject* Find(int id) const;
  SObject* FindText(int id) const;
  SObject* AddObject(int id, EObjectStyle style, int width, EObjectAlignFormat align);
  CFont* TextFont(const StringData& data) const;
  int MeasureText(const CString& text, CFont* font);
  void RecalcLayout();
  void PaintBackground(CDC& dc, const CRect& client);
  void PaintText(CDC& dc, const SObject& object);
  void NotifyParent(UINT message, WPARAM wParam, LPARAM lParam);

  std::vector<std::unique_ptr<SObject>> m_objects;
  EBkStyle m_eBkStyle = eBkTwoHalves;
  COLORREF m_crUpper = RGB(46, 46, 46);
  COLORREF m_crLower = RGB(24, 24, 24);
  COLORREF m_crEdge = RGB(90, 90, 90);
  int m_bDrawEdge = 1;
  int m_bDepartLineUp = 0;
  UINT m_uPriceCommodity = 0xFFFFFFFFu;
  int m_nNextComboInTurn = 0;
};
