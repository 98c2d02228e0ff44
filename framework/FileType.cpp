/*
 * Keeps a process-wide registry of file types by name, together with the FileType objects that
 * feed it. A FileType registers itself on its first text conversion and withdraws on any setter,
 * so its entry always matches its current fields. The lookups, the suffix test and the open dialog
 * all read the entry by name and raise when none is registered.
 */
#include "framework/FileType.h"

#include <QString>

#include <map>

#include "framework/ClassInfo.h"
#include "framework/FolderItem.h"
#include "framework/Path_p.h"
#include "framework/Platform.h"
#include "framework/Runtime.h"
#include "framework/Text.h"

namespace fw {

namespace {

struct Registration {
  std::string macCreator, macType, uti;
  std::vector<std::string> extensions;
};

// A function-local static, so the registry exists on first use; std::less<> lets find take a
// string_view without building a string.
std::map<std::string, Registration, std::less<>>& FileTypes() {
  static std::map<std::string, Registration, std::less<>> types;
  return types;
}

}  // namespace

const ClassInfo& FileType::StaticClass() {
  static const ClassInfo& cls = RegisterClass(
      {.name = "FileType", .base = &Object::StaticClass(), .create = Factory<FileType>()});
  return cls;
}

FileType::~FileType() = default;

// Only a registered type removes an entry, under the name it registered with; a type that was
// never converted leaves the registry alone.
void FileType::Withdraw() {
  if (!registered_) return;
  RuntimeDeregisterFileType(name_);
  registered_ = false;
}

// Withdrawing before the name changes removes the entry under the old name; the next conversion
// registers under the new one.
void FileType::SetName(std::string name) {
  Withdraw();
  name_ = std::move(name);
}
void FileType::SetExtensions(std::string extensions) {
  Withdraw();
  extensions_ = std::move(extensions);
}
void FileType::SetMacType(std::string macType) {
  Withdraw();
  macType_ = std::move(macType);
}
void FileType::SetMacCreator(std::string macCreator) {
  Withdraw();
  macCreator_ = std::move(macCreator);
}
void FileType::SetMIMEType(std::string mimeType) {
  Withdraw();
  mimeType_ = std::move(mimeType);
}
void FileType::SetImported(bool imported) {
  Withdraw();
  imported_ = imported;
}
void FileType::SetConformsTo(std::string conformsTo) {
  Withdraw();
  conformsTo_ = std::move(conformsTo);
}
void FileType::SetUTI(std::string uti) {
  Withdraw();
  uti_ = std::move(uti);
}

// For example, SetName and SetExtensions followed by this call register once; a later
// SetExtensions withdraws, and the next call registers again with the new extensions.
std::string FileType::Operator_Convert() {
  if (!registered_) {
    RuntimeRegisterFileType(name_, macCreator_, macType_, extensions_, uti_);
    registered_ = true;
  }
  return name_;
}

void RuntimeRegisterFileType(std::string_view name, std::string_view macCreator,
                             std::string_view macType, std::string_view extensions,
                             std::string_view uti) {
  RuntimeNoteStep("RuntimeRegisterFileType");
  Registration r{std::string(macCreator), std::string(macType), std::string(uti), {}};
  // Empty pieces are dropped: ".tab;;.txt;" gives ".tab" and ".txt". A later registration of the
  // same name replaces the whole entry.
  for (auto& e : StringSplit(extensions, ";")) {
    if (!e.empty()) r.extensions.push_back(std::move(e));
  }
  FileTypes().insert_or_assign(std::string(name), std::move(r));
}

void RuntimeDeregisterFileType(std::string_view name) {
  RuntimeNoteStep("RuntimeDeregisterFileType");
  if (auto it = FileTypes().find(name); it != FileTypes().end()) FileTypes().erase(it);
}

bool RuntimeIsFileTypeRegistered(std::string_view name) {
  return FileTypes().find(name) != FileTypes().end();
}

std::vector<std::string> RuntimeFileTypeExtensions(std::string_view name) {
  auto it = FileTypes().find(name);
  if (it == FileTypes().end()) {
    throw InvalidArgumentException("no file type named \"" + std::string(name) +
                                   "\" is registered");
  }
  return it->second.extensions;
}

bool RuntimeFileTypeMatches(std::string_view name, std::string_view path) {
  const QString file = detail::PathToToolkit(path);
  for (const auto& e : RuntimeFileTypeExtensions(name)) {
    // A plain suffix test with letters compared without case: with ".csv", both data.csv and
    // DATA.CSV match.
    if (file.endsWith(QString::fromStdString(e), Qt::CaseInsensitive)) return true;
  }
  return false;
}

std::shared_ptr<FolderItem> RuntimeGetOpenFolderItem(std::string_view filterName) {
  CheckUIThread();
  // Looked up before the dialog, so an unregistered name raises without showing it; an empty
  // choice means Cancel and gives nil.
  const auto extensions = RuntimeFileTypeExtensions(filterName);
  std::string chosen = Platform().ChooseFileToOpen(filterName, extensions);
  if (chosen.empty()) return nullptr;
  return std::make_shared<FolderItem>(std::move(chosen));
}

}  // namespace fw
