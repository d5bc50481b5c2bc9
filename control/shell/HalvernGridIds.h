#pragma once
// Names for the numbers of the HalvernGrid interfaces: member ids of _HalvernGrid, event ids
// of __HalvernGrid, the identities of the library and its types, and the enumerations, so
// that the control and its hosts call members by name rather than by number.
#include "platform/automation/Com.h"
#include <cstdint>

namespace HalvernGridCtl {

// Identities (the library, the class and its two interfaces).
inline constexpr const char* kLibraryIdText = "{6C5B15E6-C3C6-4ABA-9E6B-010CF1346542}";
inline constexpr const char* kClassIdText = "{6C292B66-B43B-489F-9698-F2F6F9EA04F2}";
inline constexpr const char* kInterfaceIdText = "{5B215CC8-EF94-4405-AE50-3C4D49755F11}";
inline constexpr const char* kEventInterfaceIdText = "{F593A2D6-DA09-4D70-8927-14AD45E851B4}";
inline constexpr const char* kProgId = "HalvernGridCtl.HalvernGrid";
// The bitmap resource the registry names as the class's toolbox picture.
inline constexpr int kToolboxBitmapId = 30000;

inline const automation::Guid& libraryId()
{
    static const automation::Guid g = automation::Guid::fromString(kLibraryIdText);
    return g;
}
inline const automation::Guid& classId()
{
    static const automation::Guid g = automation::Guid::fromString(kClassIdText);
    return g;
}
inline const automation::Guid& interfaceId()
{
    static const automation::Guid g = automation::Guid::fromString(kInterfaceIdText);
    return g;
}
inline const automation::Guid& eventInterfaceId()
{
    static const automation::Guid g = automation::Guid::fromString(kEventInterfaceIdText);
    return g;
}

// Member ids of the dispatch interface _HalvernGrid.
namespace dispid {
constexpr automation::DispId Row = 0x68030011;
constexpr automation::DispId Rows = 0x68030010;
constexpr automation::DispId Col = 0x6803000F;
constexpr automation::DispId hWnd = 0x6803000E;
constexpr automation::DispId TextMatrix = 0x6803000D;
constexpr automation::DispId RowHeight = 0x60030012;
constexpr automation::DispId GetRowHeight = 0x6803000C;
constexpr automation::DispId AllowAddNew = 0x6803000B;
constexpr automation::DispId DateFormat = 0x6803000A;
constexpr automation::DispId Cols = 0x68030009;
constexpr automation::DispId ColWidth = 0x68030008;
constexpr automation::DispId CreateColumnDataType = 0x68030007;
constexpr automation::DispId ColumnHeader = 0x68030006;
constexpr automation::DispId BackColor = 0x68030005;
constexpr automation::DispId RaiseError = 0x68030004;
constexpr automation::DispId ShowErrMessage = 0x68030003;
constexpr automation::DispId SearchCol = 0x60030013;
constexpr automation::DispId Add = 0x60030014;
constexpr automation::DispId Delete = 0x60030015;
constexpr automation::DispId Clear = 0x60030016;
constexpr automation::DispId Minimum = 0x60030017;
constexpr automation::DispId Maximum = 0x60030018;
constexpr automation::DispId Summation = 0x60030019;
constexpr automation::DispId DataSource = 0x68030002;
constexpr automation::DispId BuildGridColumns = 0x60030075;
constexpr automation::DispId Font = 0x68030001;
constexpr automation::DispId Enabled = 0x68030000;
} // namespace dispid

// Event ids of the event interface __HalvernGrid.
namespace eventid {
constexpr automation::DispId Compare = 1;
constexpr automation::DispId AdvanceToNextCell = 2;
constexpr automation::DispId ExitFocus = 3;
constexpr automation::DispId MouseDown = 4;
constexpr automation::DispId MouseMove = 5;
constexpr automation::DispId MouseUp = 6;
constexpr automation::DispId Click = 7;
constexpr automation::DispId DblClick = 8;
constexpr automation::DispId KeyUp = 9;
constexpr automation::DispId KeyDown = 10;
constexpr automation::DispId KeyPress = 11;
constexpr automation::DispId RowColChange = 12;
constexpr automation::DispId Scroll = 13;
constexpr automation::DispId SelChange = 14;
constexpr automation::DispId LeaveCell = 15;
constexpr automation::DispId EnterCell = 16;
constexpr automation::DispId EditorValidate = 17;
constexpr automation::DispId EditorChange = 18;
constexpr automation::DispId DateBoxCloseUp = 19;
constexpr automation::DispId DateBoxDropDown = 20;
constexpr automation::DispId Format = 21;
constexpr automation::DispId DatePickerCallbackKeyDown = 22;
constexpr automation::DispId ButtonClick = 23;
constexpr automation::DispId UseAdvanceToNextCell = 24;
constexpr automation::DispId ErrInfo = 25;
} // namespace eventid

enum FieldControlType : int32_t {
    fcNil = 0,
    fcTextBox = 1,
    fcCheckBox = 2,
    fcComboBox = 3,
    fcListBox = 4,
    fcDatePicker = 5,
    fcMaskedEditBox = 6,
    fcRichTextBox = 7,
    fcCommandButton = 8,
};

// Shares the "fc" prefix with FieldControlType; the values do not collide in meaning.
enum FieldControlAlign : int32_t {
    fcLeft = 1,
    fcCenter = 2,
    fcRight = 3,
};

enum FieldAutoAdjustType : int32_t {
    faNil = 0,
    faHeader = 1,
    faContent = 2,
};

enum PictureType : int32_t {
    ptNone = 0,
    ptArrow = 1,
};

enum ManipulateType : int32_t {
    mtString = 1,
    mtNumeric = 2,
    mtDate = 3,
};

// OLE colours: plain RGB values (0x00BBGGRR) and system colours (high bit set, index in the low byte).
// A scoped enumeration, because several names (Black, Red, HighLight, ...) are common words.
enum class ColorType : uint32_t {
    Black = 0x0,
    Red = 0xFF,
    Green = 0xFF00,
    Yellow = 0xFFFF,
    Blue = 0xFF0000,
    Magenta = 0xFF00FF,
    Cyan = 0xFFFF00,
    White = 0xFFFFFF,
    ScrollBars = 0x80000000,
    Desktop = 0x80000001,
    ActiveTitleBar = 0x80000002,
    InactiveTitleBar = 0x80000003,
    MenuBar = 0x80000004,
    WindowBackground = 0x80000005,
    WindowFrame = 0x80000006,
    MenuText = 0x80000007,
    WindowText = 0x80000008,
    TitleBarText = 0x80000009,
    ActiveBorder = 0x8000000A,
    InactiveBorder = 0x8000000B,
    ApplicationWorkspace = 0x8000000C,
    HighLight = 0x8000000D,
    HighlightText = 0x8000000E,
    ButtonFace = 0x8000000F,
    ButtonShadow = 0x80000010,
    GrayText = 0x80000011,
    ButtonText = 0x80000012,
    InactiveCaptionText = 0x80000013,
    ThreeDHighlight = 0x80000014,
    ThreeDDKShadow = 0x80000015,
    ThreeDLight = 0x80000016,
    ThreeDFace = 0x8000000F,
    ThreeDShadow = 0x80000010,
    InfoText = 0x80000017,
    InfoBackground = 0x80000018,
};

// The 32-bit value a ColorType crosses the dispatch interface as (a Long).
constexpr int32_t colorValue(ColorType c) { return static_cast<int32_t>(static_cast<uint32_t>(c)); }

} // namespace HalvernGridCtl
