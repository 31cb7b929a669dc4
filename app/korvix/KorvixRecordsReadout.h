// What the data model holds of a few commodities, kept in a file for the program tests, which run
// the program as a separate process: with KORVIX_READOUT naming the file and KORVIX_READOUT_KEYS
// the quote server's keys ("MARKET:SYSNO,...") the program follows those commodities and rewrites
// the file whole whenever their last price, volume or best five change. Off without both.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Wnd.h"

class CKorvixRecordsReadout : public CWnd {
 public:
  // The read-out the environment asks for; null when it asks for none or the window fails.
  static std::unique_ptr<CKorvixRecordsReadout> FromEnvironment();
  ~CKorvixRecordsReadout() override;

  // The text the file holds: one line a key, "MARKET:SYSNO last=P volume=V" and, for a commodity
  // with a book, " bid=B1,..,B5 bid_vol=.. ask=.. ask_vol=.." (an empty level is 0); a key the
  // data library does not know yet is left out.
  std::string Describe();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CKorvixRecordsReadout(std::string path, std::vector<std::pair<int, int>> keys);
  void Refresh();

  std::string m_path;
  std::vector<std::pair<int, int>> m_keys;
  std::string m_written;
};
