/*
 * Declares the property records of the main window and of its list as constant tables, encodes
 * each into bytes at compile time and exposes them as string views. Window1 applies the window's
 * bytes through RuntimeMassPropertySetter and the list's through CreateControl.
 */
#include "windows/Window1Layout.h"

#include "framework/LayoutList.h"

namespace {

using namespace fw::layout;

constexpr Record kWindow1[] = {
    Integer("Width", 600),
    Integer("Height", 400),
    Integer("MinimumWidth", 64),
    Integer("MinimumHeight", 64),
    Integer("MaximumWidth", 32000),
    Integer("MaximumHeight", 32000),
    Enumeration("Type", 0),  // document window
    Text("Title", "Untitled"),
    Boolean("HasCloseButton", true),
    Boolean("HasMaximizeButton", true),
    Boolean("HasMinimizeButton", true),
    Boolean("HasFullScreenButton", false),
    Boolean("Resizeable", true),
    Boolean("Composite", false),
    Integer("MacProcID", 0),
    Boolean("FullScreen", false),
    Enumeration("DefaultLocation", 0),  // centred on the screen
    Boolean("Visible", true),
    Boolean("HasBackgroundColor", false),
    Color("BackgroundColor", 0x00FFFFFF),
    Boolean("MenuBarVisible", true),
};

// Left 20 + Width 560 leaves 20 on the right of the 600-wide window, and Top 14 + Height 366
// leaves 20 below its 400 height.
constexpr Record kListbox1[] = {
    Text("Name", "Listbox1"),
    Integer("Index", -2147483648LL),
    Boolean("Enabled", true),
    Boolean("Visible", true),
    Boolean("Bold", false),
    Integer("ColumnCount", 1),
    Text("ColumnWidths", ""),
    Text("DataField", ""),
    Text("DataSource", ""),
    Integer("DefaultRowHeight", -1),
    Integer("HeadingIndex", -1),
    Integer("Height", 366),
    Text("InitialParent", ""),
    Text("InitialValue", ""),
    Boolean("Italic", false),
    Integer("Left", 20),
    Boolean("LockBottom", true),
    Boolean("LockLeft", true),
    Boolean("LockRight", true),
    Boolean("LockTop", true),
    Boolean("RequiresSelection", false),
    Integer("TabIndex", 0),
    Integer("TabPanelIndex", 0),
    Boolean("TabStop", true),
    Integer("Top", 14),
    Boolean("Transparent", true),
    Boolean("Underline", false),
    Integer("Width", 560),
    Integer("_ScrollOffset", 0),
    Integer("_ScrollWidth", -1),
    Boolean("AllowAutoDeactivate", true),
    Boolean("HasBorder", true),
    Enumeration("GridLinesHorizontalStyle", 2),  // thin lines
    Enumeration("GridLinesVerticalStyle", 2),
    Boolean("HasHeader", true),
    Text("Tooltip", ""),
    Boolean("HasHorizontalScrollbar", true),
    Boolean("HasVerticalScrollbar", true),
    Boolean("DropIndicatorVisible", false),
    Boolean("AllowFocusRing", true),
    Text("FontName", "System"),
    Single("FontSize", 0.0f),  // the system font's default size
    FontUnit("FontUnit", 0),
    Boolean("AllowAutoHideScrollbars", true),
    Boolean("AllowResizableColumns", true),
    Boolean("AllowRowDragging", false),
    Boolean("AllowRowReordering", false),
    Boolean("AllowExpandableRows", false),
    Enumeration("RowSelectionType", 1),  // one row at a time
};

constexpr auto kWindow1Bytes = Encode<kWindow1>();
constexpr auto kListbox1Bytes = Encode<kListbox1>();
// The sizes are pinned, so any change to a record or to Encode fails the build until these numbers
// are updated.
static_assert(kWindow1Bytes.size() == 363);
static_assert(kListbox1Bytes.size() == 817);

}  // namespace

// The views point into constexpr arrays with static storage duration, so they stay valid for the
// whole run.
const std::string_view kWindow1Layout = kWindow1Bytes.view();
const std::string_view kListbox1Layout = kListbox1Bytes.view();
