#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/FileType.h"

// The program's file-type set: one document kind, "application/text", for
// delimited text files. Program-wide; it has no instances.
//   DocumentFileTypes::Register();   // once, at start-up
//   window->AcceptFileDrop(DocumentFileTypes::FilterName());
class DocumentFileTypes {
 public:
  using TypeList = std::vector<std::shared_ptr<fw::FileType>>;

  // The set's class initialiser: makes the list, empty.
  static void Initialize();

  // Makes the one member, fills in its fields, appends it to the list and
  // registers it with the framework.
  static void Register();

  // The list of the set's types; nil before Initialize.
  static std::shared_ptr<TypeList> Types();
  // The member; nil before Register.
  static std::shared_ptr<fw::FileType> ApplicationText();
  // The set's filter text, a constant: "application/text".
  static std::string FilterName();
};
