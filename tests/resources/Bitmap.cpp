/*
 * Decodes uncompressed 8- or 32-bit bitmaps, taken either from icon resource images or from .bmp
 * files, into RGBA pixels stored top row first. Every byte is read through ByteReader, so
 * truncated data throws instead of being read. Both factories funnel into Read, which differs only
 * in where the info header starts and in the isIcon flag. For icons, Read halves the stored
 * height, expects BI_RGB and also decodes the AND mask that follows the colour rows. For .bmp
 * files, Read expects BI_BITFIELDS and takes the pixel offset from the file header.
 */
#include "Bitmap.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "ByteReader.h"

namespace {

// Each row is padded to a multiple of 4 bytes; for example, width 48 at 8 bits gives (384 + 31) /
// 32 * 4 = 48 bytes, and a 1-bit mask 16 wide gives 4 bytes, 2 of them padding.
std::size_t RowBytes(int width, int bitsPerPixel) {
  return static_cast<std::size_t>((width * bitsPerPixel + 31) / 32 * 4);
}

}  // namespace

// In an icon resource the info header is the first thing, at offset 0, and no file header precedes
// it.
Bitmap Bitmap::FromIconImage(std::span<const std::uint8_t> data) { return Read(data, 0, true); }

Bitmap Bitmap::FromBmpFile(std::span<const std::uint8_t> data) {
  const ByteReader reader(data);
  if (reader.U8(0) != 'B' || reader.U8(1) != 'M') throw std::runtime_error("no BM signature");
  // The 14-byte file header comes first, and the info header follows it.
  return Read(data, 14, false);
}

Bitmap Bitmap::Read(std::span<const std::uint8_t> data, std::size_t infoOffset, bool isIcon) {
  const ByteReader reader(data);
  Bitmap bitmap;
  InfoHeader& h = bitmap.header_;
  h.size = reader.U32(infoOffset);
  h.width = reader.I32(infoOffset + 4);
  h.height = reader.I32(infoOffset + 8);
  h.planes = reader.U16(infoOffset + 12);
  h.bitCount = reader.U16(infoOffset + 14);
  h.compression = reader.U32(infoOffset + 16);
  // Bytes 20 to 31 of the header are not read.
  h.coloursUsed = reader.U32(infoOffset + 32);
  // Only headers of 108 bytes or more carry masks; smaller ones leave all four masks 0.
  if (h.size >= 108) {
    h.redMask = reader.U32(infoOffset + 40);
    h.greenMask = reader.U32(infoOffset + 44);
    h.blueMask = reader.U32(infoOffset + 48);
    h.alphaMask = reader.U32(infoOffset + 52);
  }

  if (h.bitCount != 8 && h.bitCount != 32) {
    throw std::runtime_error("unsupported bit count " + std::to_string(h.bitCount));
  }
  // Icons must be BI_RGB; a .bmp file with alpha needs BI_BITFIELDS.
  if (h.compression != (isIcon ? 0u : 3u)) {
    throw std::runtime_error("unexpected compression " + std::to_string(h.compression));
  }
  bitmap.width_ = h.width;
  // Icon heights count the colour rows and the mask rows, so 96 becomes 48; a negative .bmp height
  // means the rows are stored top-down.
  bitmap.height_ = isIcon ? h.height / 2 : std::abs(h.height);
  const bool bottomUp = h.height > 0;
  const int width = bitmap.width_;
  const int height = bitmap.height_;

  // The palette starts right after the info header, whatever that header's declared size.
  std::size_t offset = infoOffset + h.size;
  if (h.bitCount == 8) {
    // A count of 0 means a full 256 entries; each entry is stored as B, G, R and a reserved byte,
    // and becomes an opaque pixel.
    const std::size_t colours = h.coloursUsed != 0 ? h.coloursUsed : 256;
    for (std::size_t i = 0; i < colours; ++i, offset += 4) {
      bitmap.palette_.push_back(
          {reader.U8(offset + 2), reader.U8(offset + 1), reader.U8(offset), 0xff});
    }
  }
  // For icons the pixels follow the palette directly, so offset already points at them.
  if (!isIcon) offset = reader.U32(10);  // The file header says where the pixels start.

  const std::size_t colourRow = RowBytes(width, h.bitCount);
  const std::size_t maskRow = RowBytes(width, 1);
  const std::size_t maskOffset = offset + colourRow * static_cast<std::size_t>(height);
  bitmap.pixels_.resize(static_cast<std::size_t>(width * height));
  if (isIcon) bitmap.masked_.resize(bitmap.pixels_.size());
  for (int y = 0; y < height; ++y) {
    // Bottom-up data stores the bottom row first: with height 48, y = 0 reads stored row 47.
    const auto storedRow = static_cast<std::size_t>(bottomUp ? height - 1 - y : y);
    for (int x = 0; x < width; ++x) {
      const auto index = static_cast<std::size_t>(y * width + x);
      const std::size_t at = offset + storedRow * colourRow;
      if (h.bitCount == 8) {
        const std::size_t entry = reader.U8(at + static_cast<std::size_t>(x));
        // An index past a short palette (coloursUsed below 256) throws rather than reading past
        // the end of palette_.
        if (entry >= bitmap.palette_.size()) throw std::runtime_error("index beyond the palette");
        bitmap.pixels_[index] = bitmap.palette_[entry];
      } else {
        const std::size_t p = at + 4 * static_cast<std::size_t>(x);
        bitmap.pixels_[index] = {reader.U8(p + 2), reader.U8(p + 1), reader.U8(p),
                                 reader.U8(p + 3)};
      }
      if (isIcon) {
        const std::uint8_t bits =
            reader.U8(maskOffset + storedRow * maskRow + static_cast<std::size_t>(x / 8));
        // Mask bits run most significant first: x = 10 reads byte 1 with bit 0x80 >> 2 = 0x20.
        bitmap.masked_[index] = (bits & (0x80 >> (x % 8))) != 0;
      }
    }
  }
  // For icons the data ends after the mask; for .bmp files it ends after the colour rows.
  bitmap.bytesUsed_ = isIcon ? maskOffset + maskRow * static_cast<std::size_t>(height) : maskOffset;
  return bitmap;
}

Bitmap::Pixel Bitmap::At(int x, int y) const {
  // Pixels are row-major, so (x, y) sits at y * width_ + x.
  return pixels_.at(static_cast<std::size_t>(y * width_ + x));
}

bool Bitmap::Masked(int x, int y) const {
  // masked_ is empty for .bmp files, so this throws std::out_of_range for every position.
  return masked_.at(static_cast<std::size_t>(y * width_ + x));
}
