#pragma once

#include <cstdint>

#include "VersionInfo.h"

// The version data that the start-up stores in App.
inline constexpr int64_t kMajorVersion = TABULET_VERSION_MAJOR;
inline constexpr int64_t kMinorVersion = TABULET_VERSION_MINOR;
inline constexpr int64_t kBugVersion = TABULET_VERSION_BUGFIX;
inline constexpr int64_t kNonReleaseVersion = TABULET_VERSION_BUILD;
inline constexpr int64_t kStageCode = 3;  // final release
inline constexpr const char* kShortVersion = TABULET_SHORT_VERSION;
inline constexpr const char* kLongVersion = TABULET_LONG_VERSION;
