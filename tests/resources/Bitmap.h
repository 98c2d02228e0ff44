#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// An uncompressed 8- or 32-bit bitmap, read either from an icon image (BITMAPINFOHEADER with the
// height doubled, palette, colour pixels, then the 1-bit AND mask) or from a .bmp file.
class Bitmap {
 public:
  struct Pixel {
    std::uint8_t r, g, b, a;
    bool operator==(const Pixel&) const = default;
  };

  struct InfoHeader {
    std::uint32_t size = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;
    // From BITMAPV4HEADER and later; all 0 in icon images.
    std::uint32_t redMask = 0, greenMask = 0, blueMask = 0, alphaMask = 0;
  };

  // Throw std::runtime_error for compressed or other depths, or data shorter than the header says.
  static Bitmap FromIconImage(std::span<const std::uint8_t> data);
  static Bitmap FromBmpFile(std::span<const std::uint8_t> data);

  const InfoHeader& Header() const { return header_; }
  int Width() const { return width_; }
  // The picture's height; icon headers count the mask too.
  int Height() const { return height_; }
  std::size_t PaletteSize() const { return palette_.size(); }
  // How many bytes the headers, palette, pixels and mask take.
  std::size_t BytesUsed() const { return bytesUsed_; }

  // (0, 0) is the top left. 8-bit pixels come out opaque in their palette colour; 32-bit ones
  // assume the usual B, G, R, A byte order.
  Pixel At(int x, int y) const;
  // Whether the icon's AND mask lets the screen show through at (x, y).
  bool Masked(int x, int y) const;

 private:
  static Bitmap Read(std::span<const std::uint8_t> data, std::size_t infoOffset, bool isIcon);

  InfoHeader header_;
  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> palette_;
  std::vector<Pixel> pixels_;  // Top row first.
  std::vector<bool> masked_;   // Top row first; empty for .bmp files.
  std::size_t bytesUsed_ = 0;
};
