// CVeskDisplay: the cell grid whose cells each carry their own text, colours, DrawText format,
// backup font, background box, position rule and show type (plain text, text with underlined
// trailing characters, or a fill bar from the right or left). A plain value held by its owner on
// the UI thread; fonts given to it belong to the caller.
#pragma once

#include <deque>

#include "CVeskBaseFieldDisplay.h"
#include "platform/CString.h"

class CVeskDisplay : public CVeskBaseFieldDisplay {
 public:
  enum EDisPlayShowType { eShowString = 0, eShowUnderlineString = 1, eShowFillRight = 2, eShowFillLeft = 3 };
  enum EDrawBKStyle { eBKCell = 0, eBKText = 1 };
  enum EDrawColor { eColorSolid = 0, eColorGradient = 1 };
  enum EDrawPosType { ePosCell = 0, ePosCenter = 1, ePosLeft = 2, ePosRight = 3 };

  struct SFieldData {
    SFieldData();
    CString strText;
    CString strUnit;
    CString strPosText;
    COLORREF crText;
    COLORREF crBk;
    DWORD dwDrawTextStyle = DT_VCENTER | DT_SINGLELINE;
    EDisPlayShowType eShowType = eShowString;
    EDrawPosType ePosType = ePosCell;
    EDrawColor eColorMode = eColorSolid;
    EDrawBKStyle eBkStyle = eBKCell;
    float fFillPercent = 0.0f;
    long lUnderlineCount = 0;
    COLORREF crFirstBk;
    COLORREF crSecondBk;
    int nKeepUnderlineSize = 0;
    CFont* pBackupFont = nullptr;
    DWORD dwFieldClassDrawTextStyle = DT_VCENTER | DT_SINGLELINE;
    BOOL bFieldClassStyleSet = FALSE;
  };

  CVeskDisplay() = default;
  CVeskDisplay(const CVeskDisplay&) = default;
  CVeskDisplay& operator=(const CVeskDisplay&) = default;

  BOOL SetFiledSize(unsigned long rows, unsigned long columns, BOOL percentage) override;

  BOOL SetString(unsigned long row, unsigned long column, const char* text, int length);
  BOOL SetString(unsigned long row, unsigned long column, const CString& text);
  void GetString(unsigned long row, unsigned long column, CString& out) const;
  BOOL SetFieldTextColor(unsigned long row, unsigned long column, COLORREF color);
  COLORREF GetFieldTextColor(unsigned long row, unsigned long column) const;
  BOOL SetFieldBkColor(unsigned long row, unsigned long column, COLORREF color);
  COLORREF GetFieldBkColor(unsigned long row, unsigned long column) const;
  BOOL SetFieldDrawTextStyle(unsigned long row, unsigned long column, DWORD format);
  DWORD GetFieldDrawTextStyle(unsigned long row, unsigned long column) const;
  BOOL SetFieldDrawTextBackupFont(unsigned long row, unsigned long column, CFont* font);
  BOOL SetFieldDrawStyle(unsigned long row, unsigned long column, EDrawBKStyle style, EDrawColor mode);
  BOOL SetFieldTwoBkColor(unsigned long row, unsigned long column, COLORREF first, COLORREF second);
  BOOL SetFieldClassDrawTextStyle(unsigned long row, unsigned long column, DWORD format);
  BOOL GetFieldClassDrawTextStyle(unsigned long row, unsigned long column, DWORD& out) const;
  void SetShowType(unsigned long row, unsigned long column, EDisPlayShowType type, float percent);
  void SetFillPercent(unsigned long row, unsigned long column, float percent);
  void SetFieldType(unsigned long row, unsigned long column, EDisPlayShowType type, long underlineCount,
                    int keepSize, CString unit);
  void SetDrawPositionType(unsigned long row, unsigned long column, EDrawPosType type, CString positionText);
  void ClearAllString();
  void ClearColString(int column);
  void ClearAllBkColor();
  void ClearColBkColor(int column);
  void DeleteAllCell();

  // The underlined trailing-characters drawing of one record into `cell`, in the DC's current font;
  // shared with the field cell painter of the list controls.
  static void DrawUnderlineString(CDC* dc, const CRect& cell, const SFieldData& data);
  // The text rectangle after the position rule, measured in the DC's current font.
  static CRect GetDrawRectByPosType(CDC* dc, CRect rect, const CString& text, EDrawPosType type,
                                    const CString& positionText);

 protected:
  void DrawCell(CDC* dc, unsigned long row, unsigned long column) const override;
  SFieldData& GetFieldDataRef(unsigned long row, unsigned long column) { return m_data[GetFieldIndex(row, column)]; }
  const SFieldData& GetFieldDataRef(unsigned long row, unsigned long column) const {
    return m_data[GetFieldIndex(row, column)];
  }
  // The cell's data; null outside the grid or before it has any cells.
  SFieldData* FindCell(unsigned long row, unsigned long column) {
    return IsValid(row, column) && !m_data.empty() ? &GetFieldDataRef(row, column) : nullptr;
  }
  const SFieldData* FindCell(unsigned long row, unsigned long column) const {
    return IsValid(row, column) && !m_data.empty() ? &GetFieldDataRef(row, column) : nullptr;
  }
  BOOL IsShowGridLine() const { return m_bShowGridLine; }
  void DrawDefaultString(CDC* dc, const CRect& cell, const SFieldData& data) const;

  std::deque<SFieldData> m_data;
};
