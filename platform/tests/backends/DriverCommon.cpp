#include <cctype>
#include <filesystem>
#include <mutex>

#include "BackendDriver.h"
#include "platform/TestUi.h"

namespace BackendTest {

bool Driver::Until(const std::function<bool()>& done) { return Platform::PumpUntil(done, 20000); }

std::string PicturePath(const std::string& name, const char* display) {
  const std::filesystem::path folder = VESK_BACKEND_PICTURES;
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  std::string file = name;
  for (char& c : file)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return (folder / (file + "." + display + ".png")).string();
}

void ClickAt(POINT screen) {
  Display().MoveTo(screen);
  Display().Button(1, true);
  Display().Button(1, false);
}

}  // namespace BackendTest
