#include "CKorvixMarginLeftTotalRpt.h"

#include <cstddef>
#include <initializer_list>

#include "CKorvixChipReport.h"
#include "CKorvixFontHolder.h"
#include "CVeskUIObjectSingletonPool.h"
#include "VeskReportMessages.h"
#include "platform/Cursor.h"
#include "platform/PaintDC.h"

namespace {

constexpr DWORD kTotalLabelStyle = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
constexpr DWORD kTotalValueStyle = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
constexpr DWORD kTotalCaptionStyle = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
// A character of the 32 caption font and the cell's insets (a pixel of edge, a pixel of margin, each side).
constexpr int kTotalCaptionWidth = 36;
constexpr unsigned kTotalCaptionFontLevel = 32;

struct STotalLabel {
  int row;
  int column;
  const char* text;
};

const STotalLabel kFinancingLabels[] = {
    {0, 0, "買進"}, {0, 2, "億"}, {0, 4, "張"}, {0, 5, "餘額"}, {0, 7, "億"}, {0, 9, "萬張"},
    {1, 0, "賣出"}, {1, 2, "億"}, {1, 4, "張"}, {1, 5, "增量"}, {1, 7, "億"}, {1, 9, "張"},
    {2, 0, "現償"}, {2, 2, "億"}, {2, 4, "張"}, {2, 5, "增率"}, {2, 7, "%"},  {2, 9, "%"}};
const STotalLabel kShortSaleLabels[] = {{0, 0, "買進"}, {0, 2, "餘額"}, {0, 4, "張"}, {1, 0, "賣出"}, {1, 2, "增量"},
                                        {1, 4, "張"},   {2, 0, "現償"}, {2, 2, "增率"}, {2, 4, "%"}};

void SetUpCaption(CVeskDisplay& display, const char* second, COLORREF color, CFont* font) {
  display.SetFiledSize(2, 1, TRUE);
  display.SetString(0, 0, "融");
  display.SetString(1, 0, second);
  for (unsigned long row = 0; row < 2; ++row) {
    display.SetFieldTextColor(row, 0, color);
    display.SetFieldDrawTextStyle(row, 0, kTotalCaptionStyle);
  }
  display.SetEdgeColor(color);
  display.SetEdgeLineMask(5);
  display.SetFont(font);
  const unsigned long weights[] = {1};
  display.SetPercentage(weights, 1);
}

// A figures table of three rows: its labels, the style of its value columns, its column weights.
template <size_t Labels, size_t Columns>
void SetUpFigures(CVeskDisplay& display, const STotalLabel (&labels)[Labels],
                  std::initializer_list<unsigned long> valueColumns, const unsigned long (&weights)[Columns],
                  COLORREF labelColor, COLORREF valueColor, CFont* font) {
  display.SetFiledSize(3, Columns, TRUE);
  for (const STotalLabel& label : labels) {
    display.SetString(static_cast<unsigned long>(label.row), static_cast<unsigned long>(label.column), label.text);
    display.SetFieldTextColor(label.row, label.column, labelColor);
    display.SetFieldDrawTextStyle(label.row, label.column, kTotalLabelStyle);
  }
  for (unsigned long row = 0; row < 3; ++row)
    for (unsigned long column : valueColumns) {
      display.SetFieldTextColor(row, column, valueColor);
      display.SetFieldDrawTextStyle(row, column, kTotalValueStyle);
    }
  display.SetPercentage(weights, Columns);
  display.SetFont(font);
}

}  // namespace

IMPLEMENT_DYNAMIC(CKorvixMarginLeftTotalRpt, CKorvixControlWnd)

BEGIN_MESSAGE_MAP(CKorvixMarginLeftTotalRpt, CKorvixControlWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_VESK_SET_FONT, OnVeskSetFont)
END_MESSAGE_MAP()

CKorvixMarginLeftTotalRpt::CKorvixMarginLeftTotalRpt() : m_lineFonts(this, true, true) {
  m_financingCaptionColor = ChipLayoutColor(5);
  m_shortSaleCaptionColor = ChipPaletteColor(314);
  m_labelColor = ChipPaletteColor(338);
  m_valueColor = ChipPaletteColor(298);
  m_upColor = ChipPaletteColor(318);
  m_downColor = ChipPaletteColor(306);
}

BOOL CKorvixMarginLeftTotalRpt::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  static const CString totalsClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
  return CWnd::Create(totalsClass, "KorvixMarginLeftTotalRpt", style, rect, parent, id);
}

CFont* CKorvixMarginLeftTotalRpt::FigureFont() {
  unsigned size = 12;
  if (CKorvixFontHolder* fonts = CVeskUIObjectSingletonPool::Instance().GetKorvixFontHolder())
    size = fonts->ConvertLevelToSize(CLineFont::KorvixFontLevel0);
  return m_lineFonts.GetLevelFont(static_cast<unsigned>(size * 1.2));
}

int CKorvixMarginLeftTotalRpt::OnCreate(LPCREATESTRUCT create) {
  if (CKorvixControlWnd::OnCreate(create) == -1) return -1;
  CFont* captionFont = m_lineFonts.GetLevelFont(kTotalCaptionFontLevel);
  CFont* figureFont = FigureFont();
  SetUpCaption(m_financingCaption, "資", m_financingCaptionColor, captionFont);
  SetUpCaption(m_shortSaleCaption, "券", m_shortSaleCaptionColor, captionFont);

  const unsigned long financingWeights[] = {2, 4, 1, 4, 1, 2, 4, 1, 4, 2};
  SetUpFigures(m_financing, kFinancingLabels, {1ul, 3ul, 6ul, 8ul}, financingWeights, m_labelColor, m_valueColor,
               figureFont);
  const unsigned long shortSaleWeights[] = {2, 5, 2, 5, 1};
  SetUpFigures(m_shortSale, kShortSaleLabels, {1ul, 3ul}, shortSaleWeights, m_labelColor, m_valueColor, figureFont);
  return 0;
}

void CKorvixMarginLeftTotalRpt::SplitWidth(int left, int right, int (&edges)[5]) {
  edges[0] = left;
  edges[1] = left + kTotalCaptionWidth;
  edges[2] = edges[1] + ((right - edges[1]) / 5) * 3;
  edges[3] = edges[2] + kTotalCaptionWidth;
  edges[4] = right;
}

void CKorvixMarginLeftTotalRpt::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  int edges[5];
  SplitWidth(client.left, client.right, edges);
  CVeskDisplay* parts[] = {&m_financingCaption, &m_financing, &m_shortSaleCaption, &m_shortSale};
  for (int i = 0; i < 4; ++i) {
    const CRect area(edges[i], client.top, edges[i + 1], client.bottom);
    parts[i]->DrawDC(&dc, &area);
  }
}

BOOL CKorvixMarginLeftTotalRpt::OnEraseBkgnd(CDC*) { return TRUE; }

void CKorvixMarginLeftTotalRpt::OnSize(UINT type, int cx, int cy) {
  CKorvixControlWnd::OnSize(type, cx, cy);
  CFont* figureFont = FigureFont();
  m_financing.SetFont(figureFont);
  m_shortSale.SetFont(figureFont);
}

LRESULT CKorvixMarginLeftTotalRpt::OnVeskSetFont(WPARAM font, LPARAM) {
  SendMessage(WM_SETFONT, font, TRUE);
  CFont* given = CFont::FromHandle(reinterpret_cast<HFONT>(font));
  m_financing.SetFont(given);
  m_shortSale.SetFont(given);
  return 1;
}

void CKorvixMarginLeftTotalRpt::SetTotalInfo(OrderType::STA_HBOURU_TOTAL t) {
  CClientDC dc(this);
  auto signColor = [this](double value) { return value > 0 ? m_upColor : value < 0 ? m_downColor : m_valueColor; };
  auto put = [&dc](CVeskDisplay& display, unsigned long row, unsigned long column, const CString& text) {
    display.SetString(row, column, text);
    display.DrawDC(&dc, row, column);
  };
  auto putSigned = [&](CVeskDisplay& display, unsigned long row, unsigned long column, const CString& text,
                       double value) {
    display.SetFieldTextColor(row, column, signColor(value));
    put(display, row, column, text);
  };
  CString text;
  auto amount = [&text](double value) -> const CString& {
    text.Format("%.2f", value / 100000);
    return text;
  };
  auto whole = [&text](int value) -> const CString& {
    text.Format("%d", value);
    return text;
  };
  auto rate = [&text](double value) -> const CString& {
    text.Format("%.3f", value);
    return text;
  };
  put(m_financing, 0, 1, amount(t.nFinanceBuyAmount));
  put(m_financing, 0, 3, whole(t.nFinanceBuyVolume));
  put(m_financing, 0, 6, amount(t.nFinanceLeftAmount));
  text.Format("%.1f", static_cast<double>(t.nFinanceLeftVolume) / 10000);
  put(m_financing, 0, 8, text);
  put(m_financing, 1, 1, amount(t.nFinanceSellAmount));
  put(m_financing, 1, 3, whole(t.nFinanceSellVolume));
  putSigned(m_financing, 1, 6, amount(t.nFinanceAmountChange), t.nFinanceAmountChange);
  putSigned(m_financing, 1, 8, whole(t.nFinanceVolumeChange), t.nFinanceVolumeChange);
  put(m_financing, 2, 1, amount(t.nFinancePaybackAmount));
  put(m_financing, 2, 3, whole(t.nFinancePaybackVolume));
  putSigned(m_financing, 2, 6, rate(t.fFinanceAmountChangeRate), t.fFinanceAmountChangeRate);
  putSigned(m_financing, 2, 8, rate(t.fFinanceVolumeChangeRate), t.fFinanceVolumeChangeRate);
  put(m_shortSale, 0, 1, whole(t.nBearishBuyVolume));
  put(m_shortSale, 0, 3, whole(t.nBearishLeftVolume));
  put(m_shortSale, 1, 1, whole(t.nBearishSellVolume));
  putSigned(m_shortSale, 1, 3, whole(t.nBearishVolumeChange), t.nBearishVolumeChange);
  put(m_shortSale, 2, 1, whole(t.nBearishPaybackVolume));
  putSigned(m_shortSale, 2, 3, rate(t.fBearishVolumeChangeRate), t.fBearishVolumeChangeRate);
}
