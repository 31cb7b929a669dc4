// What each kind of exception tells the user, and that it never names a help topic.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Exceptions.h"

namespace {

struct SExceptionMessageCase {
  const char* name;
  std::shared_ptr<CException> exception;
  const char* message;
};

TEST(ExceptionMessage, EachKindGivesItsTextAndNoHelpContext) {
  const SExceptionMessageCase cases[] = {
      {"memory", std::make_shared<CMemoryException>(FALSE), "Out of memory."},
      {"resource", std::make_shared<CResourceException>(FALSE), "A required resource was unavailable."},
      {"not supported", std::make_shared<CNotSupportedException>(FALSE), "Unsupported operation was attempted."},
      {"invalid argument", std::make_shared<CInvalidArgException>(FALSE), "Invalid argument."},
      {"user", std::make_shared<CUserException>(FALSE), "The operation was ended."},
      {"automation", std::make_shared<COleException>(static_cast<HRESULT>(0x80004005)), "Automation error 0x80004005."},
      {"file", std::make_shared<CFileException>(CFileException::fileNotFound, -1, "quote.dat"),
       "quote.dat was not found."},
      {"archive", std::make_shared<CArchiveException>(CArchiveException::endOfFile, "kline.dat"),
       "Reached the end of the archive while reading. (kline.dat)"},
  };
  for (const auto& c : cases) {
    char text[256] = "unchanged";
    UINT help = 77;
    EXPECT_TRUE(c.exception->GetErrorMessage(text, sizeof text, &help)) << c.name;
    EXPECT_EQ(std::string(text), c.message) << c.name;
    EXPECT_EQ(help, 0u) << c.name;
    // No buffer to fill: nothing is said, and still no help topic.
    help = 77;
    EXPECT_FALSE(c.exception->GetErrorMessage(nullptr, 0, &help)) << c.name;
    EXPECT_EQ(help, 0u) << c.name;
  }
}

}  // namespace
