/*
 * Checks how a file type moves in and out of the runtime's registry. Once a type is registered, a
 * change to any of its properties withdraws it, and converting it again registers its current
 * values. The other cases check extension matching against full paths and the error raised for a
 * name that was never registered.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/FileType.h"
#include "framework/Runtime.h"
#include "support/TestSupport.h"
#include "framework/RuntimeException.h"

namespace {

// Builds a type and registers it; the tests below rely on Operator_Convert leaving the name
// registered with the runtime.
std::shared_ptr<fw::FileType> RegisteredType(const std::string& name) {
  auto type = std::make_shared<fw::FileType>();
  type->SetName(name);
  type->SetExtensions(".a;.b");
  type->Operator_Convert();
  return type;
}

TEST(FileType, EverySetterWithdrawsTheRegistration) {
  const std::vector<std::pair<const char*, std::function<void(fw::FileType&)>>> setters = {
      {"Name", [](fw::FileType& t) { t.SetName("test/setter"); }},
      {"Extensions", [](fw::FileType& t) { t.SetExtensions(".c"); }},
      {"MacType", [](fw::FileType& t) { t.SetMacType("TEXT"); }},
      {"MacCreator", [](fw::FileType& t) { t.SetMacCreator("ttxt"); }},
      {"MIMEType", [](fw::FileType& t) { t.SetMIMEType("text/csv"); }},
      {"Imported", [](fw::FileType& t) { t.SetImported(true); }},
      {"ConformsTo", [](fw::FileType& t) { t.SetConformsTo("public.data"); }},
      {"UTI", [](fw::FileType& t) { t.SetUTI("public.text"); }},
  };
  for (const auto& [name, set] : setters) {
    auto type = RegisteredType("test/setter");
    // The recorder starts after the helper, so it sees only what the setter calls; exactly one
    // deregistration is expected for each setter.
    testing_support::StepRecorder registry("FileType");
    set(*type);
    EXPECT_EQ(registry.calls, std::vector<std::string>{"RuntimeDeregisterFileType"}) << name;
    EXPECT_FALSE(type->IsRegistered()) << name;
    EXPECT_FALSE(fw::RuntimeIsFileTypeRegistered("test/setter")) << name;
    type->Operator_Convert();
    EXPECT_TRUE(fw::RuntimeIsFileTypeRegistered(type->Name())) << name;
    // Frees the shared name so the next iteration can register it afresh.
    fw::RuntimeDeregisterFileType(type->Name());
  }
}

TEST(FileType, RegistrationTakesTheLastExtensions) {
  auto type = RegisteredType("test/last");
  // Converting again must replace the two registered extensions, not add to them.
  type->SetExtensions(".new");
  type->Operator_Convert();
  EXPECT_EQ(fw::RuntimeFileTypeExtensions("test/last"), std::vector<std::string>{".new"});
  fw::RuntimeDeregisterFileType("test/last");
}

TEST(FileType, ExtensionsMatchWithoutRegardToLetterCase) {
  auto type = std::make_shared<fw::FileType>();
  type->SetName("test/match");
  type->SetExtensions(".tab;.txt;.csv;.xls");
  type->Operator_Convert();
  const struct {
    const char* path;
    bool matches;
  } cases[] = {
      {"/d/data.csv", true}, {"/d/DATA.CSV", true}, {"/d/a b é.Tab", true},  {"/d/x.xls", true},
      {"/d/x.xlsx", false},  {"/d/csv", false},     {"/d/x.csv.bak", false}, {"/d/noext", false},
  };
  // A path matches only when it ends in a listed extension, whatever its case: "x.csv.bak" fails
  // though it holds ".csv", and "csv" with no dot fails too.
  for (const auto& c : cases) {
    EXPECT_EQ(fw::RuntimeFileTypeMatches("test/match", c.path), c.matches) << c.path;
  }
  fw::RuntimeDeregisterFileType("test/match");
}

TEST(FileType, UnknownNameFailsNamingIt) {
  try {
    fw::RuntimeFileTypeExtensions("no/such-type");
    FAIL() << "expected InvalidArgumentException";
  } catch (const fw::InvalidArgumentException& e) {
    EXPECT_NE(e.Message().find("no/such-type"), std::string::npos);
  }
}

}  // namespace
