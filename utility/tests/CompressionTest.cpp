// Compression wrappers against the real tools: streams made by Python's gzip, zlib and bz2
// modules decode here, and what the wrappers write decodes there.
#include "Compression.h"

#include <unistd.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/File.h"

using namespace VeskUtility;

namespace {

const char kCodec[] = R"(
import sys, zlib, gzip, bz2
mode, src, dst = sys.argv[1:4]
d = open(src, 'rb').read()
if mode == 'gzip': out = gzip.compress(d, 6)
elif mode == 'zlib': out = zlib.compress(d, 6)
elif mode == 'raw':
    c = zlib.compressobj(6, zlib.DEFLATED, -15); out = c.compress(d) + c.flush()
elif mode == 'bz2': out = bz2.compress(d)
elif mode == 'ungzip': out = gzip.decompress(d)
elif mode == 'unzlib': out = zlib.decompress(d)
elif mode == 'unraw': out = zlib.decompress(d, -15)
elif mode == 'unbz2': out = bz2.decompress(d)
open(dst, 'wb').write(out)
)";

// Text with enough repetition to compress and enough variety to need real codes.
std::string SampleData(size_t size) {
  std::string s;
  unsigned x = 12345;
  while (s.size() < size) {
    x = x * 1103515245 + 12345;
    s += "2330 台積電 " + std::to_string((x >> 8) % 100000) + (x & 0x100 ? " bid\n" : " ask\n");
  }
  s.resize(size);
  return s;
}

class CompressionTest : public VeskTest::TempDirTest {
 protected:
  // Runs the Python codec over bytes; fails the test when Python fails.
  std::string Python(const std::string& mode, const std::string& bytes) {
    VeskTest::WriteFile(PathIn("in.bin"), bytes);
    int rc = VeskTest::RunTool({VeskTest::Python(), "-c", kCodec, mode, PathIn("in.bin"), PathIn("out.bin")});
    EXPECT_EQ(rc, 0) << mode;
    return VeskTest::ReadFile(PathIn("out.bin"));
  }
  static void Fill(CMemFile& f, const std::string& bytes) {
    f.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    f.SeekToBegin();
  }
  static std::string Contents(CMemFile& f) {
    return std::string(reinterpret_cast<const char*>(f.GetBufferPtrForRead()), static_cast<size_t>(f.GetLength()));
  }
  using FileForm = EReturnCode (*)(CFile*, CFile*, ULONGLONG);
  static EReturnCode RunFile(FileForm form, const std::string& in, std::string* out, ULONGLONG max = kMaxUncompressedBytes) {
    CMemFile source, output;
    Fill(source, in);
    EReturnCode rc = form(&source, &output, max);
    *out = Contents(output);
    return rc;
  }
};

TEST_F(CompressionTest, ToolStreamsDecode) {
  const std::string data = SampleData(300000);
  struct Case {
    const char* mode;
    FileForm file;
    EReturnCode (*buffer)(const BYTE*, DWORD, BYTE*, DWORD*);
  } cases[] = {
      {"gzip", gzUncompressVC, gzUncompress},
      {"zlib", gzUncompressVC, gzUncompress},  // the gz kind tells zlib from gzip by the header
      {"zlib", zlibUncompressVC, zlibUncompress},
      {"raw", gzcUncompressVC, gzcUncompress},
      {"bz2", bzlibUncompressVC, bzlibUncompress},
  };
  for (const Case& c : cases) {
    std::string stream = Python(c.mode, data);
    std::string out;
    EXPECT_EQ(RunFile(c.file, stream, &out), RC_OK) << c.mode;
    EXPECT_TRUE(out == data) << c.mode;
    std::vector<BYTE> buffer(data.size() + 16, 0);
    DWORD capacity = static_cast<DWORD>(buffer.size());
    EXPECT_EQ(c.buffer(reinterpret_cast<const BYTE*>(stream.data()), static_cast<DWORD>(stream.size()),
                       buffer.data(), &capacity),
              RC_OK)
        << c.mode;
    EXPECT_EQ(capacity, buffer.size()) << "the decompressors leave the length as it was";
    EXPECT_TRUE(std::string(buffer.begin(), buffer.begin() + static_cast<long>(data.size())) == data) << c.mode;
  }
}

TEST_F(CompressionTest, OwnStreamsDecodeWithTools) {
  for (size_t size : {size_t{100}, size_t{4096}, size_t{4097}, size_t{300000}}) {
    const std::string data = SampleData(size);
    struct Case {
      DWORD tag;
      const char* mode;
    } cases[] = {{kCompressGz, "ungzip"},      {kCompressZlib, "unzlib"},   {kCompressRle, "unzlib"},
                 {kCompressFiltered, "unzlib"}, {kCompressHuffman, "unzlib"}, {kCompressGzc, "unraw"},
                 {kCompressBzip2, "unbz2"}};
    for (const Case& c : cases) {
      CMemFile source, output;
      Fill(source, data);
      ASSERT_TRUE(Compress(c.tag, &source, &output)) << c.mode << " " << size;
      std::string stream = Contents(output);
      if (c.tag == kCompressGz) {
        ASSERT_GE(stream.size(), 2u);
        EXPECT_EQ(static_cast<unsigned char>(stream[0]), 0x1F);
        EXPECT_EQ(static_cast<unsigned char>(stream[1]), 0x8B);
      }
      EXPECT_TRUE(Python(c.mode, stream) == data) << c.mode << " " << size;
      // And back through the dispatcher; "Z15 " reads every zlib-wrapped kind.
      DWORD back = (c.tag == kCompressRle || c.tag == kCompressFiltered || c.tag == kCompressHuffman) ? kCompressZlib : c.tag;
      CMemFile packed, unpacked;
      Fill(packed, stream);
      ASSERT_TRUE(Uncompress(back, &packed, &unpacked)) << c.mode << " " << size;
      EXPECT_TRUE(Contents(unpacked) == data) << c.mode << " " << size;
    }
  }
}

TEST_F(CompressionTest, BufferCompressorsReportTheirLength) {
  const std::string data = SampleData(5000);
  std::vector<BYTE> out(8000);
  DWORD length = static_cast<DWORD>(out.size());
  ASSERT_EQ(gzCompress(reinterpret_cast<const BYTE*>(data.data()), static_cast<DWORD>(data.size()), out.data(), &length), RC_OK);
  EXPECT_TRUE(Python("ungzip", std::string(out.begin(), out.begin() + length)) == data);
  length = static_cast<DWORD>(out.size());
  ASSERT_EQ(bzlibCompress(reinterpret_cast<const BYTE*>(data.data()), static_cast<DWORD>(data.size()), out.data(), &length), RC_OK);
  EXPECT_TRUE(Python("unbz2", std::string(out.begin(), out.begin() + length)) == data);
  DWORD tiny = 10;
  EXPECT_NE(zlibCompress(reinterpret_cast<const BYTE*>(data.data()), static_cast<DWORD>(data.size()), out.data(), &tiny), RC_OK);
}

TEST_F(CompressionTest, RawDeflateIsNotAZlibStream) {
  const std::string data = SampleData(2000);
  std::string raw = Python("raw", data), out;
  EXPECT_EQ(RunFile(gzcUncompressVC, raw, &out), RC_OK);
  EXPECT_NE(RunFile(zlibUncompressVC, raw, &out), RC_OK);
}

TEST_F(CompressionTest, EmptyTruncatedAndOffsetSources) {
  std::string out;
  for (FileForm form : {zlibUncompressVC, gzUncompressVC, gzcUncompressVC, bzlibUncompressVC}) {
    EXPECT_EQ(RunFile(form, "", &out), RC_DATA_ERROR);
    EXPECT_TRUE(out.empty());
  }
  {
    CMemFile source, output;
    EXPECT_EQ(gzCompressVC(&source, &output), RC_DATA_ERROR);
    EXPECT_EQ(bzlibCompressVC(&source, &output), RC_DATA_ERROR);
    EXPECT_EQ(rawCompressVC(&source, &output), RC_OK);
    EXPECT_EQ(output.GetLength(), 0u);
  }
  const std::string data = SampleData(200000);
  for (const char* mode : {"gzip", "bz2"}) {
    std::string stream = Python(mode, data);
    stream.resize(stream.size() / 2);
    FileForm form = std::string(mode) == "gzip" ? FileForm(gzUncompressVC) : FileForm(bzlibUncompressVC);
    EXPECT_EQ(RunFile(form, stream, &out), RC_DATA_ERROR) << mode;
    if (std::string(mode) == "gzip") {
      EXPECT_FALSE(out.empty());  // what could be decoded was written
    }
    EXPECT_EQ(data.compare(0, out.size(), out), 0) << mode;
  }
  // Only the bytes from the source's position on are read.
  std::string stream = Python("gzip", data);
  CMemFile source, output;
  Fill(source, "JUNK" + stream);
  source.Seek(4, CFile::begin);
  EXPECT_TRUE(Uncompress(kCompressGz, &source, &output));
  EXPECT_TRUE(Contents(output) == data);
}

// One thread decoding many payloads in turn: each kind decodes right after any other kind, and
// after a damaged or cut-off stream, whatever state the one before left behind.
TEST_F(CompressionTest, PayloadsInTurnDecodeAfterAnyOther) {
  const std::string data = SampleData(30000), other = SampleData(500);
  const std::string gz = Python("gzip", data), zl = Python("zlib", other), raw = Python("raw", data);
  std::string damaged = gz;
  damaged[damaged.size() / 2] ^= 0x55;
  const std::string cut = zl.substr(0, zl.size() / 2);
  struct Step {
    FileForm form;
    const std::string* stream;
    EReturnCode rc;
    const std::string* expect;
  } steps[] = {
      {gzUncompressVC, &gz, RC_OK, &data},       {gzUncompressVC, &damaged, RC_DATA_ERROR, nullptr},
      {gzUncompressVC, &gz, RC_OK, &data},       {zlibUncompressVC, &cut, RC_DATA_ERROR, nullptr},
      {zlibUncompressVC, &zl, RC_OK, &other},    {gzcUncompressVC, &raw, RC_OK, &data},
      {zlibUncompressVC, &raw, RC_DATA_ERROR, nullptr}, {gzUncompressVC, &zl, RC_OK, &other},
      {gzcUncompressVC, &raw, RC_OK, &data},     {zlibUncompressVC, &zl, RC_OK, &other},
  };
  int n = 0;
  for (const Step& step : steps) {
    std::string out;
    EXPECT_EQ(RunFile(step.form, *step.stream, &out), step.rc) << "step " << n;
    if (step.expect) { EXPECT_TRUE(out == *step.expect) << "step " << n; }
    ++n;
  }
  // The buffer forms share the thread's stream with the file forms.
  std::vector<BYTE> buffer(data.size());
  DWORD length = static_cast<DWORD>(buffer.size());
  EXPECT_EQ(gzUncompress(reinterpret_cast<const BYTE*>(gz.data()), static_cast<DWORD>(gz.size()), buffer.data(), &length),
            RC_OK);
  EXPECT_TRUE(std::string(reinterpret_cast<const char*>(buffer.data()), data.size()) == data);
  std::string out;
  EXPECT_EQ(RunFile(zlibUncompressVC, zl, &out), RC_OK);
  EXPECT_TRUE(out == other);
}

TEST_F(CompressionTest, UnknownTagsTouchNothing) {
  CMemFile source, output;
  Fill(source, "abc");
  EXPECT_FALSE(Compress(0x20202058, &source, &output));  // "X   "
  EXPECT_FALSE(Uncompress(0x12345678, &source, &output));
  EXPECT_EQ(output.GetLength(), 0u);
  EXPECT_EQ(source.GetPosition(), 0u);
  EXPECT_TRUE(Compress(kCompressRaw, &source, &output));
  EXPECT_EQ(Contents(output), "abc");
}

TEST_F(CompressionTest, BadBuffersAndCapacities) {
  BYTE in[4] = {1, 2, 3, 4}, out[4];
  DWORD zero = 0;
  EXPECT_EQ(zlibUncompress(in, 4, out, &zero), RC_MEM_ERROR);
  EXPECT_EQ(gzCompress(in, 4, nullptr, &zero), RC_MEM_ERROR);
  EXPECT_EQ(bzlibUncompress(in, 4, out, &zero), RC_BUF_ERROR);
  EXPECT_EQ(bzlibCompress(in, 4, out, nullptr), RC_BUF_ERROR);
  DWORD four = 4;
  EXPECT_EQ(gzUncompress(in, 4, out, &four), RC_DATA_ERROR);
  EXPECT_NE(bzlibUncompress(in, 4, out, &four), RC_OK);
  EXPECT_EQ(gzUncompressVC(nullptr, nullptr), RC_MEM_ERROR);
  EXPECT_EQ(rawCompressVC(nullptr, nullptr), RC_BUF_ERROR);
}

TEST_F(CompressionTest, OutputIsBounded) {
  // Eight megabytes of zeros squeeze into a few kilobytes: a small stream, a large result.
  const std::string zeros(8 * 1024 * 1024, '\0');
  for (const char* mode : {"gzip", "zlib", "raw", "bz2"}) {
    std::string stream = Python(mode, zeros), out;
    FileForm form = std::string(mode) == "gzip"  ? FileForm(gzUncompressVC)
                    : std::string(mode) == "zlib" ? FileForm(zlibUncompressVC)
                    : std::string(mode) == "raw"  ? FileForm(gzcUncompressVC)
                                                  : FileForm(bzlibUncompressVC);
    EXPECT_EQ(RunFile(form, stream, &out, 1024 * 1024), RC_BUF_ERROR) << mode;
    EXPECT_LE(out.size(), 1024u * 1024u) << mode;
    EXPECT_EQ(RunFile(form, stream, &out), RC_OK) << mode;
    EXPECT_EQ(out.size(), zeros.size()) << mode;
  }
  std::string stream = Python("gzip", zeros);
  std::vector<BYTE> small(1000);
  DWORD capacity = static_cast<DWORD>(small.size());
  EXPECT_EQ(gzUncompress(reinterpret_cast<const BYTE*>(stream.data()), static_cast<DWORD>(stream.size()), small.data(), &capacity),
            RC_BUF_ERROR);
  // A corrupt stream is an error, not a crash: flip bytes in the middle.
  std::string corrupt = Python("gzip", SampleData(100000));
  for (size_t i = corrupt.size() / 3; i < corrupt.size() / 3 + 40; ++i) corrupt[i] ^= 0x5A;
  std::string out;
  EXPECT_EQ(RunFile(gzUncompressVC, corrupt, &out), RC_DATA_ERROR);
}

TEST_F(CompressionTest, EveryMemberOfAGzipFileDecodesAsWithTheGzipTool) {
  for (size_t size : {size_t{100}, size_t{5000}, size_t{300000}}) {
    const std::string first = SampleData(size), second = SampleData(size / 3 + 7), third = "end\n";
    const std::string stream = Python("gzip", first) + Python("gzip", second) + Python("gzip", third);
    VeskTest::WriteFile(PathIn("members.gz"), stream);
    std::string byTool;
    ASSERT_EQ(VeskTest::RunTool({"gzip", "-dc", PathIn("members.gz")}, &byTool), 0);
    ASSERT_EQ(byTool, first + second + third);

    std::string out;
    EXPECT_EQ(RunFile(gzUncompressVC, stream, &out), RC_OK) << size;
    EXPECT_TRUE(out == byTool) << size << ": " << out.size() << " of " << byTool.size();
    std::vector<BYTE> buffer(byTool.size() + 1, 0);
    DWORD capacity = static_cast<DWORD>(buffer.size());
    EXPECT_EQ(gzUncompress(reinterpret_cast<const BYTE*>(stream.data()), static_cast<DWORD>(stream.size()),
                           buffer.data(), &capacity),
              RC_OK);
    EXPECT_TRUE(std::string(buffer.begin(), buffer.end() - 1) == byTool) << size;
    // The bound counts every member.
    EXPECT_EQ(RunFile(gzUncompressVC, stream, &out, first.size() + 1), RC_BUF_ERROR) << size;
  }
}

}  // namespace
