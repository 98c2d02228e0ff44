#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The resources in a compiled .res file: a sequence of records, each a RESOURCEHEADER followed by
// its data, every record starting on a 32-bit boundary.
class ResFile {
 public:
  struct Resource {
    // Numeric type and name; resources named by text keep theirs in the *Text fields instead.
    std::optional<std::uint16_t> type;
    std::u16string typeText;
    std::optional<std::uint16_t> name;
    std::u16string nameText;
    std::uint16_t language = 0;
    std::vector<std::uint8_t> data;
  };

  // Throws std::runtime_error when the file is missing or its records do not add up.
  static ResFile Load(const std::string& path);

  const std::vector<Resource>& Resources() const { return resources_; }
  // The resource with this numeric type and name, or nullptr.
  const Resource* Find(std::uint16_t type, std::uint16_t name) const;

 private:
  std::vector<Resource> resources_;
};
