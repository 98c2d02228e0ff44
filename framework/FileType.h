#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Object.h"

namespace fw {

// A kind of document the program handles. The program fills in the fields and
// then converts the type to text, which registers it under its Name; the
// open-file dialog and the drop filter find it again by that name:
//   auto type = std::make_shared<fw::FileType>();
//   type->SetName("application/text"); type->SetExtensions(".tab;.txt");
//   std::string name = type->Operator_Convert();  // registered from here on
// Every setter first withdraws a registration the type already has, so the
// registration always describes the type's last fields.
class FileType : public Object {
  FW_CLASS()
 public:
  ~FileType() override;

  const std::string& Name() const { return name_; }
  const std::string& Extensions() const { return extensions_; }
  const std::string& MacType() const { return macType_; }
  const std::string& MacCreator() const { return macCreator_; }
  const std::string& MIMEType() const { return mimeType_; }
  bool Imported() const { return imported_; }
  const std::string& ConformsTo() const { return conformsTo_; }
  const std::string& UTI() const { return uti_; }

  void SetName(std::string name);
  void SetExtensions(std::string extensions);
  void SetMacType(std::string macType);
  void SetMacCreator(std::string macCreator);
  void SetMIMEType(std::string mimeType);
  void SetImported(bool imported);
  void SetConformsTo(std::string conformsTo);
  void SetUTI(std::string uti);

  // Registers the type unless it is registered already; yields its Name.
  std::string Operator_Convert();
  bool IsRegistered() const { return registered_; }

 private:
  void Withdraw();

  std::string name_, extensions_, macType_, macCreator_, mimeType_, conformsTo_, uti_;
  bool imported_ = false;
  bool registered_ = false;
};

// The registry of file types by name. Extensions are given as one text
// separated by ";" (".tab;.txt"); each keeps its leading dot.
void RuntimeRegisterFileType(std::string_view name, std::string_view macCreator,
                             std::string_view macType, std::string_view extensions,
                             std::string_view uti);
void RuntimeDeregisterFileType(std::string_view name);

// Whether a file type of that name is registered.
bool RuntimeIsFileTypeRegistered(std::string_view name);

// The extensions of the registered file type of that name, in their order
// (".tab", ".txt", ...); raises InvalidArgumentException, naming it, when no
// type of that name is registered.
std::vector<std::string> RuntimeFileTypeExtensions(std::string_view name);

// Whether the path ends in one of the type's extensions, letter case ignored
// (DATA.CSV counts as ".csv"). Raises like RuntimeFileTypeExtensions.
bool RuntimeFileTypeMatches(std::string_view name, std::string_view path);

// The modal open-file dialog (through the platform seam), offering files of
// the registered file type of that name; the chosen file, or nil on Cancel.
std::shared_ptr<FolderItem> RuntimeGetOpenFolderItem(std::string_view filterName);

}  // namespace fw
