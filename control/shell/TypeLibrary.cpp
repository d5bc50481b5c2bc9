/*
 * Builds, once, an in-memory description of the control's type library and hands out references to
 * it. Small helpers turn names and types into parameter, member, enum and record descriptions;
 * buildGridInterface, buildEventInterface and buildClass assemble the three main types, and
 * build() adds the imports, enumerations and records in a fixed order. typeLibrary() keeps the
 * result in a function-local static, and gridClass, gridInterface and gridEvents look entries up
 * in it by name. DllRegisterServer reads the library and class from here, and HgTypeLibrary gives
 * C callers the same object.
 */
#include "control/shell/TypeLibrary.h"
#include "control/shell/HalvernGridIds.h"

namespace HalvernGridCtl {

using namespace automation;

namespace {

// Short spellings for the tables below.
TypeRef t(ValueType type) { return {type, {}}; }
// A named type resolved by its name, such as an enumeration that build() declares below.
TypeRef user(const char* name) { return {ValueType::UserDefined, QString::fromLatin1(name)}; }
// An object type named with its library prefix, such as "ADODB.Recordset", which refers to a
// library listed in build()'s imports.
TypeRef object(const char* name) { return {ValueType::Object, QString::fromLatin1(name)}; }
// Shared type references for the tables; each carries an empty name, since a built-in type needs
// none.
const TypeRef kLong = t(ValueType::Long), kInteger = t(ValueType::Integer), kSingle = t(ValueType::Single),
              kDouble = t(ValueType::Double), kText = t(ValueType::String), kBoolean = t(ValueType::Boolean),
              kDate = t(ValueType::Date), kVariant = t(ValueType::Variant), kNone = t(ValueType::None);

ParamDesc in(const char* name, TypeRef type) { return {QString::fromLatin1(name), std::move(type), false, false, {}}; }
// Differs from in only in its first flag, which marks a by-reference parameter: the Raise
// functions read exactly these arguments back after each event.
ParamDesc ref(const char* name, TypeRef type) { return {QString::fromLatin1(name), std::move(type), true, false, {}}; }

MemberDesc member(const char* name, DispId id, InvokeKind kind, std::vector<ParamDesc> params, TypeRef result)
{
    return {QString::fromLatin1(name), id, kind, std::move(params), std::move(result)};
}
// A property read: params are its index parameters, such as Row and Col for TextMatrix, and result
// is the value's type.
MemberDesc get(const char* name, DispId id, std::vector<ParamDesc> params, TypeRef result)
{
    return member(name, id, InvokeKind::PropertyGet, std::move(params), std::move(result));
}
// A write: the index parameters, then the assigned value under its own name.
MemberDesc put(const char* name, DispId id, std::vector<ParamDesc> params, const char* valueName, TypeRef value)
{
    // For example, put("ColWidth", d::ColWidth, {in("Col", kLong)}, "ColWidth", kSingle) gives the
    // parameters (Col, ColWidth) and no result.
    params.push_back(in(valueName, std::move(value)));
    return member(name, id, InvokeKind::PropertyPut, std::move(params), kNone);
}
// result defaults to None, for methods that return nothing.
MemberDesc method(const char* name, DispId id, std::vector<ParamDesc> params, TypeRef result = t(ValueType::None))
{
    return member(name, id, InvokeKind::Method, std::move(params), std::move(result));
}
// An event is described as a method with no result; parameterless events take the default empty
// list.
MemberDesc event(const char* name, DispId id, std::vector<ParamDesc> params = {})
{
    return method(name, id, std::move(params));
}

InterfaceDesc buildGridInterface()
{
    namespace d = dispid;
    InterfaceDesc i;
    i.name = QStringLiteral("_HalvernGrid");
    i.iid = interfaceId();
    // A dual interface, reachable through both a vtable and dispatch, unlike the pure dispatch
    // event interface below.
    i.flags = interfaceflags::kHidden | interfaceflags::kDual | interfaceflags::kNonExtensible |
              interfaceflags::kOleAutomation | interfaceflags::kDispatchable;
    // Add's Count may be left out, and then takes the value 1.
    ParamDesc count = in("Count", kLong);
    count.optional = true;
    count.defaultValue = Variant(int32_t(1));
    // DataSource is a by-reference property write with two parameters: rsRec as its index and
    // cnnObj as the value, both by reference.
    ParamDesc dataSourceValue = ref("cnnObj", object("ADODB.Connection"));
    MemberDesc dataSource = member("DataSource", d::DataSource, InvokeKind::PropertyPutRef,
                                   {ref("rsRec", object("ADODB.Recordset")), dataSourceValue}, kNone);
    // Font is written with PropertyPutRef since its value is an object; its read entry below
    // returns the same IFontDisp type.
    MemberDesc fontSet = member("Font", d::Font, InvokeKind::PropertyPutRef, {in("New_Font", object("stdole.IFontDisp"))}, kNone);
    // Each read and write of one property shares its dispid, as Row does. Rows, hWnd, GetRowHeight
    // and ColumnHeader have a read entry only; DateFormat, ColWidth, CreateColumnDataType and
    // BackColor have a write entry only.
    i.members = {
        get("Row", d::Row, {}, kLong),
        put("Row", d::Row, {}, "Row", kLong),
        get("Rows", d::Rows, {}, kLong),
        get("Col", d::Col, {}, kLong),
        put("Col", d::Col, {}, "Col", kLong),
        get("hWnd", d::hWnd, {}, kVariant),
        get("TextMatrix", d::TextMatrix, {in("Row", kLong), in("Col", kLong)}, kText),
        put("TextMatrix", d::TextMatrix, {in("Row", kLong), in("Col", kLong)}, "Text", kText),
        method("RowHeight", d::RowHeight, {in("Height", kSingle), in("ScaleFont", kBoolean), in("IncludeHeader", kBoolean)}),
        get("GetRowHeight", d::GetRowHeight, {in("Row", kLong)}, kSingle),
        put("AllowAddNew", d::AllowAddNew, {}, "AddNew", kBoolean),
        get("AllowAddNew", d::AllowAddNew, {}, kBoolean),
        put("DateFormat", d::DateFormat, {}, "strFormat", kText),
        put("Cols", d::Cols, {}, "lngCnt", kLong),
        get("Cols", d::Cols, {}, kLong),
        put("ColWidth", d::ColWidth, {in("Col", kLong)}, "ColWidth", kSingle),
        put("CreateColumnDataType", d::CreateColumnDataType,
            {in("Col", kLong), in("ColName", kText), in("ControlType", user("FieldControlType")),
             in("ControlSettingString", kText), in("Hide", kBoolean), in("Alignment", user("FieldControlAlign")),
             in("FieldLength", kLong), in("AutoAdjust", user("FieldAutoAdjustType"))},
            "UseMask", kBoolean),
        get("ColumnHeader", d::ColumnHeader, {in("Col", kLong)}, kText),
        put("BackColor", d::BackColor, {in("Index", kInteger)}, "Color", user("ColorType")),
        put("RaiseError", d::RaiseError, {}, "RaiseErr", kBoolean),
        get("RaiseError", d::RaiseError, {}, kBoolean),
        put("ShowErrMessage", d::ShowErrMessage, {}, "Show", kBoolean),
        get("ShowErrMessage", d::ShowErrMessage, {}, kBoolean),
        method("SearchCol", d::SearchCol, {in("Col", kLong), in("strSearch", kText)}, kLong),
        method("Add", d::Add, {in("Row", kLong), count}),
        method("Delete", d::Delete, {in("Row", kLong)}),
        method("Clear", d::Clear, {}),
        method("Minimum", d::Minimum, {in("Col", kLong), in("DataType", user("ManipulateType")), ref("Success", kBoolean)}, kText),
        method("Maximum", d::Maximum, {in("Col", kLong), in("DataType", user("ManipulateType")), ref("Success", kBoolean)}, kText),
        method("Summation", d::Summation, {in("Col", kLong), ref("Success", kBoolean)}, kDouble),
        dataSource,
        method("BuildGridColumns", d::BuildGridColumns, {}),
        get("Font", d::Font, {}, object("stdole.IFontDisp")),
        fontSet,
        get("Enabled", d::Enabled, {}, kBoolean),
        put("Enabled", d::Enabled, {}, "New_Enabled", kBoolean),
    };
    return i;
}

// Its dispids come from the same eventid table the Raise functions use, and each ref parameter
// here is one those functions pass by reference and read back, for example only CallbackDate in
// DatePickerCallbackKeyDown.
InterfaceDesc buildEventInterface()
{
    namespace e = eventid;
    InterfaceDesc i;
    i.name = QStringLiteral("__HalvernGrid");
    i.iid = eventInterfaceId();
    i.flags = interfaceflags::kHidden | interfaceflags::kNonExtensible;
    i.pureDispatch = true;
    // Shared by MouseDown, MouseMove and MouseUp, matching raiseMouse's four by-reference
    // arguments.
    const std::vector<ParamDesc> mouse = {ref("Button", kInteger), ref("Shift", kInteger), ref("x", kSingle), ref("y", kSingle)};
    // Shared by KeyUp and KeyDown; KeyPress lists its single argument itself.
    const std::vector<ParamDesc> keys = {ref("KeyCode", kInteger), ref("Shift", kInteger)};
    i.members = {
        event("Compare", e::Compare, {in("Row1", kLong), in("Row2", kLong), ref("Cmp", kInteger)}),
        event("AdvanceToNextCell", e::AdvanceToNextCell, {ref("Cancel", kBoolean)}),
        event("ExitFocus", e::ExitFocus, {ref("Cancel", kBoolean)}),
        event("MouseDown", e::MouseDown, mouse),
        event("MouseMove", e::MouseMove, mouse),
        event("MouseUp", e::MouseUp, mouse),
        event("Click", e::Click),
        event("DblClick", e::DblClick),
        event("KeyUp", e::KeyUp, keys),
        event("KeyDown", e::KeyDown, keys),
        event("KeyPress", e::KeyPress, {ref("KeyAscii", kInteger)}),
        event("RowColChange", e::RowColChange),
        event("Scroll", e::Scroll),
        event("SelChange", e::SelChange),
        event("LeaveCell", e::LeaveCell),
        event("EnterCell", e::EnterCell),
        event("EditorValidate", e::EditorValidate, {ref("Cancel", kBoolean)}),
        event("EditorChange", e::EditorChange),
        event("DateBoxCloseUp", e::DateBoxCloseUp),
        event("DateBoxDropDown", e::DateBoxDropDown),
        event("Format", e::Format, {ref("CallbackField", kText), ref("FormattedString", kText)}),
        event("DatePickerCallbackKeyDown", e::DatePickerCallbackKeyDown,
              {in("KeyCode", kInteger), in("Shift", kInteger), in("CallbackField", kText), ref("CallbackDate", kDate)}),
        event("ButtonClick", e::ButtonClick, {in("ButtonIndex", kInteger)}),
        event("UseAdvanceToNextCell", e::UseAdvanceToNextCell, {ref("Use", kBoolean)}),
        event("ErrInfo", e::ErrInfo,
              {in("ErrNum", kLong), in("ErrSource", kText), in("ErrDesc", kText), in("ErrHelpFile", kText),
               in("ErrHelpContext", kText)}),
    };
    return i;
}

ClassDesc buildClass()
{
    ClassDesc c;
    c.name = QStringLiteral("HalvernGrid");
    c.classId = classId();
    c.flags = classflags::kControl; // a control, not creatable outside a container
    c.progId = QString::fromLatin1(kProgId);
    // The two entries differ only in their last flag, which only the event interface sets.
    c.interfaces = {{QStringLiteral("_HalvernGrid"), true, false}, {QStringLiteral("__HalvernGrid"), true, true}};
    c.miscStatus = 0x20191;
    // DllRegisterServer copies this threading model, the misc status, bitmap id and property pages
    // into the class entry unchanged.
    c.threadingModel = QStringLiteral("Apartment");
    c.toolboxBitmapId = kToolboxBitmapId;
    c.propertyPages = {QStringLiteral("StandardFont")};
    return c;
}

// The type id is parsed from its braced text form by Guid::fromString.
EnumDesc enumeration(const char* name, const char* typeId, std::vector<EnumMemberDesc> members)
{
    return {QString::fromLatin1(name), Guid::fromString(typeId), std::move(members)};
}

// Takes the value as uint32_t and stores it converted to int32_t, so every enumeration here passes
// its values through that conversion.
EnumMemberDesc value(const char* name, uint32_t v) { return {QString::fromLatin1(name), int32_t(v)}; }

// Each ColorType enumerator is cast to uint32_t because value() takes that type.
EnumDesc buildColorType()
{
    using C = ColorType;
    return enumeration("ColorType", "{88322402-2C7F-4721-A39D-AB44FDF96903}",
        {value("Black", uint32_t(C::Black)), value("Red", uint32_t(C::Red)), value("Green", uint32_t(C::Green)),
         value("Yellow", uint32_t(C::Yellow)), value("Blue", uint32_t(C::Blue)), value("Magenta", uint32_t(C::Magenta)),
         value("Cyan", uint32_t(C::Cyan)), value("White", uint32_t(C::White)),
         value("ScrollBars", uint32_t(C::ScrollBars)), value("Desktop", uint32_t(C::Desktop)),
         value("ActiveTitleBar", uint32_t(C::ActiveTitleBar)), value("InactiveTitleBar", uint32_t(C::InactiveTitleBar)),
         value("MenuBar", uint32_t(C::MenuBar)), value("WindowBackground", uint32_t(C::WindowBackground)),
         value("WindowFrame", uint32_t(C::WindowFrame)), value("MenuText", uint32_t(C::MenuText)),
         value("WindowText", uint32_t(C::WindowText)), value("TitleBarText", uint32_t(C::TitleBarText)),
         value("ActiveBorder", uint32_t(C::ActiveBorder)), value("InactiveBorder", uint32_t(C::InactiveBorder)),
         value("ApplicationWorkspace", uint32_t(C::ApplicationWorkspace)), value("HighLight", uint32_t(C::HighLight)),
         value("HighlightText", uint32_t(C::HighlightText)), value("ButtonFace", uint32_t(C::ButtonFace)),
         value("ButtonShadow", uint32_t(C::ButtonShadow)), value("GrayText", uint32_t(C::GrayText)),
         value("ButtonText", uint32_t(C::ButtonText)), value("InactiveCaptionText", uint32_t(C::InactiveCaptionText)),
         value("ThreeDHighlight", uint32_t(C::ThreeDHighlight)), value("ThreeDDKShadow", uint32_t(C::ThreeDDKShadow)),
         value("ThreeDLight", uint32_t(C::ThreeDLight)), value("ThreeDFace", uint32_t(C::ThreeDFace)),
         value("ThreeDShadow", uint32_t(C::ThreeDShadow)), value("InfoText", uint32_t(C::InfoText)),
         value("InfoBackground", uint32_t(C::InfoBackground))});
}

// offset is the field's byte offset within its record.
FieldDesc field(const char* name, TypeRef type, uint32_t offset) { return {QString::fromLatin1(name), std::move(type), offset}; }

TypeLibraryDesc build()
{
    TypeLibraryDesc lib;
    lib.name = QStringLiteral("HalvernGridCtl");
    lib.helpString = QStringLiteral("HalvernGridCtl");
    lib.libraryId = libraryId();
    // Version 1.0: DllRegisterServer turns these two numbers into the version text it registers.
    lib.majorVersion = 1;
    lib.minorVersion = 0;
    lib.locale = 0x409;
    lib.flags = libraryflags::kControl;
    lib.system = SystemKind::Win32;
    lib.imports = {
        {QStringLiteral("stdole"), QStringLiteral("Stdole2.tlb"), Guid::fromString("{00020430-0000-0000-C000-000000000046}"), 2, 0},
        {QStringLiteral("ADODB"), QStringLiteral("msado26.tlb"), Guid::fromString("{00000206-0000-0010-8000-00AA006D2EA4}"), 2, 6},
    };
    // The order of addition is the order of types in the library: the interface, class and event
    // interface first, then the enumerations and the two records.
    lib.types.emplace_back(buildGridInterface());
    lib.types.emplace_back(buildClass());
    lib.types.emplace_back(buildEventInterface());
    lib.types.emplace_back(enumeration("FieldControlType", "{3A5D186C-3B58-4F3E-9DE5-36EBCE0BBFE3}",
        {value("fcNil", fcNil), value("fcTextBox", fcTextBox), value("fcCheckBox", fcCheckBox),
         value("fcComboBox", fcComboBox), value("fcListBox", fcListBox), value("fcDatePicker", fcDatePicker),
         value("fcMaskedEditBox", fcMaskedEditBox), value("fcRichTextBox", fcRichTextBox),
         value("fcCommandButton", fcCommandButton)}));
    lib.types.emplace_back(enumeration("FieldControlAlign", "{B2862CF1-AF11-4000-A3A6-36EFF3E12D2C}",
        {value("fcLeft", fcLeft), value("fcCenter", fcCenter), value("fcRight", fcRight)}));
    lib.types.emplace_back(enumeration("FieldAutoAdjustType", "{8E5FDFAC-B008-47B8-AA09-9E790808ED66}",
        {value("faNil", faNil), value("faHeader", faHeader), value("faContent", faContent)}));
    lib.types.emplace_back(enumeration("PictureType", "{DF3C1139-3AB4-4E94-BC9D-760CC8B6825B}",
        {value("ptNone", ptNone), value("ptArrow", ptArrow)}));
    lib.types.emplace_back(buildColorType());
    lib.types.emplace_back(enumeration("ManipulateType", "{BB7A5729-4971-4826-A24C-BE7D77ECC1AA}",
        {value("mtString", mtString), value("mtNumeric", mtNumeric), value("mtDate", mtDate)}));
    // Record size 8 and alignment 4: two Longs at offsets 0 and 4.
    lib.types.emplace_back(RecordDesc{QStringLiteral("POINTAPI"), Guid::fromString("{432A4123-0114-4EB1-83CE-8A5A759ABFCD}"), 8, 4,
                                      {field("x", kLong, 0), field("y", kLong, 4)}});
    // Size 36, alignment 4. The String fields take 4 bytes each (cdColName from 0 to 4),
    // cdControlIndex and cdHidden take 2 each (at 16 and 18), and cdUseMask at 32 is followed by 2
    // bytes of padding up to 36.
    lib.types.emplace_back(RecordDesc{QStringLiteral("ColDataType"), Guid::fromString("{81502E8E-BDC1-4366-A727-7E847E0DF2AD}"), 36, 4,
        {field("cdColName", kText, 0), field("cdObjectIndex", kLong, 4), field("cdControlType", user("FieldControlType"), 8),
         field("cdControlSettingString", kText, 12), field("cdControlIndex", kInteger, 16), field("cdHidden", kBoolean, 18),
         field("cdAlign", user("FieldControlAlign"), 20), field("cdMaxLength", kLong, 24),
         field("cdAutoAdjust", user("FieldAutoAdjustType"), 28), field("cdUseMask", kBoolean, 32)}});
    return lib;
}

} // namespace

// Built on the first call only; C++ makes that first initialisation happen once even with
// concurrent callers.
const TypeLibraryDesc& typeLibrary()
{
    static const TypeLibraryDesc library = build();
    return library;
}

// These look up the entries build() added under these names and return references into the cached
// library.
const ClassDesc& gridClass() { return *typeLibrary().findClass(QStringLiteral("HalvernGrid")); }
const InterfaceDesc& gridInterface() { return *typeLibrary().findInterface(QStringLiteral("_HalvernGrid")); }
const InterfaceDesc& gridEvents() { return *typeLibrary().findInterface(QStringLiteral("__HalvernGrid")); }

} // namespace HalvernGridCtl

// A C entry point to the same cached library; the pointer stays valid while the library is loaded.
extern "C" const automation::TypeLibraryDesc* HgTypeLibrary()
{
    return &HalvernGridCtl::typeLibrary();
}
