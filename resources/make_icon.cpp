// Draws Tabulet's icon, a small table grid, and writes it twice: as Tabulet.ico for the Windows
// resource script and as Tabulet.bmp, a plain bitmap that Qt reads without image plugins, for the
// window icon on other systems. The picture is drawn here at build time so that no binary image
// has to live in the repository.
//
// Usage: make_icon <out.ico> <out.bmp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Rgba {
  std::uint8_t r, g, b, a;
  bool operator==(const Rgba&) const = default;
};

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kLine{0x40, 0x40, 0x40, 0xff};
constexpr Rgba kCell{0xff, 0xff, 0xff, 0xff};

// The 8-bit images index into this; clear pixels stay black here and are hidden by the AND mask.
constexpr std::array<Rgba, 3> kPaletteColours{kClear, kLine, kCell};

constexpr int kColumns = 4;
constexpr int kRows = 12;
// Narrower cells blur the ruling into a grey patch.
constexpr int kMinCell = 2;

struct Picture {
  int size;
  std::vector<Rgba> pixels;  // Top row first.

  const Rgba& At(int x, int y) const { return pixels[static_cast<std::size_t>(y * size + x)]; }
};

// All cells of one image have the same size, so the ruling looks even. From 48 px up the grid has
// its twelve rows and a margin of 1/16 of the side. Twelve rows of 2 px cells with 1 px lines need
// 37 px, so at 32 and 16 px the grid uses the full height instead and shows as many rows as fit;
// the four columns always stay. Lines grow with the image, 1 px up to 127 px.
Picture DrawGrid(int size) {
  const int line = std::max(1, size / 64);
  const int margin = size >= 48 ? size / 16 : 0;
  int rows = kRows;
  int cellHeight = (size - 2 * margin - line) / rows - line;
  if (cellHeight < kMinCell) {
    cellHeight = kMinCell;
    rows = std::min(kRows, (size - line) / (kMinCell + line));
  }
  const int height = rows * (cellHeight + line) + line;
  const int cellWidth = (height - line) / kColumns - line;
  const int width = kColumns * (cellWidth + line) + line;
  const int left = (size - width) / 2;
  const int top = (size - height) / 2;

  Picture picture{size, std::vector<Rgba>(static_cast<std::size_t>(size * size), kClear)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool onLine = x % (cellWidth + line) < line || y % (cellHeight + line) < line;
      picture.pixels[static_cast<std::size_t>((top + y) * size + left + x)] =
          onLine ? kLine : kCell;
    }
  }
  return picture;
}

void Put8(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
}

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put8(out, value);
  Put8(out, value >> 8);
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value);
  Put16(out, value >> 16);
}

void PadRow(std::vector<std::uint8_t>& out, std::size_t rowStart) {
  while ((out.size() - rowStart) % 4 != 0) Put8(out, 0);
}

int RowBytes(int size, int bitsPerPixel) { return (size * bitsPerPixel + 31) / 32 * 4; }

// Icons carry a 1-bit mask after the colour pixels; a set bit lets the screen show through.
void PutAndMask(std::vector<std::uint8_t>& out, const Picture& picture) {
  for (int y = picture.size - 1; y >= 0; --y) {
    const std::size_t rowStart = out.size();
    for (int x = 0; x < picture.size; x += 8) {
      std::uint32_t bits = 0;
      for (int bit = 0; bit < 8 && x + bit < picture.size; ++bit) {
        if (picture.At(x + bit, y).a == 0) bits |= 0x80u >> bit;
      }
      Put8(out, bits);
    }
    PadRow(out, rowStart);
  }
}

// The bitmap header of an icon image counts the mask in its height, so it is doubled.
void PutIconInfoHeader(std::vector<std::uint8_t>& out, int size, int bitsPerPixel,
                       std::uint32_t coloursUsed) {
  const int imageBytes = (RowBytes(size, bitsPerPixel) + RowBytes(size, 1)) * size;
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(size));
  Put32(out, static_cast<std::uint32_t>(2 * size));
  Put16(out, 1);
  Put16(out, static_cast<std::uint32_t>(bitsPerPixel));
  Put32(out, 0);  // BI_RGB: uncompressed.
  Put32(out, static_cast<std::uint32_t>(imageBytes));
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, coloursUsed);
  Put32(out, 0);
}

// Bitmaps store their rows bottom up, each pixel as blue, green, red, alpha.
void PutPixelsBgra(std::vector<std::uint8_t>& out, const Picture& picture) {
  for (int y = picture.size - 1; y >= 0; --y) {
    for (int x = 0; x < picture.size; ++x) {
      const Rgba& p = picture.At(x, y);
      Put8(out, p.b);
      Put8(out, p.g);
      Put8(out, p.r);
      Put8(out, p.a);
    }
  }
}

std::vector<std::uint8_t> IconImage32(const Picture& picture) {
  std::vector<std::uint8_t> out;
  PutIconInfoHeader(out, picture.size, 32, 0);
  PutPixelsBgra(out, picture);
  PutAndMask(out, picture);
  return out;
}

std::uint32_t PaletteIndex(const Rgba& colour) {
  const auto found = std::find(kPaletteColours.begin(), kPaletteColours.end(), colour);
  if (found == kPaletteColours.end()) throw std::logic_error("colour missing from the palette");
  return static_cast<std::uint32_t>(found - kPaletteColours.begin());
}

std::vector<std::uint8_t> IconImage8(const Picture& picture) {
  std::vector<std::uint8_t> out;
  PutIconInfoHeader(out, picture.size, 8, 256);
  for (std::size_t i = 0; i < 256; ++i) {
    const Rgba colour = i < kPaletteColours.size() ? kPaletteColours[i] : kClear;
    Put8(out, colour.b);
    Put8(out, colour.g);
    Put8(out, colour.r);
    Put8(out, 0);
  }
  for (int y = picture.size - 1; y >= 0; --y) {
    const std::size_t rowStart = out.size();
    for (int x = 0; x < picture.size; ++x) Put8(out, PaletteIndex(picture.At(x, y)));
    PadRow(out, rowStart);
  }
  PutAndMask(out, picture);
  return out;
}

struct IconImage {
  int size;
  int bitsPerPixel;
  std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> IcoFile(const std::vector<IconImage>& images) {
  std::vector<std::uint8_t> out;
  Put16(out, 0);
  Put16(out, 1);  // Icon, not cursor.
  Put16(out, static_cast<std::uint32_t>(images.size()));
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
  for (const IconImage& image : images) {
    Put8(out, image.size >= 256 ? 0 : image.size);  // 0 stands for 256.
    Put8(out, image.size >= 256 ? 0 : image.size);
    Put8(out, 0);  // 0 when there are 256 colours or more.
    Put8(out, 0);
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(image.bitsPerPixel));
    Put32(out, static_cast<std::uint32_t>(image.bytes.size()));
    Put32(out, offset);
    offset += static_cast<std::uint32_t>(image.bytes.size());
  }
  for (const IconImage& image : images)
    out.insert(out.end(), image.bytes.begin(), image.bytes.end());
  return out;
}

// A BITMAPV4HEADER with an alpha mask: with the plain 40-byte header readers such as Qt drop the
// alpha channel and the clear background turns black.
std::vector<std::uint8_t> BmpFile(const Picture& picture) {
  constexpr std::uint32_t kFileHeaderBytes = 14;
  constexpr std::uint32_t kInfoHeaderBytes = 108;
  const auto pixelBytes = static_cast<std::uint32_t>(picture.size * picture.size * 4);
  std::vector<std::uint8_t> out;
  Put8(out, 'B');
  Put8(out, 'M');
  Put32(out, kFileHeaderBytes + kInfoHeaderBytes + pixelBytes);
  Put32(out, 0);
  Put32(out, kFileHeaderBytes + kInfoHeaderBytes);

  Put32(out, kInfoHeaderBytes);
  Put32(out, static_cast<std::uint32_t>(picture.size));
  Put32(out, static_cast<std::uint32_t>(picture.size));  // Positive: bottom row first.
  Put16(out, 1);
  Put16(out, 32);
  Put32(out, 3);  // BI_BITFIELDS: the masks below say where each channel is.
  Put32(out, pixelBytes);
  Put32(out, 2835);  // 72 dpi.
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0x00ff0000);
  Put32(out, 0x0000ff00);
  Put32(out, 0x000000ff);
  Put32(out, 0xff000000);
  Put32(out, 0x73524742);                         // 'sRGB'.
  for (int i = 0; i < 9 + 3; ++i) Put32(out, 0);  // Endpoints and gamma, unused with sRGB.

  PutPixelsBgra(out, picture);
  return out;
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) {
    std::cerr << "make_icon: cannot write " << path << '\n';
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_icon <out.ico> <out.bmp>\n";
    return 2;
  }
  // Old-style 256-colour images first for shells that cannot show alpha, then the 32-bit ones.
  std::vector<IconImage> images;
  for (int size : {48, 32, 16}) images.push_back({size, 8, IconImage8(DrawGrid(size))});
  for (int size : {256, 48, 32, 16}) images.push_back({size, 32, IconImage32(DrawGrid(size))});

  const bool ok = WriteFile(argv[1], IcoFile(images)) && WriteFile(argv[2], BmpFile(DrawGrid(256)));
  return ok ? 0 : 1;
}
