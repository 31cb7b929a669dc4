// The main frame's extra-information strip: the view of the splitter's lower row, shown in
// information mode (two slots for the strip's boxes) or order-entry mode. It is no ordinary
// panel: no status bar, function keys are its own keys, and its key help describes it in the
// panel log. UI thread; made by the frame's splitter and ended with the frame's window.
#pragma once

#include <memory>

#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixOrderDisplay.h"
#include "IKorvixExtraStrip.h"

class CKorvixControlWnd;

class CKorvixExtraInfo : public CKorvixAutoLayoutBaseView, public IPanelIdentity, public IKorvixExtraStrip {
  DECLARE_DYNCREATE(CKorvixExtraInfo)

 public:
  enum Mode { kInformationMode = 0, kOrderEntryMode = 1 };
  // A display of the strip asks for the price-volume chart of a commodity.
  static constexpr UINT kGotoPVChartMessage = 1273;
  KORVIX_PANEL_IDENTITY(MakePanelId(0, 1, 0))

  CKorvixExtraInfo();
  ~CKorvixExtraInfo() override;

  CString GetKeyHelpText() const override;

  void SetMode(Mode mode);
  Mode GetMode() const { return m_mode; }
  // The texts of the boxes in the left and right slots (empty while a slot holds none).
  void SetSlotTexts(const CString& left, const CString& right);

  void OnDraw(CDC* dc) override;
  // The order-entry strip, shown in the order-entry mode.
  CKorvixOrderDisplay& GetOrderDisplay() { return m_orderDisplay; }
  // The boxes of the left and right slots (information mode).
  CKorvixControlWnd* GetSlotBox(int slot) const { return (slot == 0 ? m_leftBox : m_rightBox).get(); }
  // The kinds of box a slot can hold, in the order of the slot's right-click menu; the pick is kept
  // in the user's settings.
  static int GetSlotBoxKindCount();
  static const char* GetSlotBoxKindText(int kind);
  int GetSlotBoxKind(int slot) const { return slot == 0 ? m_leftKind : m_rightKind; }
  // Puts a box of `kind` in `slot` (0 left, 1 right) in place of the one there; false for a kind
  // that is no box or that the other slot shows already.
  bool SetSlotBoxKind(int slot, int kind);
  // The menu commands of the slot menu: the first kind's, then one more per kind.
  static constexpr UINT kFirstSlotBoxCommand = 34100;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnSize(UINT type, int cx, int cy);
  // In order-entry mode the keys typed into the order line are the line's: no panel key or
  // typed-command handling takes them on the way.
  BOOL PreTranslateMessage(MSG* msg) override;
  afx_msg LRESULT OnGotoPVChart(WPARAM commodityId, LPARAM);
  // A news ticker's source mark clicked: the news page at that item.
  afx_msg LRESULT OnGotoNewsPanel(WPARAM market, LPARAM serial);
  // A right press over a slot's box asks for the slot's menu once the press has been handled.
  afx_msg void OnParentNotify(UINT message, LPARAM lParam);
  afx_msg LRESULT OnSlotMenu(WPARAM slot, LPARAM);
  // In order-entry mode typed keys go to the order line, not to the frame's command box.
  afx_msg LRESULT OnQueryTypedInput(WPARAM wParam, LPARAM answer);
  DECLARE_MESSAGE_MAP()

 private:
  Mode m_mode = kInformationMode;
  CString m_leftText;
  CString m_rightText;
  CKorvixOrderDisplay m_orderDisplay;
  std::unique_ptr<CKorvixControlWnd> m_leftBox;
  std::unique_ptr<CKorvixControlWnd> m_rightBox;
  int m_leftKind = -1;
  int m_rightKind = -1;
  void CreateSlotBoxes();
  bool MakeSlotBox(int slot, int kind);
  void PlaceSlotBoxes(int cx, int cy);
};
