#include <mutex>

#include "BackendDriver.h"
#include "platform/TestUi.h"

namespace BackendTest {

bool Driver::Until(const std::function<bool()>& done) { return Platform::PumpUntil(done, 20000); }

void ClickAt(POINT screen) {
  Display().MoveTo(screen);
  Display().Button(1, true);
  Display().Button(1, false);
}

}  // namespace BackendTest
