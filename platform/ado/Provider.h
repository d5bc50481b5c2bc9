#pragma once
// The provider interface behind Connection and Recordset, and the registry that maps a
// connection string's Provider name to a provider. A provider failure is a ProviderError.
#include "platform/ado/ConnectionString.h"
#include "platform/ado/ErrorRecord.h"
#include "platform/automation/Variant.h"
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>

namespace ado {

// A value of the current row as the store holds it, before any conversion to a Variant: for
// readers that turn many values into text. Kind None: the provider offers no stored form
// here, read value(). Text is UTF-8 and lasts until the cursor moves.
struct StoredValue {
    enum class Kind { None, Null, Integer, Real, Text };
    Kind kind = Kind::None;
    int64_t integer = 0;
    double real = 0;
    QByteArrayView text;
};

// The rows of one command, read forward one row at a time. Values belong to the current row;
// reading one may move the store to that row, so reads are not const.
class ProviderCursor {
public:
    virtual ~ProviderCursor() = default;
    virtual int fieldCount() const = 0;
    virtual QString fieldName(int index) const = 0;
    // The DataType code that holds for every row, or 0 (adEmpty) when fieldType follows the
    // current value, so that a reader can keep it.
    virtual int32_t declaredFieldType(int /*index*/) const { return 0; }
    virtual int32_t fieldType(int index) = 0;                // DataType code
    // Of the current row; Null for SQL NULL and, with Kind None, where there is no current row.
    virtual const automation::Variant& value(int index) = 0;
    virtual StoredValue storedValue(int /*index*/) { return {}; }
    virtual bool atEnd() const = 0;                          // no current row
    virtual void moveFirst() = 0;                            // run the command again from its start
    virtual bool moveNext() = 0; // false, moving nothing, where there is no current row
    // While the result lives, every run of the command (and of the session's other commands)
    // reads one state of the store, so that walks made one after another agree. Empty where
    // the store needs nothing for that.
    virtual std::shared_ptr<void> holdRead() { return {}; }
};

// One open connection to a data store.
class ProviderSession {
public:
    virtual ~ProviderSession() = default;
    virtual std::unique_ptr<ProviderCursor> execute(const QString& commandText) = 0;
};

struct OpenRequest {
    ConnectionString properties; // the whole parsed connection string
    int32_t mode = 0;            // ConnectMode
    int32_t timeoutSeconds = 15; // 0: fail at once when the store is busy
    QString userId;
    QString password;
};

class Provider {
public:
    virtual ~Provider() = default;
    virtual std::unique_ptr<ProviderSession> open(const OpenRequest& request) = 0;
};

// Process-wide registry of providers by name (without regard to case). The SQLite-backed
// "Microsoft.Jet.OLEDB.4.0" provider is registered from the start.
class ProviderRegistry {
public:
    using Factory = std::function<std::shared_ptr<Provider>()>;
    static ProviderRegistry& instance();

    void add(const QString& name, Factory factory); // replaces a provider of the same name
    void remove(const QString& name);
    std::shared_ptr<Provider> find(const QString& name) const; // empty when not registered

private:
    ProviderRegistry();
    std::vector<std::pair<QString, Factory>> factories_;
};

} // namespace ado
