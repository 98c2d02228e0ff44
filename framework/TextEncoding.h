#pragma once

#include <memory>
#include <string>

#include "framework/Object.h"

namespace fw {

// A text encoding a stream decodes with. The framework reads UTF-8 only:
//   stream->SetEncoding(fw::Encodings().UTF8);
class TextEncoding : public Object {
  FW_CLASS()
 public:
  explicit TextEncoding(std::string internetName);
  const std::string& InternetName() const { return internetName_; }

 private:
  std::string internetName_;
};

// The framework's encodings getter.
struct EncodingsSet {
  std::shared_ptr<TextEncoding> UTF8;
};
const EncodingsSet& Encodings();

}  // namespace fw
