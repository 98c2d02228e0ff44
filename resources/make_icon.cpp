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

  const Rgba& at(int x, int y) const { return pixels[static_cast<std::size_t>(y * size + x)]; }
};

// All cells of one image have the same size, so the ruling looks even. From 48 px up the grid has
// its twelve rows and a margin of 1/16 of the side. Twelve rows of 2 px cells with 1 px lines need
// 37 px, so at 32 and 16 px the grid uses the full height instead and shows as many rows as fit;
// the four columns always stay. Lines grow with the image, 1 px up to 127 px.
Picture drawGrid(int size) {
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

void put8(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
}

void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  put8(out, value);
  put8(out, value >> 8);
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  put16(out, value);
  put16(out, value >> 16);
}

void padRow(std::vector<std::uint8_t>& out, std::size_t rowStart) {
  while ((out.size() - rowStart) % 4 != 0) put8(out, 0);
}

int rowBytes(int size, int bitsPerPixel) { return (size * bitsPerPixel + 31) / 32 * 4; }

// Icons carry a 1-bit mask after the colour pixels; a set bit lets the screen show through.
void putAndMask(std::vector<std::uint8_t>& out, const Picture& picture) {
  for (int y = picture.size - 1; y >= 0; --y) {
    const std::size_t rowStart = out.size();
    for (int x = 0; x < picture.size; x += 8) {
      std::uint32_t bits = 0;
      for (int bit = 0; bit < 8 && x + bit < picture.size; ++bit) {
        if (picture.at(x + bit, y).a == 0) bits |= 0x80u >> bit;
      }
      put8(out, bits);
    }
    padRow(out, rowStart);
  }
}

// The bitmap header of an icon image counts the mask in its height, so it is doubled.
void putIconInfoHeader(std::vector<std::uint8_t>& out, int size, int bitsPerPixel,
                       std::uint32_t coloursUsed) {
  const int imageBytes = (rowBytes(size, bitsPerPixel) + rowBytes(size, 1)) * size;
  put32(out, 40);
  put32(out, static_cast<std::uint32_t>(size));
  put32(out, static_cast<std::uint32_t>(2 * size));
  put16(out, 1);
  put16(out, static_cast<std::uint32_t>(bitsPerPixel));
  put32(out, 0);  // BI_RGB: uncompressed.
  put32(out, static_cast<std::uint32_t>(imageBytes));
  put32(out, 0);
  put32(out, 0);
  put32(out, coloursUsed);
  put32(out, 0);
}

std::vector<std::uint8_t> iconImage32(const Picture& picture) {
  std::vector<std::uint8_t> out;
  putIconInfoHeader(out, picture.size, 32, 0);
  for (int y = picture.size - 1; y >= 0; --y) {
    for (int x = 0; x < picture.size; ++x) {
      const Rgba& p = picture.at(x, y);
      put8(out, p.b);
      put8(out, p.g);
      put8(out, p.r);
      put8(out, p.a);
    }
  }
  putAndMask(out, picture);
  return out;
}

std::uint32_t paletteIndex(const Rgba& colour) {
  const auto found = std::find(kPaletteColours.begin(), kPaletteColours.end(), colour);
  if (found == kPaletteColours.end()) throw std::logic_error("colour missing from the palette");
  return static_cast<std::uint32_t>(found - kPaletteColours.begin());
}

std::vector<std::uint8_t> iconImage8(const Picture& picture) {
  std::vector<std::uint8_t> out;
  putIconInfoHeader(out, picture.size, 8, 256);
  for (std::size_t i = 0; i < 256; ++i) {
    const Rgba colour = i < kPaletteColours.size() ? kPaletteColours[i] : kClear;
    put8(out, colour.b);
    put8(out, colour.g);
    put8(out, colour.r);
    put8(out, 0);
  }
  for (int y = picture.size - 1; y >= 0; --y) {
    const std::size_t rowStart = out.size();
    for (int x = 0; x < picture.size; ++x) put8(out, paletteIndex(picture.at(x, y)));
    padRow(out, rowStart);
  }
  putAndMask(out, picture);
  return out;
}

struct IconImage {
  int size;
  int bitsPerPixel;
  std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> icoFile(const std::vector<IconImage>& images) {
  std::vector<std::uint8_t> out;
  put16(out, 0);
  put16(out, 1);  // Icon, not cursor.
  put16(out, static_cast<std::uint32_t>(images.size()));
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
  for (const IconImage& image : images) {
    put8(out, image.size >= 256 ? 0 : image.size);  // 0 stands for 256.
    put8(out, image.size >= 256 ? 0 : image.size);
    put8(out, 0);  // 0 when there are 256 colours or more.
    put8(out, 0);
    put16(out, 1);
    put16(out, static_cast<std::uint32_t>(image.bitsPerPixel));
    put32(out, static_cast<std::uint32_t>(image.bytes.size()));
    put32(out, offset);
    offset += static_cast<std::uint32_t>(image.bytes.size());
  }
  for (const IconImage& image : images)
    out.insert(out.end(), image.bytes.begin(), image.bytes.end());
  return out;
}

// A BITMAPV4HEADER with an alpha mask: with the plain 40-byte header readers such as Qt drop the
// alpha channel and the clear background turns black.
std::vector<std::uint8_t> bmpFile(const Picture& picture) {
  constexpr std::uint32_t kFileHeaderBytes = 14;
  constexpr std::uint32_t kInfoHeaderBytes = 108;
  const auto pixelBytes = static_cast<std::uint32_t>(picture.size * picture.size * 4);
  std::vector<std::uint8_t> out;
  put8(out, 'B');
  put8(out, 'M');
  put32(out, kFileHeaderBytes + kInfoHeaderBytes + pixelBytes);
  put32(out, 0);
  put32(out, kFileHeaderBytes + kInfoHeaderBytes);

  put32(out, kInfoHeaderBytes);
  put32(out, static_cast<std::uint32_t>(picture.size));
  put32(out, static_cast<std::uint32_t>(picture.size));  // Positive: bottom row first.
  put16(out, 1);
  put16(out, 32);
  put32(out, 3);  // BI_BITFIELDS: the masks below say where each channel is.
  put32(out, pixelBytes);
  put32(out, 2835);  // 72 dpi.
  put32(out, 2835);
  put32(out, 0);
  put32(out, 0);
  put32(out, 0x00ff0000);
  put32(out, 0x0000ff00);
  put32(out, 0x000000ff);
  put32(out, 0xff000000);
  put32(out, 0x73524742);                         // 'sRGB'.
  for (int i = 0; i < 9 + 3; ++i) put32(out, 0);  // Endpoints and gamma, unused with sRGB.

  for (int y = picture.size - 1; y >= 0; --y) {
    for (int x = 0; x < picture.size; ++x) {
      const Rgba& p = picture.at(x, y);
      put8(out, p.b);
      put8(out, p.g);
      put8(out, p.r);
      put8(out, p.a);
    }
  }
  return out;
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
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
  for (int size : {48, 32, 16}) images.push_back({size, 8, iconImage8(drawGrid(size))});
  for (int size : {256, 48, 32, 16}) images.push_back({size, 32, iconImage32(drawGrid(size))});

  const bool ok = writeFile(argv[1], icoFile(images)) && writeFile(argv[2], bmpFile(drawGrid(256)));
  return ok ? 0 : 1;
}
