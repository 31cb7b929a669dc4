// The terminal program: "Korvix [-c Core.ini] [--headless] [--frame-size WxH]"; "Korvix
// --save-login" reads a user and a password (one line each) from its input and keeps them as this
// user's saved login.
#include <cstring>
#include <iostream>
#include <string>

#include "CKorvixApp.h"
#include "platform/Display.h"

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--save-login") == 0) {
    std::string user, password;
    if (!std::getline(std::cin, user) || !std::getline(std::cin, password)) return 2;
    return CKorvixApp::SaveLogin(user.c_str(), password.c_str()) ? 0 : 1;
  }
  Platform::ChooseDisplay(argc, argv);
  CKorvixApp app;
  return AfxWinMain(argc, argv);
}
