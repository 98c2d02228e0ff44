#pragma once

#include <cstdint>

#include "ResFile.h"

// Tabulet.res, compiled by llvm-rc from resources/Tabulet.rc for these tests, read once.
inline const ResFile& TabuletRes() {
  static const ResFile res = ResFile::Load(TABULET_TEST_RES);
  return res;
}

// Resource type numbers.
inline constexpr std::uint16_t kRtIcon = 3;
inline constexpr std::uint16_t kRtGroupIcon = 14;
inline constexpr std::uint16_t kRtVersion = 16;
inline constexpr std::uint16_t kRtManifest = 24;
