/*
 * Implements lookups over a type library description and prints it as an IDL-like listing. Each
 * lookup is a linear scan in declaration order that returns the first match and compares names
 * without regard to case, so a duplicated name resolves to its earliest declaration. describe
 * writes the library header and imports, then each type by its variant alternative, spelling
 * types, parameters and numbers with typeText, paramText and hex.
 */
#include "platform/automation/TypeLibrary.h"
#include <QStringList>

namespace automation {

namespace {

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Only types of alternative T are considered, so an enumeration and an interface with the same
// name do not hide each other.
template <class T>
const T* findNamed(const std::vector<TypeDesc>& types, const QString& name)
{
    for (const auto& t : types)
        if (const T* d = std::get_if<T>(&t); d && sameName(d->name, name))
            return d;
    return nullptr;
}

QString kindText(InvokeKind kind)
{
    switch (kind) {
    case InvokeKind::Method: return QStringLiteral("method");
    case InvokeKind::PropertyGet: return QStringLiteral("propget");
    case InvokeKind::PropertyPut: return QStringLiteral("propput");
    case InvokeKind::PropertyPutRef: return QStringLiteral("propputref");
    }
    return QStringLiteral("?");
}

QString versionText(uint16_t major, uint16_t minor) { return QStringLiteral("%1.%2").arg(major).arg(minor); }
// Eight zero-padded upper-case hex digits follow a lower-case prefix: 26 gives "0x0000001A", and a
// negative id or enum value cast to uint32_t, such as -1, gives "0xFFFFFFFF".
QString hex(uint32_t v) { return QStringLiteral("0x") + QStringLiteral("%1").arg(v, 8, 16, QLatin1Char('0')).toUpper(); }

} // namespace

QString typeText(const TypeRef& t)
{
    switch (t.type) {
    case ValueType::None: return QStringLiteral("void");
    case ValueType::Integer: return QStringLiteral("Integer");
    case ValueType::Long: return QStringLiteral("Long");
    case ValueType::Single: return QStringLiteral("Single");
    case ValueType::Double: return QStringLiteral("Double");
    case ValueType::Currency: return QStringLiteral("Currency");
    case ValueType::Date: return QStringLiteral("Date");
    case ValueType::String: return QStringLiteral("String");
    case ValueType::Boolean: return QStringLiteral("Boolean");
    case ValueType::Variant: return QStringLiteral("Variant");
    // An object of unknown interface is spelled Object; otherwise the interface name is used as
    // given, such as "stdole.IFontDisp".
    case ValueType::Object: return t.userType.isEmpty() ? QStringLiteral("Object") : t.userType;
    case ValueType::UserDefined: return t.userType;
    }
    return QString();
}

int MemberDesc::requiredParams() const
{
    // Counts every parameter without the optional flag, wherever it stands; a parameter that has a
    // default value but no optional flag still counts.
    int n = 0;
    for (const auto& p : params)
        if (!p.optional)
            ++n;
    return n;
}

// Matching the kind as well as the id lets a property's read entry and write entry be told apart
// even when they share an id.
const MemberDesc* InterfaceDesc::find(DispId id, InvokeKind kind) const
{
    for (const auto& m : members)
        if (m.id == id && m.kind == kind)
            return &m;
    return nullptr;
}

const MemberDesc* InterfaceDesc::find(const QString& name, InvokeKind kind) const
{
    for (const auto& m : members)
        if (m.kind == kind && sameName(m.name, name))
            return &m;
    return nullptr;
}

// Ignores the kind, so for a property with a read and a write entry this returns whichever was
// declared first.
const MemberDesc* InterfaceDesc::findAny(const QString& name) const
{
    for (const auto& m : members)
        if (sameName(m.name, name))
            return &m;
    return nullptr;
}

const MemberDesc* InterfaceDesc::findAny(DispId id) const
{
    for (const auto& m : members)
        if (m.id == id)
            return &m;
    return nullptr;
}

// Only the first member of a duplicated name is found; namesOf below returns every member that
// shares a value.
std::optional<int32_t> EnumDesc::valueOf(const QString& memberName) const
{
    for (const auto& m : members)
        if (sameName(m.name, memberName))
            return m.value;
    return std::nullopt;
}

std::vector<QString> EnumDesc::namesOf(int32_t value) const
{
    std::vector<QString> names;
    for (const auto& m : members)
        if (m.value == value)
            names.push_back(m.name);
    return names;
}

const FieldDesc* RecordDesc::field(const QString& fieldName) const
{
    for (const auto& f : fields)
        if (sameName(f.name, fieldName))
            return &f;
    return nullptr;
}

// This is the first interface marked default and not source, or an empty name if none is marked.
// defaultSource is its counterpart for the event interface.
QString ClassDesc::defaultInterface() const
{
    for (const auto& i : interfaces)
        if (i.isDefault && !i.isSource)
            return i.name;
    return QString();
}

QString ClassDesc::defaultSource() const
{
    for (const auto& i : interfaces)
        if (i.isDefault && i.isSource)
            return i.name;
    return QString();
}

TypeKind kindOf(const TypeDesc& type)
{
    // Relies on TypeDesc's alternative order (interface, class, enum, record) matching TypeKind,
    // and reports any index past 2 as a record; reordering either type breaks this mapping.
    switch (type.index()) {
    case 0: return TypeKind::Interface;
    case 1: return TypeKind::Class;
    case 2: return TypeKind::Enum;
    default: return TypeKind::Record;
    }
}

const QString& nameOf(const TypeDesc& type)
{
    // Every alternative has a name field, so one generic lambda serves. The returned reference
    // points into the variant and stays valid only while that TypeDesc is alive and unchanged.
    return std::visit([](const auto& d) -> const QString& { return d.name; }, type);
}

const Guid& idOf(const TypeDesc& type)
{
    // Each kind keeps its identifying Guid in a differently named field, so one overload per
    // alternative is needed.
    struct {
        const Guid& operator()(const InterfaceDesc& d) const { return d.iid; }
        const Guid& operator()(const ClassDesc& d) const { return d.classId; }
        const Guid& operator()(const EnumDesc& d) const { return d.typeId; }
        const Guid& operator()(const RecordDesc& d) const { return d.typeId; }
    } visitor;
    return std::visit(visitor, type);
}

const TypeDesc* TypeLibraryDesc::findType(const QString& typeName) const
{
    for (const auto& t : types)
        if (sameName(nameOf(t), typeName))
            return &t;
    return nullptr;
}

const InterfaceDesc* TypeLibraryDesc::findInterface(const QString& n) const { return findNamed<InterfaceDesc>(types, n); }
const ClassDesc* TypeLibraryDesc::findClass(const QString& n) const { return findNamed<ClassDesc>(types, n); }
const EnumDesc* TypeLibraryDesc::findEnum(const QString& n) const { return findNamed<EnumDesc>(types, n); }
const RecordDesc* TypeLibraryDesc::findRecord(const QString& n) const { return findNamed<RecordDesc>(types, n); }

const InterfaceDesc* TypeLibraryDesc::findInterface(const Guid& iid) const
{
    for (const auto& t : types)
        if (const auto* d = std::get_if<InterfaceDesc>(&t); d && d->iid == iid)
            return d;
    return nullptr;
}

const ClassDesc* TypeLibraryDesc::findClass(const Guid& classId) const
{
    for (const auto& t : types)
        if (const auto* d = std::get_if<ClassDesc>(&t); d && d->classId == classId)
            return d;
    return nullptr;
}

// Enumerations are searched in declaration order, so when two define a member of the same name the
// earlier enumeration's value wins.
std::optional<int32_t> TypeLibraryDesc::constant(const QString& memberName) const
{
    for (const auto& t : types)
        if (const auto* e = std::get_if<EnumDesc>(&t))
            if (auto v = e->valueOf(memberName))
                return v;
    return std::nullopt;
}

namespace {

// An optional Long parameter x passed by value with no default reads "[optional] ByVal x As Long";
// with neither attribute the bracketed part and its space are left out.
QString paramText(const ParamDesc& p)
{
    QStringList attrs;
    if (p.optional)
        attrs << QStringLiteral("optional");
    if (p.defaultValue)
        attrs << QStringLiteral("defaultvalue(%1)").arg(p.defaultValue->toString());
    QString text = attrs.isEmpty() ? QString() : QStringLiteral("[%1] ").arg(attrs.join(u", "));
    return text + (p.byRef ? QStringLiteral("ByRef ") : QStringLiteral("ByVal ")) + p.name + QStringLiteral(" As ") + typeText(p.type);
}

void describeInterface(QStringList& out, const InterfaceDesc& d)
{
    out << QStringLiteral("%1 %2 %3 version %4 flags %5 {")
               .arg(d.pureDispatch ? QStringLiteral("dispinterface") : QStringLiteral("interface"), d.name,
                    d.iid.toString(), versionText(d.majorVersion, d.minorVersion), hex(d.flags));
    for (const auto& m : d.members) {
        QStringList params;
        for (const auto& p : m.params)
            params << paramText(p);
        QString line = QStringLiteral("    [id(%1), %2] %3(%4)").arg(hex(uint32_t(m.id)), kindText(m.kind), m.name, params.join(u", "));
        // A member without a result, such as a property write, ends at the closing parenthesis; a
        // read of a String property ends with " As String".
        if (m.result.type != ValueType::None)
            line += QStringLiteral(" As ") + typeText(m.result);
        out << line;
    }
    out << QStringLiteral("}");
}

} // namespace

QString describe(const TypeLibraryDesc& lib)
{
    QStringList out;
    // The six-string arg call fills %1 to %6. The second arg call fills the lowest remaining
    // placeholder, %7, with the system kind as a number: 1 for Win32.
    out << QStringLiteral("library %1 \"%2\" %3 version %4 lcid %5 flags %6 system %7")
               .arg(lib.name, lib.helpString, lib.libraryId.toString(), versionText(lib.majorVersion, lib.minorVersion),
                    hex(lib.locale), hex(lib.flags))
               .arg(int(lib.system));
    for (const auto& i : lib.imports)
        out << QStringLiteral("importlib %1 \"%2\" %3 version %4")
                   .arg(i.name, i.file, i.libraryId.toString(), versionText(i.majorVersion, i.minorVersion));
    for (const auto& t : lib.types) {
        if (const auto* d = std::get_if<InterfaceDesc>(&t)) {
            describeInterface(out, *d);
        } else if (const auto* c = std::get_if<ClassDesc>(&t)) {
            out << QStringLiteral("coclass %1 %2 version %3 flags %4 progid \"%5\" {")
                       .arg(c->name, c->classId.toString(), versionText(c->majorVersion, c->minorVersion), hex(c->flags), c->progId);
            for (const auto& i : c->interfaces)
                out << QStringLiteral("    %1%2interface %3")
                           .arg(i.isDefault ? QStringLiteral("[default] ") : QString(),
                                i.isSource ? QStringLiteral("[source] ") : QString(), i.name);
            for (const auto& page : c->propertyPages)
                out << QStringLiteral("    propertypage \"%1\"").arg(page);
            out << QStringLiteral("}");
        } else if (const auto* e = std::get_if<EnumDesc>(&t)) {
            out << QStringLiteral("enum %1 %2 {").arg(e->name, e->typeId.toString());
            for (const auto& m : e->members)
                out << QStringLiteral("    %1 = %2").arg(m.name, hex(uint32_t(m.value)));
            out << QStringLiteral("}");
        } else if (const auto* r = std::get_if<RecordDesc>(&t)) {
            out << QStringLiteral("record %1 %2 size %3 {").arg(r->name, r->typeId.toString()).arg(r->size);
            for (const auto& f : r->fields)
                out << QStringLiteral("    %1 As %2 at %3").arg(f.name, typeText(f.type)).arg(f.offset);
            out << QStringLiteral("}");
        }
    }
    // A newline is appended after the join, so the listing ends in one even for a library with no
    // imports or types.
    return out.join(u'\n') + u'\n';
}

} // namespace automation
