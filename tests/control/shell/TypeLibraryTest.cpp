/*
 * Pins the grid's type library description as data: library attributes and imports, the order of
 * its eleven types, the class record, every dispatch member with id, kind, parameter names and
 * by-reference positions, the twenty-five events, the enumerations and their values, the two
 * records' sizes and field offsets, and the named constants. Tables of expected rows are walked in
 * step with the description's member vectors, so a reordered, added or renamed member fails at its
 * index with the row's name in the trace. Lookups by id and kind, by name, and by constant name
 * are checked against the same entries the vectors hold.
 */
#include "control/shell/HalvernGridIds.h"
#include "control/shell/TypeLibrary.h"
#include <gtest/gtest.h>

using namespace automation;
using namespace HalvernGridCtl;

TEST(HalvernGridTypeLibrary, LibraryAndTypesInDeclarationOrder)
{
    // Returned by const reference; every test here only reads it.
    const TypeLibraryDesc& lib = typeLibrary();
    EXPECT_EQ(lib.name, "HalvernGridCtl");
    EXPECT_EQ(lib.helpString, "HalvernGridCtl");
    EXPECT_EQ(lib.libraryId.toString(), "{6C5B15E6-C3C6-4ABA-9E6B-010CF1346542}");
    EXPECT_EQ(lib.majorVersion, 1);
    EXPECT_EQ(lib.minorVersion, 0);
    EXPECT_EQ(lib.locale, 0x409u);
    EXPECT_EQ(lib.flags, libraryflags::kControl);
    EXPECT_EQ(lib.system, SystemKind::Win32);
    ASSERT_EQ(lib.imports.size(), 2u);
    EXPECT_EQ(lib.imports[0].file, "Stdole2.tlb");
    EXPECT_EQ(lib.imports[0].libraryId.toString(), "{00020430-0000-0000-C000-000000000046}");
    // Versions are folded as major*10+minor to keep each check to one comparison: major 2 and
    // minor 0 give 20, and major 2 and minor 6 give 26.
    EXPECT_EQ(lib.imports[0].majorVersion * 10 + lib.imports[0].minorVersion, 20);
    EXPECT_EQ(lib.imports[1].file, "msado26.tlb");
    EXPECT_EQ(lib.imports[1].libraryId.toString(), "{00000206-0000-0010-8000-00AA006D2EA4}");
    EXPECT_EQ(lib.imports[1].majorVersion * 10 + lib.imports[1].minorVersion, 26);

    // Declaration order is the default interface, the class, the event interface, then the
    // enumerations and the two records; each position in lib.types must match exactly.
    const std::vector<QString> order = {"_HalvernGrid", "HalvernGrid", "__HalvernGrid", "FieldControlType",
                                        "FieldControlAlign", "FieldAutoAdjustType", "PictureType", "ColorType",
                                        "ManipulateType", "POINTAPI", "ColDataType"};
    ASSERT_EQ(lib.types.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(nameOf(lib.types[i]), order[i]);
}

TEST(HalvernGridTypeLibrary, TheClass)
{
    const ClassDesc& c = gridClass();
    EXPECT_EQ(c.classId.toString(), "{6C292B66-B43B-489F-9698-F2F6F9EA04F2}");
    EXPECT_EQ(c.progId, "HalvernGridCtl.HalvernGrid");
    // Same folding as the imports: 10 is version 1.0.
    EXPECT_EQ(c.majorVersion * 10 + c.minorVersion, 10);
    EXPECT_TRUE(c.flags & classflags::kControl);
    // Flagged as a control but not as creatable.
    EXPECT_FALSE(c.flags & classflags::kCanCreate);
    EXPECT_EQ(c.defaultInterface(), "_HalvernGrid");
    EXPECT_EQ(c.defaultSource(), "__HalvernGrid");
    EXPECT_EQ(c.miscStatus, 0x20191u);
    EXPECT_EQ(c.threadingModel, "Apartment");
    EXPECT_EQ(c.toolboxBitmapId, 30000);
}

namespace {

// One expected member: its name, invoke kind and dispatch id, parameter names in order, and the
// zero-based positions passed by reference.
struct MemberRow {
    const char* name;
    InvokeKind kind;
    DispId id;
    std::vector<const char*> params; // names, the assigned value last for a write
    std::vector<int> byRef;          // positions passed by reference
};

// Single-letter aliases keep each table row short: G is a property get, P a put, R a put by
// reference, and M a method.
constexpr InvokeKind G = InvokeKind::PropertyGet, P = InvokeKind::PropertyPut, R = InvokeKind::PropertyPutRef,
                     M = InvokeKind::Method;

} // namespace

TEST(HalvernGridTypeLibrary, EveryMemberOfTheDispatchInterface)
{
    const InterfaceDesc& i = gridInterface();
    EXPECT_EQ(i.iid.toString(), "{5B215CC8-EF94-4405-AE50-3C4D49755F11}");
    // Masking first lets the interface carry other flags while still requiring all four of these.
    EXPECT_EQ(i.flags & (interfaceflags::kDual | interfaceflags::kHidden | interfaceflags::kNonExtensible | interfaceflags::kOleAutomation),
              interfaceflags::kDual | interfaceflags::kHidden | interfaceflags::kNonExtensible | interfaceflags::kOleAutomation);
    // Rows follow the description's member order, which mixes gets and puts; a property has one
    // row per accessor, and its accessors share one dispatch id, as Row's get and put do.
    const MemberRow rows[] = {
        {"Row", G, 0x68030011, {}, {}}, {"Row", P, 0x68030011, {"Row"}, {}},
        {"Rows", G, 0x68030010, {}, {}},
        {"Col", G, 0x6803000F, {}, {}}, {"Col", P, 0x6803000F, {"Col"}, {}},
        {"hWnd", G, 0x6803000E, {}, {}},
        {"TextMatrix", G, 0x6803000D, {"Row", "Col"}, {}}, {"TextMatrix", P, 0x6803000D, {"Row", "Col", "Text"}, {}},
        {"RowHeight", M, 0x60030012, {"Height", "ScaleFont", "IncludeHeader"}, {}},
        {"GetRowHeight", G, 0x6803000C, {"Row"}, {}},
        {"AllowAddNew", P, 0x6803000B, {"AddNew"}, {}}, {"AllowAddNew", G, 0x6803000B, {}, {}},
        {"DateFormat", P, 0x6803000A, {"strFormat"}, {}},
        {"Cols", P, 0x68030009, {"lngCnt"}, {}}, {"Cols", G, 0x68030009, {}, {}},
        {"ColWidth", P, 0x68030008, {"Col", "ColWidth"}, {}},
        {"CreateColumnDataType", P, 0x68030007,
         {"Col", "ColName", "ControlType", "ControlSettingString", "Hide", "Alignment", "FieldLength", "AutoAdjust", "UseMask"}, {}},
        {"ColumnHeader", G, 0x68030006, {"Col"}, {}},
        {"BackColor", P, 0x68030005, {"Index", "Color"}, {}},
        {"RaiseError", P, 0x68030004, {"RaiseErr"}, {}}, {"RaiseError", G, 0x68030004, {}, {}},
        {"ShowErrMessage", P, 0x68030003, {"Show"}, {}}, {"ShowErrMessage", G, 0x68030003, {}, {}},
        {"SearchCol", M, 0x60030013, {"Col", "strSearch"}, {}},
        {"Add", M, 0x60030014, {"Row", "Count"}, {}},
        {"Delete", M, 0x60030015, {"Row"}, {}},
        {"Clear", M, 0x60030016, {}, {}},
        {"Minimum", M, 0x60030017, {"Col", "DataType", "Success"}, {2}},
        {"Maximum", M, 0x60030018, {"Col", "DataType", "Success"}, {2}},
        {"Summation", M, 0x60030019, {"Col", "Success"}, {1}},
        {"DataSource", R, 0x68030002, {"rsRec", "cnnObj"}, {0, 1}},
        {"BuildGridColumns", M, 0x60030075, {}, {}},
        {"Font", G, 0x68030001, {}, {}}, {"Font", R, 0x68030001, {"New_Font"}, {}},
        {"Enabled", G, 0x68030000, {}, {}}, {"Enabled", P, 0x68030000, {"New_Enabled"}, {}},
    };
    // Count checked first so the indexed walk below cannot run past the description's members.
    ASSERT_EQ(i.members.size(), std::size(rows));
    for (size_t k = 0; k < std::size(rows); ++k) {
        const MemberRow& row = rows[k];
        const MemberDesc& m = i.members[k];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(m.name, row.name);
        EXPECT_EQ(m.kind, row.kind);
        EXPECT_EQ(m.id, row.id);
        ASSERT_EQ(m.params.size(), row.params.size());
        for (size_t p = 0; p < row.params.size(); ++p) {
            EXPECT_EQ(m.params[p].name, row.params[p]);
            // A parameter is by reference exactly when its index appears in row.byRef; for Minimum
            // only index 2, Success, is, and DataSource has both 0 and 1.
            EXPECT_EQ(m.params[p].byRef, std::find(row.byRef.begin(), row.byRef.end(), int(p)) != row.byRef.end()) << row.params[p];
        }
        // Lookup by id and kind must return this very entry, not a sibling accessor that shares
        // the id.
        EXPECT_EQ(i.find(row.id, row.kind), &m);
    }
    // Looking up the lowercase name finds Add, so name lookup ignores case.
    const MemberDesc* add = i.find(QStringLiteral("add"), M);
    ASSERT_TRUE(add);
    // Add has two parameters, but only Row is required because Count is optional with default 1.
    EXPECT_EQ(add->requiredParams(), 1);
    EXPECT_TRUE(add->params[1].optional);
    EXPECT_EQ(add->params[1].defaultValue, Variant(int32_t(1)));
    EXPECT_EQ(i.find(dispid::hWnd, G)->result.type, ValueType::Variant);
    EXPECT_EQ(i.find(dispid::Summation, M)->result.type, ValueType::Double);
    EXPECT_EQ(i.find(dispid::Font, G)->result.userType, "stdole.IFontDisp");
    // valueParam is the assigned value of a put, here Color after the Index argument, and its type
    // names the ColorType enumeration.
    EXPECT_EQ(i.find(dispid::BackColor, P)->valueParam()->type.userType, "ColorType");
}

TEST(HalvernGridTypeLibrary, TheTwentyFiveEvents)
{
    const InterfaceDesc& e = gridEvents();
    EXPECT_EQ(e.iid.toString(), "{F593A2D6-DA09-4D70-8927-14AD45E851B4}");
    EXPECT_TRUE(e.pureDispatch);
    // Event ids run 1 to 25 in declaration order; the loop checks name, id, parameters and that no
    // event returns a value, but not the kind.
    const MemberRow rows[] = {
        {"Compare", M, 1, {"Row1", "Row2", "Cmp"}, {2}},
        {"AdvanceToNextCell", M, 2, {"Cancel"}, {0}},
        {"ExitFocus", M, 3, {"Cancel"}, {0}},
        {"MouseDown", M, 4, {"Button", "Shift", "x", "y"}, {0, 1, 2, 3}},
        {"MouseMove", M, 5, {"Button", "Shift", "x", "y"}, {0, 1, 2, 3}},
        {"MouseUp", M, 6, {"Button", "Shift", "x", "y"}, {0, 1, 2, 3}},
        {"Click", M, 7, {}, {}}, {"DblClick", M, 8, {}, {}},
        {"KeyUp", M, 9, {"KeyCode", "Shift"}, {0, 1}},
        {"KeyDown", M, 10, {"KeyCode", "Shift"}, {0, 1}},
        {"KeyPress", M, 11, {"KeyAscii"}, {0}},
        {"RowColChange", M, 12, {}, {}}, {"Scroll", M, 13, {}, {}}, {"SelChange", M, 14, {}, {}},
        {"LeaveCell", M, 15, {}, {}}, {"EnterCell", M, 16, {}, {}},
        {"EditorValidate", M, 17, {"Cancel"}, {0}},
        {"EditorChange", M, 18, {}, {}}, {"DateBoxCloseUp", M, 19, {}, {}}, {"DateBoxDropDown", M, 20, {}, {}},
        {"Format", M, 21, {"CallbackField", "FormattedString"}, {0, 1}},
        {"DatePickerCallbackKeyDown", M, 22, {"KeyCode", "Shift", "CallbackField", "CallbackDate"}, {3}},
        {"ButtonClick", M, 23, {"ButtonIndex"}, {}},
        {"UseAdvanceToNextCell", M, 24, {"Use"}, {0}},
        {"ErrInfo", M, 25, {"ErrNum", "ErrSource", "ErrDesc", "ErrHelpFile", "ErrHelpContext"}, {}},
    };
    // Fixed at 25 events; the loop then checks as many of them as the table holds.
    ASSERT_EQ(e.members.size(), 25u);
    for (size_t k = 0; k < std::size(rows); ++k) {
        const MemberRow& row = rows[k];
        const MemberDesc& m = e.members[k];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(m.name, row.name);
        EXPECT_EQ(m.id, row.id);
        EXPECT_EQ(m.result.type, ValueType::None);
        ASSERT_EQ(m.params.size(), row.params.size());
        for (size_t p = 0; p < row.params.size(); ++p) {
            EXPECT_EQ(m.params[p].name, row.params[p]);
            EXPECT_EQ(m.params[p].byRef, std::find(row.byRef.begin(), row.byRef.end(), int(p)) != row.byRef.end()) << row.params[p];
        }
    }
    EXPECT_EQ(e.find(eventid::ErrInfo, M)->params[4].type.type, ValueType::String); // help context as text
}

TEST(HalvernGridTypeLibrary, Enumerations)
{
    const TypeLibraryDesc& lib = typeLibrary();
    // One expected enumeration: its name, type id, and members in declaration order with their
    // values.
    const struct {
        const char* name;
        const char* typeId;
        std::vector<std::pair<const char*, int32_t>> members;
    } enums[] = {
        {"FieldControlType", "{3A5D186C-3B58-4F3E-9DE5-36EBCE0BBFE3}",
         {{"fcNil", 0}, {"fcTextBox", 1}, {"fcCheckBox", 2}, {"fcComboBox", 3}, {"fcListBox", 4}, {"fcDatePicker", 5},
          {"fcMaskedEditBox", 6}, {"fcRichTextBox", 7}, {"fcCommandButton", 8}}},
        {"FieldControlAlign", "{B2862CF1-AF11-4000-A3A6-36EFF3E12D2C}", {{"fcLeft", 1}, {"fcCenter", 2}, {"fcRight", 3}}},
        {"FieldAutoAdjustType", "{8E5FDFAC-B008-47B8-AA09-9E790808ED66}", {{"faNil", 0}, {"faHeader", 1}, {"faContent", 2}}},
        {"PictureType", "{DF3C1139-3AB4-4E94-BC9D-760CC8B6825B}", {{"ptNone", 0}, {"ptArrow", 1}}},
        {"ManipulateType", "{BB7A5729-4971-4826-A24C-BE7D77ECC1AA}", {{"mtString", 1}, {"mtNumeric", 2}, {"mtDate", 3}}},
    };
    // Enumerations are found by name, so their position in the library does not matter here;
    // values are not assumed to start at zero, as FieldControlAlign and ManipulateType start at 1.
    for (const auto& expected : enums) {
        SCOPED_TRACE(expected.name);
        const EnumDesc* e = lib.findEnum(QString::fromLatin1(expected.name));
        ASSERT_TRUE(e);
        EXPECT_EQ(e->typeId.toString(), expected.typeId);
        ASSERT_EQ(e->members.size(), expected.members.size());
        for (size_t k = 0; k < expected.members.size(); ++k) {
            EXPECT_EQ(e->members[k].name, expected.members[k].first);
            EXPECT_EQ(e->members[k].value, expected.members[k].second);
        }
    }
}

TEST(HalvernGridTypeLibrary, ColorTypeHasItsThirtyFiveMembersInOrder)
{
    const EnumDesc* c = typeLibrary().findEnum(QStringLiteral("ColorType"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->typeId.toString(), "{88322402-2C7F-4721-A39D-AB44FDF96903}");
    // ThreeDFace and ThreeDShadow reuse the values of ButtonFace and ButtonShadow, so two names
    // map to each of those values.
    const std::pair<const char*, uint32_t> expected[] = {
        {"Black", 0x0}, {"Red", 0xFF}, {"Green", 0xFF00}, {"Yellow", 0xFFFF}, {"Blue", 0xFF0000},
        {"Magenta", 0xFF00FF}, {"Cyan", 0xFFFF00}, {"White", 0xFFFFFF}, {"ScrollBars", 0x80000000},
        {"Desktop", 0x80000001}, {"ActiveTitleBar", 0x80000002}, {"InactiveTitleBar", 0x80000003},
        {"MenuBar", 0x80000004}, {"WindowBackground", 0x80000005}, {"WindowFrame", 0x80000006},
        {"MenuText", 0x80000007}, {"WindowText", 0x80000008}, {"TitleBarText", 0x80000009},
        {"ActiveBorder", 0x8000000A}, {"InactiveBorder", 0x8000000B}, {"ApplicationWorkspace", 0x8000000C},
        {"HighLight", 0x8000000D}, {"HighlightText", 0x8000000E}, {"ButtonFace", 0x8000000F},
        {"ButtonShadow", 0x80000010}, {"GrayText", 0x80000011}, {"ButtonText", 0x80000012},
        {"InactiveCaptionText", 0x80000013}, {"ThreeDHighlight", 0x80000014}, {"ThreeDDKShadow", 0x80000015},
        {"ThreeDLight", 0x80000016}, {"ThreeDFace", 0x8000000F}, {"ThreeDShadow", 0x80000010},
        {"InfoText", 0x80000017}, {"InfoBackground", 0x80000018},
    };
    ASSERT_EQ(c->members.size(), 35u);
    for (size_t k = 0; k < std::size(expected); ++k) {
        EXPECT_EQ(c->members[k].name, expected[k].first);
        // The stored value is cast to unsigned so values from 0x80000000 up compare equal to the
        // table's unsigned literals.
        EXPECT_EQ(uint32_t(c->members[k].value), expected[k].second) << expected[k].first;
    }
    // namesOf returns every member holding a value, in declaration order, so a shared value yields
    // both names with the first-declared name first.
    EXPECT_EQ(c->namesOf(colorValue(ColorType::ThreeDFace)), (std::vector<QString>{"ButtonFace", "ThreeDFace"}));
    EXPECT_EQ(c->namesOf(colorValue(ColorType::ThreeDShadow)), (std::vector<QString>{"ButtonShadow", "ThreeDShadow"}));
}

TEST(HalvernGridTypeLibrary, RecordsWithSizesAndOffsets)
{
    const TypeLibraryDesc& lib = typeLibrary();
    const RecordDesc* point = lib.findRecord(QStringLiteral("POINTAPI"));
    ASSERT_TRUE(point);
    EXPECT_EQ(point->typeId.toString(), "{432A4123-0114-4EB1-83CE-8A5A759ABFCD}");
    // Size 8 with y at offset 4 means y follows a four-byte first field.
    EXPECT_EQ(point->size, 8u);
    EXPECT_EQ(point->field(QStringLiteral("y"))->offset, 4u);

    const RecordDesc* col = lib.findRecord(QStringLiteral("ColDataType"));
    ASSERT_TRUE(col);
    EXPECT_EQ(col->typeId.toString(), "{81502E8E-BDC1-4366-A727-7E847E0DF2AD}");
    EXPECT_EQ(col->size, 36u);
    // Offsets step by four except around cdControlIndex, a two-byte Integer at 16, so cdHidden
    // sits at 18 and cdAlign is back at 20; the size of 36 covers the last field at 32.
    const std::pair<const char*, uint32_t> fields[] = {
        {"cdColName", 0}, {"cdObjectIndex", 4}, {"cdControlType", 8}, {"cdControlSettingString", 12},
        {"cdControlIndex", 16}, {"cdHidden", 18}, {"cdAlign", 20}, {"cdMaxLength", 24}, {"cdAutoAdjust", 28}, {"cdUseMask", 32},
    };
    ASSERT_EQ(col->fields.size(), std::size(fields));
    for (size_t k = 0; k < std::size(fields); ++k) {
        EXPECT_EQ(col->fields[k].name, fields[k].first);
        EXPECT_EQ(col->fields[k].offset, fields[k].second) << fields[k].first;
    }
    EXPECT_EQ(col->field(QStringLiteral("cdControlIndex"))->type.type, ValueType::Integer);
    // cdAlign is typed by the FieldControlAlign enumeration, referenced by name as a user type.
    EXPECT_EQ(col->field(QStringLiteral("cdAlign"))->type.userType, "FieldControlAlign");
}

TEST(HalvernGridTypeLibrary, TheNamedConstantsAgreeWithTheLibrary)
{
    const InterfaceDesc& i = gridInterface();
    const std::pair<const char*, DispId> ids[] = {
        {"Row", dispid::Row}, {"Rows", dispid::Rows}, {"Col", dispid::Col}, {"hWnd", dispid::hWnd},
        {"TextMatrix", dispid::TextMatrix}, {"RowHeight", dispid::RowHeight}, {"GetRowHeight", dispid::GetRowHeight},
        {"AllowAddNew", dispid::AllowAddNew}, {"DateFormat", dispid::DateFormat}, {"Cols", dispid::Cols},
        {"ColWidth", dispid::ColWidth}, {"CreateColumnDataType", dispid::CreateColumnDataType},
        {"ColumnHeader", dispid::ColumnHeader}, {"BackColor", dispid::BackColor}, {"RaiseError", dispid::RaiseError},
        {"ShowErrMessage", dispid::ShowErrMessage}, {"SearchCol", dispid::SearchCol}, {"Add", dispid::Add},
        {"Delete", dispid::Delete}, {"Clear", dispid::Clear}, {"Minimum", dispid::Minimum}, {"Maximum", dispid::Maximum},
        {"Summation", dispid::Summation}, {"DataSource", dispid::DataSource},
        {"BuildGridColumns", dispid::BuildGridColumns}, {"Font", dispid::Font}, {"Enabled", dispid::Enabled},
    };
    // findAny looks up by name across accessor kinds, so a property with both get and put yields
    // its single shared id.
    for (const auto& [name, id] : ids)
        EXPECT_EQ(i.findAny(QString::fromLatin1(name))->id, id) << name;
    // constant resolves any enumeration member by name, ColorType's included, to the value the
    // header's constants give.
    EXPECT_EQ(typeLibrary().constant(QStringLiteral("fcCommandButton")), fcCommandButton);
    EXPECT_EQ(typeLibrary().constant(QStringLiteral("mtDate")), mtDate);
    EXPECT_EQ(typeLibrary().constant(QStringLiteral("InfoBackground")), colorValue(ColorType::InfoBackground));
}
