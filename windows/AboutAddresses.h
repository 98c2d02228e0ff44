#pragma once

#include <string_view>

// The about window's two web addresses, kept together: the maker's home, which
// the link text shows, and the download page, which a press on it opens.
inline constexpr std::string_view kMakerHomeAddress = "tabulet.example.org";
inline constexpr std::string_view kDownloadPageAddress = "https://tabulet.example.org/download";
