// Tabulet's version and rights data, kept here once for both the Windows resource script and the
// C++ code. Only preprocessor lines, so that resource compilers can read it too.
//
// The file is UTF-8: the copyright sign is written as itself. Resource compilers get code page
// 65001 (Tabulet.rc says so, llvm-rc needs /C 65001), C++ compilers need UTF-8 source input
// (MSVC: /utf-8). Keep each text a single string literal; resource compilers differ on joining
// adjacent literals.

#ifndef TABULET_RESOURCES_VERSIONINFO_H
#define TABULET_RESOURCES_VERSIONINFO_H

#define TABULET_VERSION_MAJOR 1
#define TABULET_VERSION_MINOR 4
#define TABULET_VERSION_BUGFIX 0
#define TABULET_VERSION_BUILD 0

#define TABULET_SHORT_VERSION "1.4"
#define TABULET_FILE_VERSION "1.4.0.0"
#define TABULET_RELEASE "Final"

#define TABULET_PRODUCT_NAME "Tabulet"
#define TABULET_MAKER "The Tabulet authors"
#define TABULET_AUTHOR "The Tabulet authors"
#define TABULET_YEARS "2024-2026"

// "© years, maker, author": the about window's rights line.
#define TABULET_RIGHTS "© 2024-2026, The Tabulet authors, The Tabulet authors"
// Short version, " - ", rights line.
#define TABULET_LONG_VERSION "1.4 - © 2024-2026, The Tabulet authors, The Tabulet authors"

#endif  // TABULET_RESOURCES_VERSIONINFO_H
