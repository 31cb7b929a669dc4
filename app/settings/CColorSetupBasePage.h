// CColorSetupBasePage: one page of colour items of the settings sheet. Every page lists a fixed
// set of palette pairs (even entry: text colour, the next: background), previews the selected
// one and lets the user pick its colours from the wheel or the colour box, or take the defaults.
// Nothing reaches the palette before the sheet's OK. The pages differ only in their caption and
// entries: one row each of ColorPageRows(). UI thread; made and ended with the sheet.
#pragma once

#include <map>
#include <vector>

#include "CColorPickerCtrl.h"
#include "CFontPreviewButton.h"
#include "platform/Controls.h"
#include "platform/PropertySheet.h"

// What tells one colour page from another.
struct SColorPageRow {
  const char* className;
  UINT captionId;
  const char* caption;  // the tree path
  // Runs of entries [first, last], stepping by two.
  std::vector<std::pair<UINT, UINT>> runs;
};

class CColorSetupBasePage : public CPropertyPage {
 public:
  enum { IDD = 112 };
  enum : UINT {
    IDC_SAMPLE = 1015, IDC_WHEEL = 1018, IDC_RADIO_TEXT = 1019, IDC_RADIO_BACK = 1020, IDC_ITEMS = 1021,
    IDC_UPDATE = 1022, IDC_SWATCH_TEXT = 1023, IDC_SWATCH_BACK = 1024, IDC_DEFAULTS = 1026, IDC_CUSTOM_RGB = 1257
  };
  struct Item {
    UINT entry = 0;
    int changed = 0;
    COLORREF text = 0;
    COLORREF back = 0;
  };

  explicit CColorSetupBasePage(const SColorPageRow& row);

  // The nine colour pages in the sheet's order.
  static const std::vector<SColorPageRow>& ColorPageRows();
  static const SColorPageRow* FindColorPageRow(const char* className);

  const SColorPageRow& GetRow() const { return m_row; }
  const std::map<UINT, Item>& GetItems() const { return m_items; }
  int IsPageChanged() const { return m_changed; }
  COLORREF GetPendingText() const { return m_pendingText; }
  COLORREF GetPendingBack() const { return m_pendingBack; }
  CListCtrl& GetList() { return m_list; }

  // The colour the wheel reports for a point of its client area, then what a wheel click does.
  void ChooseWheelColor(COLORREF color);
  // What the colour box's OK with a colour does.
  void ChooseCustomColor(COLORREF color);

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnWheelClicked();
  afx_msg void OnUpdateItem();
  afx_msg void OnRestoreDefaults();
  afx_msg void OnCustomRgb();
  afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnCustomDrawList(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  void AddEntry(UINT entry);
  void ShowColors(COLORREF text, COLORREF back);
  void ShowItem(UINT entry);
  void TakeChosenColor(COLORREF color);
  int SelectedRow() const;

  SColorPageRow m_row;
  std::map<UINT, Item> m_items;
  COLORREF m_pendingText;
  COLORREF m_pendingBack;
  int m_changed = 0;
  CListCtrl m_list;
  CColorPickerCtrl m_wheel;
  CFontPreviewButton m_sample;
  CFontPreviewButton m_swatchText;
  CFontPreviewButton m_swatchBack;
};
