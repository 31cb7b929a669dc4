// A main frame of the program in the test's own process over the real quote-server session: the
// quote-server peer and the profile HTTP server on loopback serving the simulated market (with
// the sector, related and special groups of the terminal's codes), the data library started over
// that session as the program starts it, the panel tables loaded and one CKorvixMainFrame open.
// Tests open panels by quick code, key or number and drive the peer's control port (quotes,
// rankings). UI thread; one frame per test.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "LocalPythonServer.h"
#include "PanelId.h"
#include "TestSupport.h"

class CKorvixBaseView;
class CKorvixMainFrame;
class CWnd;

namespace KorvixTest {

class CProbePanel;

class PeerFrameFixture : public VeskTest::TempDirTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // For a test that needs more of the peer (given before SetUp) or files in the user's folder
  // before the data library starts.
  std::vector<std::string> extraPeerArgs;
  // Arguments added to the market generator's (e.g. {"--foreign", "1"}), given before SetUp.
  std::vector<std::string> extraMarketArgs;
  virtual void BeforeDataLibraryStart() {}
  // The peer plays day 7 from 09:30 at 60 day-seconds a second, with the international market
  // when `foreign` (given before SetUp).
  void PlayDaySeven(bool foreign = false);

  CKorvixBaseView* Shown() const;
  PanelId ShownPanelId() const;
  // A typed quick code or text, as the command box hands it to the frame.
  bool Type(const char* text);
  // A key as the pane's panel gets it from the message loop; whether the panel took it.
  bool KeyDown(unsigned key);
  // A line to the peer's control port; its answer lines.
  std::vector<std::string> Control(const std::string& line) { return peer.Control(line); }
  // Whether the peer has read and answered every request line the main session sent, and the
  // session has read every byte the peer wrote to it (the decoding may still be behind).
  bool MainSessionBytesCaughtUp();
  // MainSessionBytesCaughtUp, and every frame read decoded into the data library and the notices
  // the decoding posted taken by the windows.
  bool MainSessionCaughtUp();
  // Whether the window, painted again and again, comes to draw a text holding `text`.
  static bool RepaintShows(CWnd& window, const char* text);
  // The commodity of a symbol of the simulated market.
  uint32_t Id(const char* symbol) const;
  // The probe panel (prepared in BeforeDataLibraryStart) opened in the first pane once the day's
  // market lists every one of `listed`; wrap it in ASSERT_NO_FATAL_FAILURE.
  void OpenProbe(std::initializer_list<const char*> listed, CProbePanel*& probe);
  // The regional (Hong Kong, Shanghai, Shenzhen) pages switched on and their quick codes taken by
  // the frame, as a user's settings give them; switched back when the test ends.
  void EnableRegionalPages();
  // The installation's real-time news switch on (as "TWRealNews" in Core.ini's [Features] sets
  // it) and the quick codes taken again.
  void EnableRealTimeNews();
  // The configuration's trading hours of the international market's indices (before the data
  // library starts).
  void WriteInternationalHours();
  std::vector<UINT> Ids(std::initializer_list<const char*> symbols) const {
    std::vector<UINT> ids;
    for (const char* symbol : symbols) ids.push_back(Id(symbol));
    return ids;
  }

  LocalPythonServer peer;
  LocalPythonServer profile;
  CKorvixMainFrame* frame = nullptr;
  // The lines the frame wrote to the panel log.
  std::vector<std::string> panelLog;

 private:
  bool m_pooled = false;
  bool m_started = false;
  // The library's broker names as the test found them: the peer's session fills the table.
  std::map<CString, CString> m_brokersBefore;
  std::vector<int> m_regionalBefore;
};

}  // namespace KorvixTest
