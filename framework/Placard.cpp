#include "framework/Placard.h"

#include <string_view>

#include "framework/ClassInfo.h"
#include "framework/Runtime_p.h"

namespace fw {

// Registered by the Appearance Pak; bound by ResolvePluginClasses.
const ClassInfo& Placard::StaticClass() { return detail::PluginClass("Placard"); }

}  // namespace fw
