#pragma once

#include <cstdint>

#if __has_include("VersionInfo.h")
#include "VersionInfo.h"
#else
// Until resources/VersionInfo.h is in place.
#define TABULET_VERSION_MAJOR 1
#define TABULET_VERSION_MINOR 4
#define TABULET_VERSION_BUGFIX 0
#define TABULET_VERSION_BUILD 0
#define TABULET_SHORT_VERSION "1.4"
#define TABULET_LONG_VERSION "1.4 - © 2024-2026, The Tabulet authors, The Tabulet authors"
#endif

// The version data that the start-up stores in App.
inline constexpr int64_t kMajorVersion = TABULET_VERSION_MAJOR;
inline constexpr int64_t kMinorVersion = TABULET_VERSION_MINOR;
inline constexpr int64_t kBugVersion = TABULET_VERSION_BUGFIX;
inline constexpr int64_t kNonReleaseVersion = TABULET_VERSION_BUILD;
inline constexpr int64_t kStageCode = 3;  // final release
inline constexpr const char* kShortVersion = TABULET_SHORT_VERSION;
inline constexpr const char* kLongVersion = TABULET_LONG_VERSION;
