#pragma once

#include <string_view>

// The layout property lists of the main window and of its list, as the
// framework's reader takes them.
extern const std::string_view kWindow1Layout;   // 21 records
extern const std::string_view kListbox1Layout;  // 49 records
