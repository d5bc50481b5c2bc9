#pragma once
// A type library as data: the library, its classes, interfaces with their members and
// parameters, enumerations and records, in declaration order, with lookup by name (case-
// insensitive, as automation names are) or by member id.
#include "platform/automation/Com.h"
#include "platform/automation/Variant.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace automation {

// The type of a parameter, result, field or property value.
enum class ValueType : uint8_t {
    None,       // no value (a method without result)
    Integer, Long, Single, Double, Currency, Date, String, Boolean, Variant,
    Object,     // an object reference; userType names its interface when known
    UserDefined // an enumeration or record of this or an imported library; userType names it
};
struct TypeRef {
    ValueType type = ValueType::None;
    QString userType; // "FieldControlType", "ADODB.Recordset", "stdole.IFontDisp", ...
    friend bool operator==(const TypeRef&, const TypeRef&) = default;
};
QString typeText(const TypeRef& type); // "Long", "text"-free spelling: "String", "FieldControlType", ...

struct ParamDesc {
    QString name;
    TypeRef type;
    bool byRef = false;
    bool optional = false;
    std::optional<Variant> defaultValue; // filled in by a dispatch call that leaves the parameter out
};

// One accessor or method. A property with two accessors has two entries, in declaration
// order. For a property write the assigned value is the last parameter (named by the table's
// value name), as the dispatch call passes it.
struct MemberDesc {
    QString name;
    DispId id = kDispIdUnknown;
    InvokeKind kind = InvokeKind::Method;
    std::vector<ParamDesc> params;
    TypeRef result; // None for a write or a method without result

    bool isWrite() const { return kind == InvokeKind::PropertyPut || kind == InvokeKind::PropertyPutRef; }
    int requiredParams() const;
    const ParamDesc* valueParam() const { return isWrite() && !params.empty() ? &params.back() : nullptr; }
};

namespace interfaceflags {
constexpr uint32_t kHidden = 0x1;
constexpr uint32_t kDual = 0x40;
constexpr uint32_t kNonExtensible = 0x80;
constexpr uint32_t kOleAutomation = 0x100;
constexpr uint32_t kDispatchable = 0x1000;
} // namespace interfaceflags

struct InterfaceDesc {
    QString name;
    Guid iid;
    uint16_t majorVersion = 1, minorVersion = 0;
    uint32_t flags = 0;   // interfaceflags
    bool pureDispatch = false; // a dispinterface (an event interface), not a dual one
    std::vector<MemberDesc> members;

    const MemberDesc* find(DispId id, InvokeKind kind) const;
    const MemberDesc* find(const QString& name, InvokeKind kind) const;
    const MemberDesc* findAny(const QString& name) const; // the first accessor of that name
    const MemberDesc* findAny(DispId id) const;
};

struct EnumMemberDesc {
    QString name;
    int32_t value = 0;
};
struct EnumDesc {
    QString name;
    Guid typeId;
    std::vector<EnumMemberDesc> members;
    std::optional<int32_t> valueOf(const QString& memberName) const;
    std::vector<QString> namesOf(int32_t value) const; // several names may share a value
};

struct FieldDesc {
    QString name;
    TypeRef type;
    uint32_t offset = 0;
};
struct RecordDesc {
    QString name;
    Guid typeId;
    uint32_t size = 0;
    uint32_t alignment = 4;
    std::vector<FieldDesc> fields;
    const FieldDesc* field(const QString& name) const;
};

namespace classflags {
constexpr uint32_t kCanCreate = 0x2;
constexpr uint32_t kControl = 0x20;
} // namespace classflags

struct ClassInterfaceDesc {
    QString name;
    bool isDefault = false;
    bool isSource = false;
};
struct ClassDesc {
    QString name;
    Guid classId;
    uint16_t majorVersion = 1, minorVersion = 0;
    uint32_t flags = 0; // classflags
    QString progId;
    std::vector<ClassInterfaceDesc> interfaces;
    // Registration data
    uint32_t miscStatus = 0;
    QString threadingModel;
    int toolboxBitmapId = 0;
    QStringList propertyPages; // names of the pages the class offers ("StandardFont")

    QString defaultInterface() const;
    QString defaultSource() const;
};

struct ImportedLibraryDesc {
    QString name;
    QString file;
    Guid libraryId;
    uint16_t majorVersion = 0, minorVersion = 0;
};

enum class TypeKind { Interface, Class, Enum, Record };
using TypeDesc = std::variant<InterfaceDesc, ClassDesc, EnumDesc, RecordDesc>;
TypeKind kindOf(const TypeDesc& type);
const QString& nameOf(const TypeDesc& type);
const Guid& idOf(const TypeDesc& type);

namespace libraryflags {
constexpr uint32_t kControl = 0x2;
} // namespace libraryflags

enum class SystemKind { Win16 = 0, Win32 = 1, Mac = 2, Win64 = 3 };

struct TypeLibraryDesc {
    QString name;
    QString helpString;
    Guid libraryId;
    uint16_t majorVersion = 1, minorVersion = 0;
    uint32_t locale = 0;
    uint32_t flags = 0; // libraryflags
    SystemKind system = SystemKind::Win32;
    std::vector<ImportedLibraryDesc> imports;
    std::vector<TypeDesc> types; // in declaration order

    const TypeDesc* findType(const QString& name) const;
    const InterfaceDesc* findInterface(const QString& name) const;
    const InterfaceDesc* findInterface(const Guid& iid) const;
    const ClassDesc* findClass(const QString& name) const;
    const ClassDesc* findClass(const Guid& classId) const;
    const EnumDesc* findEnum(const QString& name) const;
    const RecordDesc* findRecord(const QString& name) const;
    // The enumeration member of that name in any enumeration of the library.
    std::optional<int32_t> constant(const QString& name) const;
};

// A readable, IDL-like listing of the whole library.
QString describe(const TypeLibraryDesc& library);

} // namespace automation
