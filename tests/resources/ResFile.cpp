#include "ResFile.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "ByteReader.h"

namespace {

std::size_t AlignTo4(std::size_t offset) { return (offset + 3) & ~std::size_t{3}; }

// A type or name is either 0xFFFF and a number, or zero-terminated UTF-16 text.
std::size_t ReadId(const ByteReader& reader, std::size_t offset, std::optional<std::uint16_t>* id,
                   std::u16string* text) {
  if (reader.U16(offset) == 0xFFFF) {
    *id = reader.U16(offset + 2);
    return offset + 4;
  }
  std::size_t end = 0;
  *text = reader.Utf16z(offset, &end);
  return end;
}

}  // namespace

ResFile ResFile::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    throw std::runtime_error("cannot open " + path +
                             " (it is made by llvm-rc; was llvm-rc found when configuring?)");
  }
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                        std::istreambuf_iterator<char>()};
  const ByteReader reader(bytes);

  ResFile res;
  for (std::size_t record = 0; record < bytes.size();) {
    const std::uint32_t dataSize = reader.U32(record);
    const std::uint32_t headerSize = reader.U32(record + 4);
    Resource resource;
    std::size_t offset = ReadId(reader, record + 8, &resource.type, &resource.typeText);
    offset = AlignTo4(ReadId(reader, offset, &resource.name, &resource.nameText));
    // DataVersion (4 bytes) and MemoryFlags (2) come before the language; Version and
    // Characteristics (4 each) after it.
    resource.language = reader.U16(offset + 6);
    if (offset + 16 - record != headerSize) {
      throw std::runtime_error("resource header at " + std::to_string(record) + " claims " +
                               std::to_string(headerSize) + " bytes");
    }
    const auto data = reader.Bytes(record + headerSize, dataSize);
    resource.data.assign(data.begin(), data.end());
    // A .res file opens with an empty record of type 0 that only marks the format.
    if (resource.type != std::uint16_t{0}) res.resources_.push_back(std::move(resource));
    record = AlignTo4(record + headerSize + dataSize);
  }
  return res;
}

const ResFile::Resource* ResFile::Find(std::uint16_t type, std::uint16_t name) const {
  for (const Resource& resource : resources_) {
    if (resource.type == type && resource.name == name) return &resource;
  }
  return nullptr;
}
