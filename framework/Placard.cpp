#include "framework/Placard.h"

#include <string_view>

#include "framework/ClassInfo.h"

namespace fw {

namespace detail {
const ClassInfo& PluginClass(std::string_view member);
}  // namespace detail

// Registered by the Appearance Pak; bound by ResolvePluginClasses.
const ClassInfo& Placard::StaticClass() { return detail::PluginClass("Placard"); }

}  // namespace fw
