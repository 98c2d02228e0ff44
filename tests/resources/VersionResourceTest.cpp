/*
 * Checks the program's compiled resource file: which resources it holds, and the version
 * resource's fixed part, string table and translation. It also checks that the version header's
 * combined strings agree with their parts. Each version test fetches the resource through
 * TabuletVersion, parses it with VersionBlock and walks its children by key.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ByteReader.h"
#include "TestFiles.h"
#include "VersionBlock.h"
#include "VersionInfo.h"

namespace {

// Expected for three of the string entries below.
constexpr char16_t kLongVersion[] =
    u"1.4 - \u00A9 2024-2026, The Tabulet authors, The Tabulet authors";

// For readable failure messages; the texts here are all in the Basic Multilingual Plane.
std::string Utf8(std::u16string_view text) {
  // Encodes each unit on its own as one to three UTF-8 bytes; U+00A9 becomes 0xC2 (0xC0 | 2) and
  // 0xA9 (0x80 | 0x29).
  std::string out;
  for (const char16_t unit : text) {
    if (unit < 0x80) {
      out += static_cast<char>(unit);
    } else if (unit < 0x800) {
      out += static_cast<char>(0xC0 | unit >> 6);
      out += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | unit >> 12);
      out += static_cast<char>(0x80 | (unit >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (unit & 0x3F));
    }
  }
  return out;
}

VersionBlock TabuletVersion() {
  // Throwing here makes a missing resource fail the test with a message instead of a null
  // dereference.
  const ResFile::Resource* version = TabuletRes().Find(kRtVersion, 1);
  if (version == nullptr) throw std::runtime_error("no version resource 1");
  return VersionBlock::Parse(version->data);
}

// Windows takes the first resource it finds; anything else in there would be dead or mislabelled.
TEST(ResourceList, HoldsOnlyVersionIconsAndManifestAllInUsEnglish) {
  // Names grouped by numeric type, in file order.
  std::map<std::uint16_t, std::vector<std::uint16_t>> names;
  for (const ResFile::Resource& resource : TabuletRes().Resources()) {
    // ASSERT ends the test before the optionals are dereferenced below.
    ASSERT_TRUE(resource.type && resource.name) << "resource with a text type or name";
    EXPECT_EQ(resource.language, 0x0409) << "type " << *resource.type << " name " << *resource.name;
    names[*resource.type].push_back(*resource.name);
  }
  // The size is checked before the operator[] lookups below, which insert an empty list for any
  // missing type and so raise the count.
  EXPECT_EQ(names.size(), 4u);
  EXPECT_EQ(names[kRtVersion], std::vector<std::uint16_t>{1});
  EXPECT_EQ(names[kRtGroupIcon], std::vector<std::uint16_t>{102});
  EXPECT_EQ(names[kRtManifest], std::vector<std::uint16_t>{1});
  EXPECT_EQ(names[kRtIcon].size(), 7u);
}

TEST(VersionResource, FixedPartSaysVersion1400ForAWindowsApplication) {
  const VersionBlock root = TabuletVersion();
  ASSERT_EQ(Utf8(root.Key()), "VS_VERSION_INFO");
  // The fixed part is VS_FIXEDFILEINFO, thirteen 32-bit fields; each version field holds major <<
  // 16 | minor, so 1.4 reads as 0x00010004.
  ASSERT_EQ(root.Value().size(), 52u);
  const ByteReader fixed(root.Value());
  const struct {
    const char* field;
    std::size_t offset;
    std::uint32_t value;
  } cases[] = {
      {"signature", 0, 0xFEEF04BD},
      {"file version 1.4", 8, 0x00010004},
      {"file version .0.0", 12, 0},
      {"product version 1.4", 16, 0x00010004},
      {"product version .0.0", 20, 0},
      {"flags", 28, 0},
      {"OS: VOS__WINDOWS32", 32, 4},
      {"type: VFT_APP", 36, 1},
      {"subtype", 40, 0},
      {"date, high part", 44, 0},
      {"date, low part", 48, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(fixed.U32(c.offset), c.value) << c.field;
}

TEST(VersionResource, StringTableHoldsTheEntriesInOrder) {
  const VersionBlock root = TabuletVersion();
  const VersionBlock* info = root.Child(u"StringFileInfo");
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(info->Children().size(), 1u);
  const VersionBlock& table = info->Children()[0];
  // The key joins language and code page in hex: the same 0x0409 and 0x04B0 (1200) that the
  // Translation value holds.
  EXPECT_EQ(Utf8(table.Key()), "040904b0");

  const struct {
    std::u16string key;
    std::u16string value;
  } expected[] = {
      {u"CompanyName", u"The Tabulet authors"},
      {u"LegalCopyright", u"The Tabulet authors"},
      {u"FileVersion", u"1.4.0.0"},
      {u"FileDescription", kLongVersion},
      {u"ProductVersion", u"1.4"},
      {u"ProductName", u"Tabulet"},
      {u"OriginalFilename", u"Tabulet.exe"},
      {u"InternalName", u"Tabulet"},
      {u"LongVersion", kLongVersion},
      {u"PackageInfo", kLongVersion},
      {u"Release", u"Final"},
  };
  // ASSERT so the indexed loop below never reads past the children.
  ASSERT_EQ(table.Children().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const VersionBlock& entry = table.Children()[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(Utf8(entry.Key()), Utf8(expected[i].key));
    EXPECT_TRUE(entry.IsText());
    // The copyright sign must arrive as U+00A9, not as the two UTF-8 bytes read as code page 1252.
    EXPECT_EQ(Utf8(entry.Text()), Utf8(expected[i].value));
  }
}

TEST(VersionResource, TranslationIsUsEnglishUnicode) {
  const VersionBlock root = TabuletVersion();
  const VersionBlock* varInfo = root.Child(u"VarFileInfo");
  ASSERT_NE(varInfo, nullptr);
  const VersionBlock* translation = varInfo->Child(u"Translation");
  ASSERT_NE(translation, nullptr);
  // Two 16-bit values: the language, then the code page.
  ASSERT_EQ(translation->Value().size(), 4u);
  const ByteReader value(translation->Value());
  EXPECT_EQ(value.U16(0), 0x0409);
  EXPECT_EQ(value.U16(2), 1200);
}

// The resource script and the about window use the same header; its texts repeat the parts because
// resource compilers cannot be trusted to join literals, so check they still agree.
TEST(VersionInfoHeader, CombinedTextsAgreeWithTheirParts) {
  EXPECT_STREQ(TABULET_RIGHTS, "\xC2\xA9 " TABULET_YEARS ", " TABULET_MAKER ", " TABULET_AUTHOR);
  EXPECT_STREQ(TABULET_LONG_VERSION, TABULET_SHORT_VERSION " - " TABULET_RIGHTS);
  EXPECT_EQ(std::string(TABULET_SHORT_VERSION),
            std::to_string(TABULET_VERSION_MAJOR) + "." + std::to_string(TABULET_VERSION_MINOR));
  EXPECT_EQ(std::string(TABULET_FILE_VERSION), std::string(TABULET_SHORT_VERSION) + "." +
                                                   std::to_string(TABULET_VERSION_BUGFIX) + "." +
                                                   std::to_string(TABULET_VERSION_BUILD));
}

}  // namespace
