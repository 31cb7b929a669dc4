// The installer tool: "KorvixMagr Copy <package>" unpacks <package>.rar from the current folder
// into the installation's root folder; "KorvixMagr Del <package>" removes that package folder.
#include <cstring>
#include <vector>

#include "TFm_Main.h"
#include "platform/Display.h"
#include "platform/WinApp.h"

namespace {

// The application: makes the one form and ends with its exit code.
class TKorvixMagrApp : public CWinApp {
 public:
  TKorvixMagrApp() : CWinApp("安裝精靈") {}
  BOOL InitInstance() override {
    std::vector<const char*> words;
    for (int i = 1; i < m_argc; ++i)
      if (std::strcmp(m_argv[i], "--headless") != 0) words.push_back(m_argv[i]);
    m_form = new TFm_Main(words.size() > 0 ? words[0] : "", words.size() > 1 ? words[1] : "");
    if (!m_form->CreateForm()) return FALSE;
    m_pMainWnd = m_form;
    return TRUE;
  }
  int ExitInstance() override { return m_form ? m_form->ExitCode() : 1; }
  ~TKorvixMagrApp() override { delete m_form; }

 private:
  TFm_Main* m_form = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  Platform::ChooseDisplay(argc, argv);
  TKorvixMagrApp app;
  return AfxWinMain(argc, argv);
}
