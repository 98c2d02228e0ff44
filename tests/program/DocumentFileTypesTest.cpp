#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DocumentFileTypes.h"
#include "framework/FileType.h"
#include "framework/Runtime.h"
#include "support/TestSupport.h"

namespace {

TEST(DocumentFileTypes, ListIsEmptyAfterInitialisation) {
  DocumentFileTypes::Initialize();
  ASSERT_NE(DocumentFileTypes::Types(), nullptr);
  EXPECT_TRUE(DocumentFileTypes::Types()->empty());
}

TEST(DocumentFileTypes, RegisterMakesOneMemberWithTheDocumentFields) {
  DocumentFileTypes::Initialize();
  DocumentFileTypes::Register();

  const auto types = DocumentFileTypes::Types();
  ASSERT_EQ(types->size(), 1u);
  const auto member = DocumentFileTypes::ApplicationText();
  EXPECT_EQ(types->front(), member) << "the list's element is the member itself";

  EXPECT_EQ(member->Name(), "application/text");
  EXPECT_EQ(member->Extensions(), ".tab;.txt;.csv;.xls");
  EXPECT_EQ(member->MacType(), "TEXT");
  EXPECT_EQ(member->MacCreator(), "");
  EXPECT_EQ(member->MIMEType(), "");
  EXPECT_TRUE(member->Imported());
  EXPECT_EQ(member->ConformsTo(), ", public.data") << "comma and blank come first";
  EXPECT_EQ(member->UTI(), "");
  EXPECT_EQ(fw::RuntimeFileTypeExtensions("application/text"),
            (std::vector<std::string>{".tab", ".txt", ".csv", ".xls"}));
}

TEST(DocumentFileTypes, RegistersOnceAfterTheLastSetter) {
  DocumentFileTypes::Initialize();
  testing_support::StepRecorder registry("FileType");
  DocumentFileTypes::Register();
  // A fresh member has no registration to withdraw: the seven setters call
  // nothing, and the one registration comes after them.
  EXPECT_EQ(registry.calls, std::vector<std::string>{"RuntimeRegisterFileType"});

  const auto name = DocumentFileTypes::ApplicationText()->Operator_Convert();
  EXPECT_EQ(name, "application/text");
  EXPECT_EQ(registry.calls.size(), 1u) << "a further conversion only yields the name";
}

TEST(DocumentFileTypes, FilterNameIsTheConstantNotTheMembersName) {
  DocumentFileTypes::Initialize();
  DocumentFileTypes::Register();
  EXPECT_EQ(DocumentFileTypes::FilterName(), "application/text");
  // The filter text is a constant of its own: renaming the member (which
  // nothing in the program does) does not reach it.
  auto member = DocumentFileTypes::ApplicationText();
  member->SetName("renamed");
  EXPECT_EQ(DocumentFileTypes::FilterName(), "application/text");
  // Leave the registry as start-up leaves it for the other tests.
  DocumentFileTypes::Initialize();
  DocumentFileTypes::Register();
}

}  // namespace
