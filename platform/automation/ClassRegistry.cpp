/*
 * Keeps the registry as one JSON object with three maps: "classes" and "typeLibs" keyed by GUID
 * text, and "progIds" mapping ProgID to class id. Each change reads the whole file through
 * readForChange, edits copies of the maps and writes it all back through writeDocument, so calls
 * share no state but the file. The read methods use readDocument and see a malformed file as
 * empty. createObject chains the lookups from ProgID or class id to entry, to library, to the
 * library's DllGetClassObject, to factory and then to object, raising errCantCreateObject at the
 * first step that fails.
 */
#include "platform/automation/ClassRegistry.h"
#include "platform/automation/LibraryLoader.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/automation/ServerLibrary.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <cmath>
#include <initializer_list>

namespace automation {

namespace {

// The error number readForChange raises for a malformed file, so a change stops before anything is
// written.
constexpr int32_t errPathFileAccess = 75;

// root stays empty both when the file is absent or blank and when malformed is set, so only the
// flag tells those cases apart.
struct Document {
    QJsonObject root;
    bool malformed = false;
};

// The numbers the registry keeps are unsigned 32-bit values; one that is no such value (a
// negative, a fraction, an exponent beyond the range) makes the file malformed rather than
// converting to whatever the cast gives.
bool numbersFit(const QJsonObject& entries, std::initializer_list<const char16_t*> names)
{
    // An entry that is not an object reads as empty, and a missing field is skipped, so only
    // fields present in the file are checked.
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        const QJsonObject entry = it.value().toObject();
        for (const char16_t* name : names) {
            const QJsonValue value = entry[name];
            if (value.isUndefined())
                continue;
            // The -1 default fails the range test for a value that is not a number. Example:
            // 4294967296 is out of range, and 3.5 differs from its trunc, so either one makes the
            // file malformed.
            const double number = value.toDouble(-1.0);
            if (!value.isDouble() || !(number >= 0.0 && number <= 4294967295.0) || number != std::trunc(number))
                return false;
        }
    }
    return true;
}

Document readDocument(const QString& path)
{
    Document doc;
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return doc;
    const QByteArray bytes = file.readAll();
    if (bytes.trimmed().isEmpty())
        return doc;
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
    // A root that is not an object, or a number the uint32_t casts in classFromJson and
    // findTypeLibrary could not represent, marks the file malformed and leaves root empty.
    if (error.error != QJsonParseError::NoError || !json.isObject())
        doc.malformed = true;
    else if (!numbersFit(json.object()[u"classes"].toObject(), {u"miscStatus"}) ||
             !numbersFit(json.object()[u"typeLibs"].toObject(), {u"locale", u"flags"}))
        doc.malformed = true;
    else
        doc.root = json.object();
    return doc;
}

// For a change: a malformed file is never overwritten, so nothing registered in it is lost.
QJsonObject readForChange(const QString& path)
{
    Document doc = readDocument(path);
    // cannotCreate is noreturn while only calling raiseError, so raising here keeps every writer
    // from reaching writeDocument.
    if (doc.malformed)
        runtime::raiseError(errPathFileAccess,
                   QStringLiteral("The class registry \"%1\" is malformed; it was left unchanged").arg(path));
    return doc.root;
}

void writeDocument(const QString& path, const QJsonObject& root)
{
    // Creating the parent directories first lets the first registration succeed in a fresh
    // configuration directory. QSaveFile leaves the old file in place when any step fails before
    // commit.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path); // writes a temporary file and renames it over the old one on commit
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(root).toJson()) < 0 || !file.commit())
        runtime::raiseError(runtime::errPathNotFound, QStringLiteral("The class registry \"%1\" cannot be written: %2").arg(path, file.errorString()));
}

// GUID keys are always written in toString's upper-case braced form, so one id typed in any case,
// with or without braces, maps to one key.
QString key(const Guid& g) { return g.toString(); }

QJsonObject toJson(const ClassEntry& e)
{
    QJsonObject o;
    o[u"name"] = e.name;
    o[u"progId"] = e.progId;
    o[u"library"] = e.libraryPath;
    o[u"threadingModel"] = e.threadingModel;
    o[u"miscStatus"] = double(e.miscStatus);
    // Stored as "library,id", for example "/opt/lib/grid.so,101", or as an empty string when the
    // id is 0.
    o[u"toolboxBitmap"] = e.toolboxBitmapId ? QStringLiteral("%1,%2").arg(e.libraryPath).arg(e.toolboxBitmapId) : QString();
    o[u"control"] = e.control;
    o[u"propertyPages"] = QJsonArray::fromStringList(e.propertyPages);
    // A null type library id is stored as an empty string, which Guid::parse rejects, so
    // classFromJson reads it back as Guid{}.
    o[u"typeLib"] = e.typeLibraryId.isNull() ? QString() : key(e.typeLibraryId);
    o[u"version"] = e.version;
    return o;
}

ClassEntry classFromJson(const Guid& classId, const QJsonObject& o)
{
    ClassEntry e;
    e.classId = classId;
    e.name = o[u"name"].toString();
    e.progId = o[u"progId"].toString();
    e.libraryPath = o[u"library"].toString();
    e.threadingModel = o[u"threadingModel"].toString();
    // A missing field reads as 0. A present one passed numbersFit before the file was accepted.
    e.miscStatus = uint32_t(o[u"miscStatus"].toDouble());
    const QString bitmap = o[u"toolboxBitmap"].toString();
    // Takes the text after the last comma, so a path containing commas still yields the id:
    // "/a,b/lib.so,101" gives 101. Text that is not an integer gives 0.
    e.toolboxBitmapId = bitmap.isEmpty() ? 0 : bitmap.section(u',', -1).toInt();
    e.control = o[u"control"].toBool();
    for (const QJsonValue& page : o[u"propertyPages"].toArray())
        e.propertyPages.append(page.toString());
    e.typeLibraryId = Guid::parse(o[u"typeLib"].toString()).value_or(Guid{});
    e.version = o[u"version"].toString();
    return e;
}

// Removes the ProgID entries that name classId (or that are spelled like progId).
void dropProgIds(QJsonObject& progIds, const Guid& classId, const QString& progId)
{
    // Matching on both the value and the key removes the class's old ProgID and any differently
    // cased spelling of the new one. After registerClass, the class therefore has exactly the one
    // ProgID entry it adds.
    for (auto it = progIds.begin(); it != progIds.end();) {
        if (it.value().toString() == key(classId) || (!progId.isEmpty() && it.key().compare(progId, Qt::CaseInsensitive) == 0))
            it = progIds.erase(it);
        else
            ++it;
    }
}

[[noreturn]] void cannotCreate(const QString& reason)
{
    runtime::raiseError(runtime::errCantCreateObject, QStringLiteral("ActiveX component can't create object: %1").arg(reason));
}

// Prints the code as eight upper-case hex digits of its unsigned value, with a lower-case prefix:
// kFail becomes "0x80004005".
QString hresultText(HResult hr) { return QStringLiteral("0x") + QStringLiteral("%1").arg(uint32_t(hr), 8, 16, QLatin1Char('0')).toUpper(); }

} // namespace

QString ClassRegistry::defaultPath()
{
    // An empty variable counts as unset, both here and for XDG_CONFIG_HOME.
    const QByteArray overridden = qgetenv("HALVERNGRID_REGISTRY");
    if (!overridden.isEmpty())
        return QString::fromLocal8Bit(overridden);
    QString base = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/halverngrid/registry.json");
}

ClassRegistry::ClassRegistry(QString path) : path_(std::move(path)) {}

void ClassRegistry::registerClass(const ClassEntry& entry)
{
    // The file is read afresh on each call, so changes made by another ClassRegistry or process
    // since the last call are kept.
    QJsonObject root = readForChange(path_);
    QJsonObject classes = root[u"classes"].toObject();
    QJsonObject progIds = root[u"progIds"].toObject();
    // A ProgID names one class: a class registered earlier under the same ProgID loses it.
    for (auto it = progIds.begin(); it != progIds.end(); ++it)
        if (it.key().compare(entry.progId, Qt::CaseInsensitive) == 0 && it.value().toString() != key(entry.classId)) {
            // Blanks the ProgID field of the class that held this ProgID under another class id.
            QJsonObject old = classes[it.value().toString()].toObject();
            old[u"progId"] = QString();
            if (!old.isEmpty())
                classes[it.value().toString()] = old;
        }
    // Example: with progIds {"Grid.Ctl": A} and a new entry for B named "grid.ctl", the loop
    // blanks A's progId. This call then drops "Grid.Ctl" and any ProgID pointing at B, and
    // "grid.ctl" -> B is added in the entry's own spelling.
    dropProgIds(progIds, entry.classId, entry.progId);
    classes[key(entry.classId)] = toJson(entry);
    if (!entry.progId.isEmpty())
        progIds[entry.progId] = key(entry.classId);
    root[u"classes"] = classes;
    root[u"progIds"] = progIds;
    writeDocument(path_, root);
}

bool ClassRegistry::unregisterClass(const Guid& classId)
{
    QJsonObject root = readForChange(path_);
    QJsonObject classes = root[u"classes"].toObject();
    QJsonObject progIds = root[u"progIds"].toObject();
    const bool had = classes.contains(key(classId));
    classes.remove(key(classId));
    dropProgIds(progIds, classId, {});
    // For a class that was not registered, nothing is written and the file stays as it was.
    if (!had)
        return false;
    root[u"classes"] = classes;
    root[u"progIds"] = progIds;
    writeDocument(path_, root);
    return true;
}

void ClassRegistry::registerTypeLibrary(const TypeLibraryEntry& entry)
{
    QJsonObject root = readForChange(path_);
    QJsonObject libs = root[u"typeLibs"].toObject();
    QJsonObject o;
    o[u"name"] = entry.name;
    o[u"version"] = entry.version;
    o[u"locale"] = double(entry.locale);
    o[u"flags"] = double(entry.flags);
    o[u"path"] = entry.path;
    libs[key(entry.libraryId)] = o;
    root[u"typeLibs"] = libs;
    writeDocument(path_, root);
}

bool ClassRegistry::unregisterTypeLibrary(const Guid& libraryId)
{
    QJsonObject root = readForChange(path_);
    QJsonObject libs = root[u"typeLibs"].toObject();
    if (!libs.contains(key(libraryId)))
        return false;
    libs.remove(key(libraryId));
    root[u"typeLibs"] = libs;
    writeDocument(path_, root);
    return true;
}

std::optional<Guid> ClassRegistry::classIdOf(const QString& progId) const
{
    // A malformed file answers nothing here rather than raising. The scan is linear because
    // matching ignores case while JSON keys do not. A stored value that is not a GUID yields
    // nullopt.
    const QJsonObject progIds = readDocument(path_).root[u"progIds"].toObject();
    for (auto it = progIds.begin(); it != progIds.end(); ++it)
        if (it.key().compare(progId, Qt::CaseInsensitive) == 0)
            return Guid::parse(it.value().toString());
    return std::nullopt;
}

std::optional<ClassEntry> ClassRegistry::findClass(const Guid& classId) const
{
    const QJsonObject classes = readDocument(path_).root[u"classes"].toObject();
    const auto it = classes.find(key(classId));
    if (it == classes.end())
        return std::nullopt;
    return classFromJson(classId, it.value().toObject());
}

std::optional<TypeLibraryEntry> ClassRegistry::findTypeLibrary(const Guid& libraryId) const
{
    const QJsonObject libs = readDocument(path_).root[u"typeLibs"].toObject();
    const auto it = libs.find(key(libraryId));
    if (it == libs.end())
        return std::nullopt;
    const QJsonObject o = it.value().toObject();
    TypeLibraryEntry e;
    e.libraryId = libraryId;
    e.name = o[u"name"].toString();
    e.version = o[u"version"].toString();
    // Both casts take values numbersFit accepted, or 0 for a missing field.
    e.locale = uint32_t(o[u"locale"].toDouble());
    e.flags = uint32_t(o[u"flags"].toDouble());
    e.path = o[u"path"].toString();
    return e;
}

std::vector<ClassEntry> ClassRegistry::classes() const
{
    std::vector<ClassEntry> out;
    const QJsonObject classes = readDocument(path_).root[u"classes"].toObject();
    // Keys that do not parse as a GUID are skipped instead of failing the listing.
    for (auto it = classes.begin(); it != classes.end(); ++it)
        if (auto g = Guid::parse(it.key()))
            out.push_back(classFromJson(*g, it.value().toObject()));
    return out;
}

ComPtr<Unknown> createObject(const QString& progIdOrClassId)
{
    ClassRegistry registry;
    // Checked here because the lookups below read a malformed file as empty and would otherwise
    // report an unregistered ProgID or class.
    if (readDocument(registry.path()).malformed)
        cannotCreate(QStringLiteral("the class registry \"%1\" is malformed").arg(registry.path()));
    // Text that parses as a GUID is always taken as a class id and is never looked up as a ProgID.
    std::optional<Guid> classId = Guid::parse(progIdOrClassId);
    if (!classId) {
        classId = registry.classIdOf(progIdOrClassId);
        if (!classId)
            cannotCreate(QStringLiteral("the ProgID \"%1\" is not registered").arg(progIdOrClassId));
    }
    const std::optional<ClassEntry> entry = registry.findClass(*classId);
    if (!entry)
        cannotCreate(QStringLiteral("the class %1 is not registered").arg(classId->toString()));
    if (entry->libraryPath.isEmpty())
        cannotCreate(QStringLiteral("the class %1 names no library").arg(classId->toString()));

    QString error;
    void* library = detail::openLibrary(entry->libraryPath, error);
    if (!library)
        cannotCreate(error);
    auto getClassObject = reinterpret_cast<DllGetClassObjectFn>(detail::findSymbol(library, "DllGetClassObject"));
    if (!getClassObject)
        cannotCreate(QStringLiteral("the library \"%1\" has no entry point DllGetClassObject").arg(entry->libraryPath));

    void* rawFactory = nullptr;
    // On success the out parameter carries a reference the caller owns, which adopt takes over
    // without another addRef.
    HResult hr = getClassObject(*classId, ClassFactory::kIid, &rawFactory);
    if (failed(hr) || !rawFactory)
        cannotCreate(QStringLiteral("the library \"%1\" offers no class object for %2 (%3)")
                         .arg(entry->libraryPath, classId->toString(), hresultText(hr)));
    auto factory = ComPtr<ClassFactory>::adopt(static_cast<ClassFactory*>(rawFactory));
    void* rawObject = nullptr;
    hr = factory->createInstance(nullptr, Unknown::kIid, &rawObject);
    if (failed(hr) || !rawObject)
        cannotCreate(QStringLiteral("the class object of %1 did not create an instance (%2)")
                         .arg(classId->toString(), hresultText(hr)));
    return ComPtr<Unknown>::adopt(static_cast<Unknown*>(rawObject));
}

ComPtr<Dispatch> createDispatch(const QString& progIdOrClassId)
{
    ComPtr<Unknown> object = createObject(progIdOrClassId);
    // query gives an empty pointer when the object refuses the interface. object still releases
    // its Unknown reference when it goes out of scope.
    ComPtr<Dispatch> dispatch = object.query<Dispatch>();
    if (!dispatch)
        runtime::raiseError(runtime::errCantCreateObject,
                   QStringLiteral("ActiveX component can't create object: %1 offers no dispatch interface").arg(progIdOrClassId));
    return dispatch;
}

} // namespace automation
