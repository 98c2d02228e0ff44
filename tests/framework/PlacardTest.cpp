/*
 * Checks that a plugin library loads and registers Placard as a RectControl with a boolean Value
 * property that switches its frame's shadow, and that a library that is missing or lacks an entry
 * point raises a RuntimeException naming its path.
 */
#include <gtest/gtest.h>

#include <QFrame>

#include <filesystem>
#include <string>

#include "framework/Placard.h"
#include "framework/RectControl_p.h"
#include "framework/Runtime.h"

namespace {

TEST(AppearancePak, LoadsBesideTheExecutableAndRegistersPlacard) {
  // Plugin entry points are initialised and classes resolved before Placard's class info is
  // queried.
  fw::InitPluginEntrypoints();
  fw::ResolvePluginClasses();
  const fw::ClassInfo& cls = fw::Placard::StaticClass();
  EXPECT_EQ(cls.name, "Placard");
  EXPECT_TRUE(cls.IsA(fw::RectControl::StaticClass()));
  const fw::Property* value = cls.FindProperty("Value");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->type, fw::PropertyType::Boolean);

  auto placard = fw::RuntimeCheckCast<fw::Placard>(fw::RuntimeNewObject(cls));
  auto* frame = qobject_cast<QFrame*>(fw::detail::WidgetOf(*placard));
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(placard->Value());
  EXPECT_EQ(frame->frameShadow(), QFrame::Raised);
  // Setting through the property descriptor shows the reflected setter reaches the widget: false
  // gives Raised, true gives Sunken.
  value->set(*placard, true);
  EXPECT_TRUE(placard->Value());
  EXPECT_EQ(frame->frameShadow(), QFrame::Sunken);
}

TEST(AppearancePak, AMissingOrBrokenLibraryFailsNamingIt) {
  const std::string folder = TABULET_BINARY_DIR;
  const struct {
    const char* name;
    std::string path;
  } cases[] = {
      {"missing", folder + "/NoSuchPak.so"},
      {"no-entry-point", folder + "/libtabulet_framework.so"},
  };
  for (const auto& c : cases) {
    try {
      fw::RuntimeLoadPlugin(c.path);
      // Reached only if loading did not throw.
      ADD_FAILURE() << c.name << ": loaded";
    } catch (const fw::RuntimeException& e) {
      // The message must contain the full path passed in.
      EXPECT_NE(e.Message().find(c.path), std::string::npos) << c.name << ": " << e.Message();
    }
  }
}

}  // namespace
