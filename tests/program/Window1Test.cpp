/*
 * Checks that asking for the main window twice gives the same instance and that its list has its
 * designed place and size, then closes the window and lets the close finish.
 */
#include <gtest/gtest.h>

#include "framework/Listbox.h"
#include "support/TestSupport.h"
#include "windows/Window1.h"

namespace {

TEST(Window1, NamingTheClassTwiceGivesTheOneMainWindowWithItsEmptyList) {
  auto first = Window1::Instance();
  auto second = Window1::Instance();
  EXPECT_EQ(first, second);
  auto list = first->Listbox1();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->Left(), 20);
  EXPECT_EQ(list->Top(), 14);
  EXPECT_EQ(list->Width(), 560);
  EXPECT_EQ(list->Height(), 366);
  first->Close();
  testing_support::ProcessEvents();
}

}  // namespace
