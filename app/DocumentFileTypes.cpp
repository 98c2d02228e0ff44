#include "app/DocumentFileTypes.h"

#include "framework/RuntimeException.h"

namespace {

// Held for the whole run; the program never lets go of them.
std::shared_ptr<DocumentFileTypes::TypeList>& TypesSlot() {
  static std::shared_ptr<DocumentFileTypes::TypeList> types;
  return types;
}

std::shared_ptr<fw::FileType>& ApplicationTextSlot() {
  static std::shared_ptr<fw::FileType> member;
  return member;
}

}  // namespace

void DocumentFileTypes::Initialize() { TypesSlot() = std::make_shared<TypeList>(); }

void DocumentFileTypes::Register() {
  ApplicationTextSlot() = std::make_shared<fw::FileType>();
  fw::FileType& member = fw::Require(ApplicationTextSlot(), "DocumentFileTypes.ApplicationText");
  member.SetName("application/text");
  member.SetExtensions(".tab;.txt;.csv;.xls");
  member.SetMacType("TEXT");
  member.SetMacCreator("");
  member.SetMIMEType("");
  member.SetImported(true);
  member.SetConformsTo(", public.data");
  fw::Require(TypesSlot(), "DocumentFileTypes.Types").push_back(ApplicationTextSlot());
  // Converting to text registers the type; the name it yields is not needed.
  // The setters above each withdraw a registration, so this comes last.
  (void)fw::Require(ApplicationText(), "DocumentFileTypes.ApplicationText").Operator_Convert();
}

std::shared_ptr<DocumentFileTypes::TypeList> DocumentFileTypes::Types() { return TypesSlot(); }

std::shared_ptr<fw::FileType> DocumentFileTypes::ApplicationText() { return ApplicationTextSlot(); }

std::string DocumentFileTypes::FilterName() { return "application/text"; }
