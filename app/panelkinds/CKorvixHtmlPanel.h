// CKorvixHtmlPanel: the simple web panel kind: one web page in the embedded browser between a
// title bar and a key-help line. Besides plain navigation it opens a certified address that logs
// the terminal in to the page server, and answers the page's calls through which a stock-picking
// page saves stocks into the favourites groups. Page calls are taken only from the configured
// web server and the host of a certified page. UI thread; numbered panels derive from it.
#pragma once

#include <deque>
#include <vector>

#include "CKorvixAutoLayoutBaseView.h"
#include "CKorvixTitleBarEx.h"
#include "CVeskBrowser.h"
#include "platform/Menu.h"

class CImpIDispatch;

// What both web kinds do with a key or click before the base view: a passed key goes to the
// browser (Enter with typed text excepted), a right click to the panel's own menu. -1 when the
// message is not theirs, else the PreTranslateMessage result.
// The host of the configured information web server ("F9WEB_HOST"), the one whose pages may call
// the web panels.
CString ConfiguredWebHost();
int RouteWebPanelMessage(CKorvixBaseView& view, CVeskBrowser& browser, const std::vector<UINT>& passKeys, MSG* msg);

class CKorvixHtmlPanel : public CKorvixAutoLayoutBaseView {
  DECLARE_DYNAMIC(CKorvixHtmlPanel)

 public:
  enum : UINT { kTitleBarId = 0xD000, kBrowserId = 0xD001, kHelpBarId = 0xD002 };
  static constexpr UINT_PTR kNavigateTimer = 2266;
  static constexpr uint32_t kBackgroundColor = 177;
  static constexpr int kGroupLimit = 200;
  static constexpr int kPageGroups = 12;
  static constexpr UINT kGoBackCommand = 20999;

  ~CKorvixHtmlPanel() override;

  void NavigateTo(const CString& address);
  // Navigates to the certified address of the page for the broker; nothing without a page address.
  void OpenCertifiedPage(const CString& broker, const CString& pageAddress);
  void SetHelpText(const CString& line);
  // A script function of the page with its non-empty arguments as texts; whether the page ran it.
  bool CallPageFunction(const char* name, const CString& first = CString(), const CString& second = CString(),
                        const CString& third = CString());
  virtual int OnTitleBarButton(WPARAM, LPARAM) { return 1; }

  // The certified address: the page address followed by "certUserID=", "&brokerId=",
  // "&LoginTime=" and "&SessionCode=" with their values.
  static CString BuildCertifiedAddress(const CString& pageAddress, const CString& terminal, const CString& broker,
                                       const CString& loginTime, const CString& word);
  // "%.4d%.2d%.2d%.2d%.2d%.2d" of a packed date and time; no time yet is 23:59:59.
  static CString FormatLoginTime(long date, long packedTime);
  // Letters and digits kept, a blank "+", every other byte "%XX".
  static CString EncodeSessionCode(const std::string& text);
  // The pieces of a help line, cut before every blank after the first character.
  static std::deque<CString> SplitHelpText(const CString& line);

  BOOL PreTranslateMessage(MSG* msg) override;
  void OnDraw(CDC* dc) override;

  // What tests read.
  CVeskBrowser& GetBrowser() { return m_browser; }
  CKorvixTitleBarEx& GetTitleBar() { return m_titleBar; }
  const std::deque<CString>& GetHelpItems() const { return m_helpItems; }
  const CString& GetAddress() const { return m_url; }
  int GetPageGroup() const { return m_groupIndex; }
  const std::vector<UINT>& GetPassKeys() const { return m_passKeys; }

 protected:
  CKorvixHtmlPanel();

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnInitMenu(CMenu* menu);
  afx_msg BOOL OnMenuCommand(UINT command);
  afx_msg LRESULT OnTitleBarButtonMessage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnPageSaveStocks(WPARAM group, LPARAM symbols);
  afx_msg LRESULT OnPageChangeGroup(WPARAM, LPARAM group);
  afx_msg LRESULT OnPageInitGroups(WPARAM, LPARAM);
  afx_msg LRESULT OnQueryTypedInput(WPARAM, LPARAM answer);
  DECLARE_MESSAGE_MAP()

  void UpdateRemainCount();

  CVeskBrowser m_browser;
  CKorvixTitleBarEx m_titleBar;
  CKorvixTitleBarEx m_helpBar;
  std::vector<UINT> m_passKeys{VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_RETURN};
  CMenu m_contextMenu;
  CString m_url;
  CImpIDispatch* m_pageCallbacks = nullptr;
  CString m_saveSymbols;
  int m_groupIndex = 0;
  std::deque<CString> m_helpItems;
  std::vector<CString> m_callbackHosts;
};
