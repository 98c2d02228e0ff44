#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "Bitmap.h"
#include "ByteReader.h"
#include "TestFiles.h"

namespace {

struct GroupEntry {
  int width;  // The stored byte, where 0 means 256.
  int height;
  int colourCount;
  int planes;
  int bitCount;
  std::uint32_t bytes;
  std::uint16_t iconId;
};

std::vector<GroupEntry> IconGroup() {
  const ResFile::Resource* group = TabuletRes().Find(kRtGroupIcon, 102);
  if (group == nullptr) throw std::runtime_error("no icon group 102");
  const ByteReader reader(group->data);
  if (reader.U16(0) != 0 || reader.U16(2) != 1) throw std::runtime_error("not an icon group");
  std::vector<GroupEntry> entries;
  for (std::size_t i = 0, count = reader.U16(4); i < count; ++i) {
    const std::size_t at = 6 + 14 * i;
    entries.push_back({reader.U8(at), reader.U8(at + 1), reader.U8(at + 2), reader.U16(at + 4),
                       reader.U16(at + 6), reader.U32(at + 8), reader.U16(at + 12)});
  }
  return entries;
}

const std::vector<std::uint8_t>& IconData(std::uint16_t id) {
  const ResFile::Resource* icon = TabuletRes().Find(kRtIcon, id);
  if (icon == nullptr) throw std::runtime_error("no icon " + std::to_string(id));
  return icon->data;
}

Bitmap IconImage(int size, int bitCount) {
  for (const GroupEntry& entry : IconGroup()) {
    if (entry.width == size % 256 && entry.bitCount == bitCount) {
      return Bitmap::FromIconImage(IconData(entry.iconId));
    }
  }
  throw std::runtime_error("no " + std::to_string(size) + " px " + std::to_string(bitCount) +
                           "-bit icon");
}

struct IconFormat {
  int size;
  int bitCount;
};

// 256-colour images first for displays without alpha, then the 32-bit ones.
constexpr IconFormat kIconFormats[] = {{48, 8},  {32, 8},  {16, 8}, {256, 32},
                                       {48, 32}, {32, 32}, {16, 32}};

TEST(IconGroup, ListsTheSevenImagesInOrder) {
  const std::vector<GroupEntry> entries = IconGroup();
  ASSERT_EQ(entries.size(), std::size(kIconFormats));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const GroupEntry& entry = entries[i];
    const IconFormat& format = kIconFormats[i];
    SCOPED_TRACE("entry " + std::to_string(i));
    EXPECT_EQ(entry.width, format.size % 256);
    EXPECT_EQ(entry.height, format.size % 256);
    EXPECT_EQ(entry.colourCount, 0);  // 0 for 256 colours or more.
    EXPECT_EQ(entry.planes, 1);
    EXPECT_EQ(entry.bitCount, format.bitCount);
    EXPECT_EQ(entry.bytes, IconData(entry.iconId).size());
  }
}

TEST(IconImages, AreUncompressedBitmapsOfTheListedSizeAndDepth) {
  for (const GroupEntry& entry : IconGroup()) {
    SCOPED_TRACE("icon " + std::to_string(entry.iconId));
    const std::vector<std::uint8_t>& data = IconData(entry.iconId);
    // A PNG image would start with its signature instead.
    ASSERT_EQ(ByteReader(data).U32(0), 40u) << "not a BITMAPINFOHEADER";
    const Bitmap bitmap = Bitmap::FromIconImage(data);
    const int size = entry.width == 0 ? 256 : entry.width;
    EXPECT_EQ(bitmap.Header().width, size);
    EXPECT_EQ(bitmap.Header().height, 2 * size);  // Colour pixels and AND mask.
    EXPECT_EQ(bitmap.Header().planes, 1);
    EXPECT_EQ(bitmap.Header().bitCount, entry.bitCount);
    EXPECT_EQ(bitmap.Header().compression, 0u);
    EXPECT_EQ(bitmap.PaletteSize(), entry.bitCount == 8 ? 256u : 0u);
    EXPECT_EQ(data.size(), bitmap.BytesUsed()) << "pixels or mask missing, or data left over";
  }
}

// One character per run of equal pixels: '.' clear, '|' grid line, '#' cell, '?' anything else.
char Classify(const Bitmap::Pixel& p) {
  if (p.a == 0) return '.';
  if (p == Bitmap::Pixel{0xff, 0xff, 0xff, 0xff}) return '#';
  if (p.a == 0xff && p.r == p.g && p.g == p.b && p.r < 0x80) return '|';
  return '?';
}

// The runs along a row (`across`) or column through the middle. If the middle falls on a grid
// line, the nearest row or column through cells is taken instead.
std::string RunsThroughMiddle(const Bitmap& bitmap, bool across) {
  const int size = bitmap.Width();
  std::string first;
  for (int step = 0; step <= size / 8; ++step) {
    for (int line : {size / 2 - step, size / 2 + step}) {
      std::string runs;
      for (int i = 0; i < size; ++i) {
        const char c = Classify(across ? bitmap.At(i, line) : bitmap.At(line, i));
        if (runs.empty() || runs.back() != c) runs.push_back(c);
      }
      if (runs.find('#') != std::string::npos) return runs;
      if (first.empty()) first = runs;
    }
  }
  return first;
}

TEST(IconPicture, At48PixelsIsAFourByTwelveGridOnAClearBackground) {
  const Bitmap bitmap = IconImage(48, 32);
  const struct {
    const char* direction;
    bool across;
    const char* runs;
  } cases[] = {
      {"across: 5 vertical lines", true, ".|#|#|#|#|."},
      {"down: 13 horizontal lines", false, ".|#|#|#|#|#|#|#|#|#|#|#|#|."},
  };
  for (const auto& c : cases) EXPECT_EQ(RunsThroughMiddle(bitmap, c.across), c.runs) << c.direction;
}

// Twelve rows of 2 px cells do not fit 32 or 16 px; those sizes show as many rows as do.
TEST(IconPicture, EverySizeShowsFourColumnsAndAsManyRowsAsFit) {
  const struct {
    int size;
    std::size_t columns;
    std::size_t rows;
  } cases[] = {{256, 4, 12}, {48, 4, 12}, {32, 4, 10}, {16, 4, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " px");
    const Bitmap bitmap = IconImage(c.size, 32);
    for (const bool across : {true, false}) {
      std::string runs = RunsThroughMiddle(bitmap, across);
      runs.erase(0, runs.find_first_not_of('.'));
      runs.erase(runs.find_last_not_of('.') + 1);
      std::string grid = "|";
      for (std::size_t i = 0; i < (across ? c.columns : c.rows); ++i) grid += "#|";
      EXPECT_EQ(runs, grid) << (across ? "across" : "down");
    }
  }
}

// Where the mask is set, the screen pixel is XORed with the colour pixel: it must be black there,
// or 8-bit icons show a coloured fringe instead of the background.
TEST(IconPicture, EightBitImagesShowTheSamePictureAsThe32BitOnes) {
  for (const int size : {48, 32, 16}) {
    SCOPED_TRACE(std::to_string(size) + " px");
    const Bitmap eight = IconImage(size, 8);
    const Bitmap full = IconImage(size, 32);
    int mismatches = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const bool clear = full.At(x, y).a == 0;
        const Bitmap::Pixel expected = clear ? Bitmap::Pixel{0, 0, 0, 0xff} : full.At(x, y);
        if (eight.Masked(x, y) != clear || full.Masked(x, y) != clear ||
            !(eight.At(x, y) == expected)) {
          ++mismatches;
        }
      }
    }
    EXPECT_EQ(mismatches, 0);
  }
}

TEST(WindowIconBmp, Is256PixelIconImageWithAlphaKept) {
  std::ifstream file(TABULET_TEST_ICON_BMP, std::ios::binary);
  ASSERT_TRUE(file) << TABULET_TEST_ICON_BMP;
  const std::vector<std::uint8_t> data{std::istreambuf_iterator<char>(file),
                                       std::istreambuf_iterator<char>()};
  const Bitmap bmp = Bitmap::FromBmpFile(data);
  // Without an alpha mask in a V4 or later header, Qt reads 32-bit BMPs as opaque.
  EXPECT_GE(bmp.Header().size, 108u);
  EXPECT_EQ(bmp.Header().bitCount, 32);
  EXPECT_EQ(bmp.Header().redMask, 0x00ff0000u);
  EXPECT_EQ(bmp.Header().greenMask, 0x0000ff00u);
  EXPECT_EQ(bmp.Header().blueMask, 0x000000ffu);
  EXPECT_EQ(bmp.Header().alphaMask, 0xff000000u);
  EXPECT_EQ(data.size(), bmp.BytesUsed());

  const Bitmap icon = IconImage(256, 32);
  ASSERT_EQ(bmp.Width(), 256);
  ASSERT_EQ(bmp.Height(), 256);
  int mismatches = 0;
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) mismatches += bmp.At(x, y) == icon.At(x, y) ? 0 : 1;
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
