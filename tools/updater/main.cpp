// The updater: brings the user's installation up to date from the update server, then starts
// the main program.
#include "TKorvixUpdaterForm.h"
#include "platform/Display.h"
#include "platform/WinApp.h"

namespace {

// The application: makes the one form; ends with its exit code.
class TUpgrexApp : public CWinApp {
 public:
  TUpgrexApp() : CWinApp("嵐碩鼎盈2代更新程式") {}
  BOOL InitInstance() override {
    if (!m_form.FormCreate()) return FALSE;
    if (!m_form.CreateForm()) return FALSE;
    m_pMainWnd = &m_form;
    return TRUE;
  }
  int ExitInstance() override { return m_form.ExitCode(); }

 private:
  TKorvixUpdaterForm m_form;
};

}  // namespace

int main(int argc, char** argv) {
  Platform::ChooseDisplay(argc, argv);
  TUpgrexApp app;
  return AfxWinMain(argc, argv);
}
