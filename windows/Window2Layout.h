#pragma once

#include <string_view>

// The layout property lists of the about window and of its five controls, as
// the framework's reader takes them, and the about text that StaticText1 shows.
extern const std::string_view kWindow2Layout;      // 21 records
extern const std::string_view kPushButton1Layout;  // 29 records
extern const std::string_view kPlacard1Layout;     // 20 records
extern const std::string_view kStaticText1Layout;  // 32 records
extern const std::string_view kLabel2Layout;       // 32 records
extern const std::string_view kLabel1Layout;       // 32 records
extern const std::string_view kAboutText;
