// The decoders' message layouts against the quote peer's encoders: the layouts are written out
// and tests/../psc_layout_check.py calls each of the peer's encoders with numbered arguments and
// reads every field back at its layout offset. The same check is shown to catch one field moved
// by one byte. Each field stored as it comes also lies inside the least payload its layout asks for.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "PSC/PSCDecodeSupport.h"
#include "TestSupport.h"

namespace {

const char* WireFormName(PSC::EWireForm form) {
  switch (form) {
    case PSC::EWireForm::Int16: return "Int16";
    case PSC::EWireForm::Int32: return "Int32";
    case PSC::EWireForm::UInt32: return "UInt32";
    case PSC::EWireForm::Price: return "Price";
    case PSC::EWireForm::UInt8: return "UInt8";
    case PSC::EWireForm::UInt16: return "UInt16";
    case PSC::EWireForm::Time3: return "Time3";
    case PSC::EWireForm::Low29: return "Low29";
    case PSC::EWireForm::Top3: return "Top3";
  }
  return "?";
}

size_t WireFormSize(PSC::EWireForm form) {
  switch (form) {
    case PSC::EWireForm::UInt8: return 1;
    case PSC::EWireForm::Int16:
    case PSC::EWireForm::UInt16: return 2;
    case PSC::EWireForm::Time3: return 3;
    default: return 4;
  }
}

// One line per field (a message without fields: one line with "-"); `moved` shifts the offset
// of the field of that member by one byte, `longer` (channel << 8 | type) asks one byte more of
// that message's least length.
std::string LayoutLines(const std::string& moved = {}, int longer = -1) {
  size_t count = 0;
  const PSC::SWireMessageLayout* const* layouts = PSC::GetWireMessageLayouts(&count);
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    const PSC::SWireMessageLayout& m = *layouts[i];
    const std::string head = std::to_string(m.channel) + " " + std::to_string(m.messageType) + " " +
                             std::to_string(m.minLength + (longer == (m.channel << 8 | m.messageType) ? 1 : 0)) +
                             " " + m.name + " ";
    bool any = false;
    for (const PSC::SWireFieldSet& set : m.sets)
      for (size_t f = 0; f < set.count; ++f) {
        const PSC::SWireFieldLayout& field = set[f];
        const int offset = set.base + field.offset + (moved == field.member ? 1 : 0);
        text += head + field.member + " " + std::to_string(offset) + " " + WireFormName(field.form) + " " +
                std::to_string(field.bit) + "\n";
        any = true;
      }
    if (!any) text += head + "- - - -\n";
  }
  return text;
}

class PSCWireLayouts : public VeskTest::TempDirTest {
 protected:
  int Check(const std::string& lines, std::string* output) {
    VeskTest::WriteFile(PathIn("layouts.txt"), lines);
    return VeskTest::RunTool({"python3", VeskTest::SourceDir() + "/datalib/tests/psc_layout_check.py",
                              PathIn("layouts.txt"), VeskTest::FixturePath("quote_peer")},
                             output);
  }
};

TEST_F(PSCWireLayouts, ThePeersEncodersPutEveryFieldWhereTheLayoutsReadIt) {
  size_t count = 0;
  const PSC::SWireMessageLayout* const* layouts = PSC::GetWireMessageLayouts(&count);
  ASSERT_GT(count, 25u);
  std::set<int> keys;
  for (size_t i = 0; i < count; ++i) {
    const PSC::SWireMessageLayout& m = *layouts[i];
    EXPECT_TRUE(keys.insert(m.channel << 8 | m.messageType).second) << m.name;
    // The fields stored as they come lie within the least length, which is all that is checked
    // before they are; a decoder reads its own fields after its own checks.
    for (const PSC::SWireFieldSet& set : m.sets)
      for (size_t f = 0; f < set.count && set.record; ++f)
        EXPECT_LE(set[f].offset + WireFormSize(set[f].form), m.minLength) << m.name << " " << set[f].member;
  }
  std::string output;
  EXPECT_EQ(Check(LayoutLines(), &output), 0) << output;
  EXPECT_EQ(output, "");
}

TEST_F(PSCWireLayouts, OneFieldMovedByOneByteIsCaught) {
  std::string output;
  EXPECT_EQ(Check(LayoutLines("InnerVolume"), &output), 1);
  EXPECT_NE(output.find("C42-M8 InnerVolume at 13"), std::string::npos) << output;
  EXPECT_EQ(Check(LayoutLines("FallsCount"), &output), 1);
  EXPECT_NE(output.find("C24-M2 FallsCount at 11"), std::string::npos) << output;
}

// A field a decoder reads itself is in its layout as well, in each of the forms such fields take,
// and so is a record the message carries after its head.
TEST_F(PSCWireLayouts, AFieldADecoderReadsItselfMovedByOneByteIsCaught) {
  struct SCase {
    const char* member;
    const char* fault;
  };
  const SCase cases[] = {
      {"MarketId", "C42-M1 MarketId at 1 (UInt16)"},
      {"SysId", "C42-M13 SysId at 3 (UInt16)"},
      {"RefPrice", "C42-M1 RefPrice at 5 (Price)"},
      {"OpenTime", "C42-M1 OpenTime at 37 (Int16)"},
      {"TradeTime", "C42-M2 TradeTime at 74 (Time3)"},
      {"BSType", "C42-M2 BSType at 73 (UInt8)"},
      {"VolumeStatus", "C42-M2 VolumeStatus at 17 (Top3): does not follow"},
      {"TickVolume", "C42-M2 TickVolume at 17 (Low29)"},
      {"ChangeSign", "C42-M2 ChangeSign at 57 (UInt32)"},
      {"OLSTime", "C42-M5 OLSTime at 5 (Time3)"},
      {"DpbUpRange", "C42-M13 DpbUpRange at 19 (Int32)"},
      {"TradePrice", "C46-M2 TradePrice at 16 (Int32)"},
      {"InnerCount", "C32-M2 InnerCount at 38 (Int32)"},
      {"RisesCount", "C33-M2 RisesCount at 18 (Int32)"},
      {"TradeOrders", "C50-M2 TradeOrders at 27 (Int32)"},
      {"DiffForeIndicator", "C23-M2 DiffForeIndicator at 10"},
  };
  for (const SCase& c : cases) {
    std::string output;
    EXPECT_EQ(Check(LayoutLines(c.member), &output), 1) << c.member;
    EXPECT_NE(output.find(c.fault), std::string::npos) << c.member << ":\n" << output;
  }
}

// The channels without fixed fields: a least length the peer's encoding does not reach, for a
// message of one size and for one whose encoding varies.
TEST_F(PSCWireLayouts, ALeastLengthThePeerDoesNotMeetIsCaught) {
  struct SCase {
    int channel, type;
    const char* fault;
  };
  const SCase cases[] = {
      {43, 13, "C43-M13: the peer writes 173 bytes, the layout asks for 174"},
      {255, 2, "C255-M2: the peer writes 6 bytes, the layout asks for 7"},
      {31, 0, "C31-M0: the peer writes 7 bytes, the layout asks for 8"},
      {1, 18, "C1-M18: the peer writes 73 bytes, the layout asks for 74"},
      {254, 0, "C254-M0: the peer writes 1 bytes, below the layout's 2"},
  };
  for (const SCase& c : cases) {
    std::string output;
    EXPECT_EQ(Check(LayoutLines({}, c.channel << 8 | c.type), &output), 1) << c.fault;
    EXPECT_NE(output.find(c.fault), std::string::npos) << output;
  }
}

}  // namespace
