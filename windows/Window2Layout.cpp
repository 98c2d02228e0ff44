/*
 * Builds, at compile time, the property lists that the framework's layout reader takes for the
 * about window and its five controls. Each list is a constexpr Record array that Encode turns into
 * a byte buffer. Each buffer is size-checked by a static_assert and published through a
 * string_view declared in the header. StaticText1 and Label2 name Placard1 as InitialParent, while
 * the button and the link label have an empty parent. StaticText1's Text record and kAboutText
 * both come from kAboutLines, so the shown text and the exported text cannot drift apart.
 */
#include "windows/Window2Layout.h"

#include "VersionInfo.h"
#include "framework/LayoutList.h"
#include "windows/AboutAddresses.h"

namespace {

using namespace fw::layout;

// Ten lines joined by CR LF, none after the last. The rights line names the
// same years and author as the long-version text.
constexpr std::string_view kAboutLines = "\xC2\xA9 " TABULET_YEARS " " TABULET_AUTHOR
                                         "\r\n"
                                         "\r\n"
                                         "Display CSV files.\r\n"
                                         "-> extensions: .csv, .tab, .txt, .xls\r\n"
                                         "-> Loads max 1000 lines\r\n"
                                         "-> First line is used for column headings\r\n"
                                         "\r\n"
                                         "Drag or drop a file on its icon,\r\n"
                                         "its open window or choose Open...\r\n"
                                         "from the File-menu.";

// The window's own record list. Its client area, 366 by 337, is the frame that the controls' Left
// and Top values below are laid out against.
constexpr Record kWindow2[] = {
    Integer("Width", 366),
    Integer("Height", 337),
    Integer("MinimumWidth", 64),
    Integer("MinimumHeight", 64),
    Integer("MaximumWidth", 32000),
    Integer("MaximumHeight", 32000),
    Enumeration("Type", 8),  // close button only, fixed size
    Text("Title", "About"),
    Boolean("HasCloseButton", true),
    Boolean("HasMaximizeButton", false),
    Boolean("HasMinimizeButton", false),
    Boolean("HasFullScreenButton", false),
    Boolean("Resizeable", false),
    Boolean("Composite", false),
    Integer("MacProcID", 0),
    Boolean("FullScreen", false),
    Enumeration("DefaultLocation", 0),  // centred on the screen
    Boolean("Visible", true),
    Boolean("HasBackgroundColor", false),
    Color("BackgroundColor", 0x00FFFFFF),
    Boolean("MenuBarVisible", true),
};

// Left 143 centres the 80-wide button in the 366-wide window, since (366 - 80) / 2 = 143. Top 297
// plus height 20 ends at 317, leaving 20 below it in the 337-high window.
constexpr Record kPushButton1[] = {
    Text("Name", "PushButton1"),
    Integer("Index", -2147483648LL),
    Integer("Left", 143),
    Integer("Top", 297),
    Integer("Width", 80),
    Integer("Height", 20),
    Boolean("LockLeft", false),
    Boolean("LockTop", false),
    Boolean("LockRight", false),
    Boolean("LockBottom", false),
    Integer("TabIndex", 2),
    Integer("TabPanelIndex", 0),
    Boolean("TabStop", true),
    Boolean("AllowAutoDeactivate", true),
    Enumeration("MacButtonStyle", 0),  // the ordinary push button
    Boolean("Cancel", false),
    Text("Caption", "Close"),
    Boolean("Default", false),
    Boolean("Enabled", true),
    Text("Tooltip", ""),
    Boolean("Transparent", true),
    Boolean("Visible", true),
    Text("FontName", "System"),
    Single("FontSize", 0.0f),
    FontUnit("FontUnit", 0),
    Boolean("Bold", false),
    Boolean("Italic", false),
    Boolean("Underline", false),
    Text("InitialParent", ""),
};

// The framed panel spans 20 to 346 across, leaving 20 on the right as on the left, and 21 to 258
// down. Its record order differs from the other lists: AllowAutoDeactivate and Transparent come
// first.
constexpr Record kPlacard1[] = {
    Boolean("AllowAutoDeactivate", true),
    Boolean("Transparent", true),
    Text("Name", "Placard1"),
    Integer("Index", -2147483648LL),
    Integer("Left", 20),
    Integer("Top", 21),
    Integer("Width", 326),
    Integer("Height", 237),
    Boolean("LockLeft", false),
    Boolean("LockTop", false),
    Boolean("LockRight", false),
    Boolean("LockBottom", false),
    Integer("TabPanelIndex", 0),
    Integer("TabIndex", 0),
    Boolean("TabStop", true),
    Text("InitialParent", ""),
    Boolean("Visible", true),
    Text("Tooltip", ""),
    Boolean("Enabled", true),
    Boolean("Value", false),  // raised
};

// The three label lists hold the same 32 names in the same order.
constexpr Record kStaticText1[] = {
    Text("Name", "StaticText1"),
    Integer("Index", -2147483648LL),
    Integer("Left", 38),
    Integer("Top", 66),
    Integer("Width", 290),
    Integer("Height", 173),
    Boolean("LockLeft", false),
    Boolean("LockTop", false),
    Boolean("LockRight", false),
    Boolean("LockBottom", false),
    Integer("TabIndex", 0),
    Integer("TabPanelIndex", 0),
    Boolean("TabStop", true),
    Boolean("AllowAutoDeactivate", true),
    Boolean("Enabled", true),
    Text("Tooltip", ""),
    Boolean("Multiline", true),  // declared MultiLine
    Boolean("Selectable", false),
    Enumeration("TextAlignment", 2),  // centred
    Color("TextColor", 0x003F3F3F),   // dark grey
    Boolean("Transparent", false),
    Text("Text", kAboutLines),
    Boolean("Visible", true),
    Boolean("Bold", false),
    Boolean("Italic", false),
    Text("FontName", "System"),
    Boolean("Underline", false),
    Single("FontSize", 0.0f),
    FontUnit("FontUnit", 0),
    Text("DataSource", ""),
    Text("DataField", ""),
    Text("InitialParent", "Placard1"),
};

// The version line, at the top of the panel. "Untitled" is only the starting text, since
// Event_Open writes the version line when the window opens.
constexpr Record kLabel2[] = {
    Text("Name", "Label2"),
    Integer("Index", -2147483648LL),
    Integer("Left", 40),
    Integer("Top", 34),
    Integer("Width", 286),
    Integer("Height", 20),
    Boolean("LockLeft", true),
    Boolean("LockTop", true),
    Boolean("LockRight", false),
    Boolean("LockBottom", false),
    Integer("TabIndex", 1),
    Integer("TabPanelIndex", 0),
    Boolean("TabStop", true),
    Boolean("AllowAutoDeactivate", true),
    Boolean("Enabled", true),
    Text("Tooltip", ""),
    Boolean("Multiline", false),  // declared MultiLine
    Boolean("Selectable", false),
    Enumeration("TextAlignment", 2),  // centred
    Color("TextColor", 0x00000000),   // black
    Boolean("Transparent", false),
    Text("Text", "Untitled"),
    Boolean("Visible", true),
    Boolean("Bold", false),
    Boolean("Italic", false),
    Text("FontName", "System"),
    Boolean("Underline", false),
    Single("FontSize", 0.0f),
    FontUnit("FontUnit", 0),
    Text("DataSource", ""),
    Text("DataField", ""),
    Text("InitialParent", "Placard1"),
};

// The link line below the panel. Left 112 is (366 - 141) / 2 = 112.5 rounded down, so it sits
// centred like the button. Its text comes from kMakerHomeAddress, so the 419 in the size check
// below excludes that text.
constexpr Record kLabel1[] = {
    Text("Name", "Label1"),         Integer("Index", -2147483648LL),
    Integer("Left", 112),           Integer("Top", 265),
    Integer("Width", 141),          Integer("Height", 20),
    Boolean("LockLeft", true),      Boolean("LockTop", true),
    Boolean("LockRight", false),    Boolean("LockBottom", false),
    Integer("TabIndex", 3),         Integer("TabPanelIndex", 0),
    Boolean("TabStop", true),       Boolean("AllowAutoDeactivate", true),
    Boolean("Enabled", true),       Text("Tooltip", ""),
    Boolean("Multiline", false),                                      // declared MultiLine
    Boolean("Selectable", false),   Enumeration("TextAlignment", 2),  // centred
    Color("TextColor", 0x000000FF),                                   // blue
    Boolean("Transparent", true),   Text("Text", kMakerHomeAddress),
    Boolean("Visible", true),       Boolean("Bold", false),
    Boolean("Italic", false),       Text("FontName", "System"),
    Boolean("Underline", false),    Single("FontSize", 0.0f),
    FontUnit("FontUnit", 0),        Text("DataSource", ""),
    Text("DataField", ""),          Text("InitialParent", ""),
};

// Encode runs in constant evaluation, so a malformed record list fails the build rather than the
// reader at run time.
constexpr auto kWindow2Bytes = Encode<kWindow2>();
constexpr auto kPushButton1Bytes = Encode<kPushButton1>();
constexpr auto kPlacard1Bytes = Encode<kPlacard1>();
constexpr auto kStaticText1Bytes = Encode<kStaticText1>();
constexpr auto kLabel2Bytes = Encode<kLabel2>();
constexpr auto kLabel1Bytes = Encode<kLabel1>();

// Takes the part of the text from its first CR LF to the end. This part is a fixed 221 bytes,
// because only the rights line changes with TABULET_YEARS and TABULET_AUTHOR.
static_assert(kAboutLines.substr(kAboutLines.find("\r\n")).size() == 221);
static_assert(kWindow2Bytes.size() == 360);
static_assert(kPushButton1Bytes.size() == 384);
static_assert(kPlacard1Bytes.size() == 264);
// StaticText1's buffer grows by exactly the text's length, so a change to the rights-line macros
// alone cannot break this check.
static_assert(kStaticText1Bytes.size() == 432 + kAboutLines.size());
// Label2's 435 and Label1's 419 differ by 16 bytes. These are the 8 bytes of "Untitled" plus the 8
// of "Placard1", which Label1's empty InitialParent leaves out.
static_assert(kLabel2Bytes.size() == 435);
static_assert(kLabel1Bytes.size() == 419 + kMakerHomeAddress.size());

}  // namespace

// The views point into the namespace-scope constexpr buffers, which live for the whole program, so
// the exported views never dangle.
const std::string_view kWindow2Layout = kWindow2Bytes.view();
const std::string_view kPushButton1Layout = kPushButton1Bytes.view();
const std::string_view kPlacard1Layout = kPlacard1Bytes.view();
const std::string_view kStaticText1Layout = kStaticText1Bytes.view();
const std::string_view kLabel2Layout = kLabel2Bytes.view();
const std::string_view kLabel1Layout = kLabel1Bytes.view();
// The same characters that StaticText1's Text record carries, joined by CR LF with none after the
// last line.
const std::string_view kAboutText = kAboutLines;
