/*
 * Registers TextEncoding's class information on first use and builds, once, the shared encodings
 * set, whose only member is a UTF-8 encoding.
 */
#include "framework/TextEncoding.h"

#include "framework/ClassInfo.h"

namespace fw {

const ClassInfo& TextEncoding::StaticClass() {
  static const ClassInfo& cls =
      RegisterClass({.name = "TextEncoding", .base = &Object::StaticClass()});
  return cls;
}

TextEncoding::TextEncoding(std::string internetName) : internetName_(std::move(internetName)) {}

const EncodingsSet& Encodings() {
  static const EncodingsSet encodings{std::make_shared<TextEncoding>("UTF-8")};
  return encodings;
}

}  // namespace fw
