/*
 * Checks the layout list format both ways. A constexpr encoder turns named records into bytes at
 * compile time. The runtime reader applies such bytes to a window through its property setters and
 * refuses the whole list if any record is malformed.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/LayoutList.h"
#include "framework/Window.h"

namespace {

using namespace fw::layout;

constexpr Record kSample[] = {
    Integer("Width", 600),
    Text("Title", "Untitled"),
    Boolean("Resizeable", false),
    Color("BackgroundColor", 0x00336699),
};
constexpr auto kSampleBytes = Encode<kSample>();

TEST(LayoutListEncoder, WritesNameSpaceAndTheValueInItsDeclaredWidth) {
  // Each record is its name, a space, then the value: 8 bytes for an integer, a 4-byte length plus
  // the bytes for text, 1 byte for a boolean and 4 for a colour, low byte first, hence lengths 14,
  // 18, 12 and 20.
  const std::string expected =
      std::string("Width \x58\x02\0\0\0\0\0\0", 14) + std::string("Title \x08\0\0\0Untitled", 18) +
      std::string("Resizeable \x00", 12) + std::string("BackgroundColor \x99\x66\x33\x00", 20);
  EXPECT_EQ(std::string(kSampleBytes.view()), expected);
}

// Every value of the sample differs from a plain window's, so a record that
// is skipped shows.
TEST(LayoutListReader, AppliesEveryRecordThroughTheWindowsSetters) {
  auto window = std::make_shared<fw::Window>();
  fw::RuntimeMassPropertySetter(window, kSampleBytes.view());
  EXPECT_EQ(window->Width(), 600);
  EXPECT_EQ(window->Title(), "Untitled");
  EXPECT_FALSE(window->Resizeable());
  EXPECT_EQ(window->BackgroundColor(), 0x00336699u);
}

struct MalformedCase {
  const char* name;
  std::string list;
  const char* mentions;
};

TEST(LayoutListReader, RefusesAMalformedListNamingThePropertyAndOffset) {
  // The last case cuts the second record: "Resizeable " plus its one value byte takes 12 bytes, so
  // the fault is reported at offset 12.
  const MalformedCase cases[] = {
      {"unknown-name", std::string("Width \x58\x02\0\0\0\0\0\0Colour \x01", 21), "\"Colour\""},
      {"ends-inside-integer", std::string("Width \x58\x02\0\0", 10), "\"Width\""},
      {"ends-inside-text", std::string("Title \x08\0\0\0Unti", 14), "\"Title\""},
      {"name-without-space", "Resizeable", "\"Resizeable\""},
      {"second-record-cut", std::string("Resizeable \x01Visib", 17), "offset 12"},
  };
  for (const auto& c : cases) {
    auto window = std::make_shared<fw::Window>();
    try {
      fw::RuntimeMassPropertySetter(window, c.list);
      ADD_FAILURE() << c.name << ": no exception";
    } catch (const fw::UnsupportedFormatException& e) {
      EXPECT_NE(e.Message().find(c.mentions), std::string::npos) << c.name << ": " << e.Message();
    }
    // The list is read whole before anything is set.
    EXPECT_EQ(window->Width(), 640) << c.name;
    EXPECT_TRUE(window->Title().empty()) << c.name;
  }
}

}  // namespace
