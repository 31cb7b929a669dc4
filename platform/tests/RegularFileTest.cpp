#include "platform/RegularFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/GdiPlus.h"
#include "platform/ProfileFile.h"
#include "platform/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

class RegularFileTest : public VeskTest::TempDirTest {
 protected:
  // What each kind of path the user might leave is made of.
  enum class Made { kRegular, kFifo, kLinkToZero, kFolder, kLinkToRegular, kMissing, kDanglingLink };
  std::string Make(const std::string& name, Made made) {
    const std::string path = PathIn(name);
    switch (made) {
      case Made::kRegular: VeskTest::WriteFile(path, "[A]\nk=1\n"); break;
      case Made::kFifo: EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
      case Made::kLinkToZero: fs::create_symlink("/dev/zero", path); break;
      case Made::kFolder: fs::create_directories(path); break;
      case Made::kLinkToRegular:
        VeskTest::WriteFile(path + ".target", "[A]\nk=1\n");
        fs::create_symlink(path + ".target", path);
        break;
      case Made::kMissing: break;
      case Made::kDanglingLink: fs::create_symlink(PathIn("nowhere"), path); break;
    }
    return path;
  }
  // Runs a read that must not wait; a pipe's open that did wait is let go by a writer, so a fault
  // fails the case instead of hanging the run.
  template <class Read>
  auto WithoutWaiting(const std::string& path, Read read) {
    auto done = std::async(std::launch::async, read);
    if (done.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
      ADD_FAILURE() << "the read waited on " << path;
      const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) ::close(writer);
    }
    return done.get();
  }
};

// Each kind of path: whether it is read, and whether a refusal is said for it.
TEST_F(RegularFileTest, OnlyARegularFileIsReadAndEveryOtherKindIsRefusedUnwaitedWithALine) {
  const struct {
    const char* name;
    Made made;
    bool followLinks;
    Platform::FileRead expected;
    bool said;
  } cases[] = {
      {"plain.ini", Made::kRegular, true, Platform::FileRead::kRead, false},
      {"pipe.ini", Made::kFifo, true, Platform::FileRead::kNotRegular, true},
      {"zero.ini", Made::kLinkToZero, true, Platform::FileRead::kNotRegular, true},
      {"folder.ini", Made::kFolder, true, Platform::FileRead::kNotRegular, true},
      {"linked.ini", Made::kLinkToRegular, true, Platform::FileRead::kRead, false},
      {"linked-refused.key", Made::kLinkToRegular, false, Platform::FileRead::kNotRegular, true},
      {"pipe.key", Made::kFifo, false, Platform::FileRead::kNotRegular, true},
      {"missing.ini", Made::kMissing, true, Platform::FileRead::kMissing, false},
      {"dangling.ini", Made::kDanglingLink, true, Platform::FileRead::kMissing, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Make(c.name, c.made);
    const uint64_t before = Platform::FileRefusalCount();
    std::string bytes = "left over";
    const Platform::FileRead got = WithoutWaiting(path, [&] {
      return Platform::ReadRegularFile(path, Platform::kSettingsFileBound, bytes, c.followLinks);
    });
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(bytes, c.expected == Platform::FileRead::kRead ? "[A]\nk=1\n" : "");
    const std::vector<std::string> said = Platform::FileRefusalsSince(before);
    if (c.said) {
      ASSERT_EQ(said.size(), 1u);
      EXPECT_EQ(said[0], "檔案不是一般檔案，未讀取: " + path);
    } else {
      EXPECT_TRUE(said.empty()) << said[0];
    }
    // The descriptor of a file that is read blocks as any other; none is given for the others.
    Platform::FileRead status = Platform::FileRead::kRead;
    const int fd = WithoutWaiting(path, [&] { return Platform::OpenRegularFileForReading(path, status, c.followLinks); });
    EXPECT_EQ(status, c.expected);
    EXPECT_EQ(fd >= 0, c.expected == Platform::FileRead::kRead);
    if (fd >= 0) {
      EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
      ::close(fd);
    }
    // Said once per file however often it is asked for.
    EXPECT_EQ(Platform::FileRefusalsSince(before).size(), c.said ? 1u : 0u);
  }
}

// A regular file beyond its kind's bound is not read, whether it is that long when opened or
// grows past the bound; the head of a log is read up to its own bound whatever the file's length.
TEST_F(RegularFileTest, AFileBeyondItsBoundIsRefusedAndAHeadIsCutAtItsBound) {
  const std::string path = PathIn("AccInfo");
  VeskTest::WriteFile(path, std::string(Platform::kSavedLoginFileBound, 'a'));
  std::string bytes;
  EXPECT_EQ(Platform::ReadRegularFile(path, Platform::kSavedLoginFileBound, bytes), Platform::FileRead::kRead);
  EXPECT_EQ(bytes.size(), Platform::kSavedLoginFileBound);
  VeskTest::WriteFile(path, std::string(Platform::kSavedLoginFileBound + 1, 'a'));
  const uint64_t before = Platform::FileRefusalCount();
  EXPECT_EQ(Platform::ReadRegularFile(path, Platform::kSavedLoginFileBound, bytes), Platform::FileRead::kTooLarge);
  EXPECT_TRUE(bytes.empty());
  const std::vector<std::string> said = Platform::FileRefusalsSince(before);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], "檔案超過 " + std::to_string(Platform::kSavedLoginFileBound) + " 位元組，未讀取: " + path);

  const std::string log = PathIn("MDLib.log");
  VeskTest::WriteFile(log, "2027/01/01 09:00:00 first\r\n" + std::string(3 * Platform::kLogFirstLineBound, 'x'));
  EXPECT_EQ(Platform::ReadRegularFileHead(log, Platform::kLogFirstLineBound, bytes), Platform::FileRead::kRead);
  EXPECT_EQ(bytes.size(), Platform::kLogFirstLineBound);
  EXPECT_EQ(bytes.rfind("2027/01/01 09:00:00 first\r\n", 0), 0u);
  const std::string pipe = Make("pipe.log", Made::kFifo);
  EXPECT_EQ(WithoutWaiting(pipe, [&] { return Platform::ReadRegularFileHead(pipe, Platform::kLogFirstLineBound, bytes); }),
            Platform::FileRead::kNotRegular);
}

// A listener set late is told the refusals kept before it, then each new one as it comes.
TEST_F(RegularFileTest, AListenerHearsTheRefusalsKeptBeforeItAndThoseAfter) {
  const std::string first = Make("first.ini", Made::kFifo);
  std::string bytes;
  ASSERT_EQ(Platform::ReadRegularFile(first, Platform::kSettingsFileBound, bytes), Platform::FileRead::kNotRegular);
  std::vector<std::string> heard;
  Platform::SetFileRefusalListener([&heard](const std::string& text) { heard.push_back(text); });
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), Platform::FileRefusalText(first, Platform::FileRead::kNotRegular));
  const size_t kept = heard.size();
  const std::string second = Make("second.ini", Made::kLinkToZero);
  ASSERT_EQ(Platform::ReadRegularFile(second, Platform::kSettingsFileBound, bytes), Platform::FileRead::kNotRegular);
  Platform::SetFileRefusalListener(nullptr);
  ASSERT_EQ(heard.size(), kept + 1);
  EXPECT_EQ(heard.back(), Platform::FileRefusalText(second, Platform::FileRead::kNotRegular));
}

// The class library's file opened for reading keeps the rule: a pipe or a device is not opened
// (nor waited on), a file opened for writing is as before.
TEST_F(RegularFileTest, ACFileOpenedForReadingRefusesAPipeAndADevice) {
  for (const Made made : {Made::kFifo, Made::kLinkToZero}) {
    const std::string path = Make(made == Made::kFifo ? "pipe.txt" : "zero.txt", made);
    CFile file;
    EXPECT_FALSE(WithoutWaiting(path, [&] { return file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone); }))
        << path;
    CStdioFile text;
    EXPECT_FALSE(WithoutWaiting(path, [&] { return text.Open(path.c_str(), CFile::modeRead | CFile::typeText); })) << path;
  }
  const std::string plain = Make("plain.txt", Made::kRegular);
  CStdioFile text;
  ASSERT_TRUE(text.Open(plain.c_str(), CFile::modeRead | CFile::typeText));
  CString line;
  ASSERT_TRUE(text.ReadString(line));
  EXPECT_STREQ(line.GetString(), "[A]");
}

// The layer's own readers of what the user or the installation supplies keep the rule: a profile
// file, the settings store, a picture and a copy's source that are a pipe or a device are not
// read, and none of them waits.
TEST_F(RegularFileTest, TheLayersReadersNeitherWaitOnAPipeNorReadADevice) {
  for (const Made made : {Made::kFifo, Made::kLinkToZero}) {
    const std::string tag = made == Made::kFifo ? "pipe" : "zero";
    SCOPED_TRACE(tag);
    const std::string profile = Make(tag + ".ini", made);
    EXPECT_STREQ(WithoutWaiting(profile, [&] { return Platform::ReadProfileString(profile.c_str(), "A", "k", "none"); })
                     .GetString(),
                 "none");
    const std::string store = Make(tag + ".reg", made);
    EXPECT_NE(WithoutWaiting(store,
                             [&] { return Platform::SettingsStore(store).KeyExists("HKEY_CURRENT_USER\\Software"); }),
              static_cast<LONG>(ERROR_SUCCESS));
    const std::string picture = Make(tag + ".png", made);
    const std::wstring wide(picture.begin(), picture.end());
    EXPECT_NE(WithoutWaiting(picture, [&] { return Gdiplus::Image(wide.c_str()).GetLastStatus(); }), Gdiplus::Ok);
    const std::string source = Make(tag + ".txt", made);
    EXPECT_FALSE(WithoutWaiting(source, [&] { return ::CopyFile(source.c_str(), PathIn(tag + ".copy").c_str(), FALSE); }));
    for (const std::string& path : {profile, store, picture, source}) {
      const std::string refusal = Platform::FileRefusalText(path, Platform::FileRead::kNotRegular);
      bool said = false;
      for (const std::string& text : Platform::FileRefusalsSince(0)) said = said || text == refusal;
      EXPECT_TRUE(said) << path;
    }
  }
}

}  // namespace
