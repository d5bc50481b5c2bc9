/*
 * Manages a connection to a data store. It keeps a connection string, a mode and a timeout, and it
 * opens a session through the provider named by the string's Provider key. Each executed command
 * returns a cursor handle shared with the caller. The connection keeps only weak references to
 * those handles, so closing it ends every cursor still alive. Every failure goes through fail,
 * which refills the Errors collection and throws the first record. ConnectionString and Mode can
 * change only while the connection is closed, and execute needs an open session.
 */
#include "platform/ado/Connection.h"
#include "platform/ado/AdoErrors.h"
#include "platform/ado/ConnectionString.h"
#include "platform/ado/CursorHandle.h"

using automation::Args;
using automation::ComPtr;
using automation::DispId;
using automation::DispatchTable;
using automation::Variant;

namespace ado {

const automation::Guid Connection::kIid = automation::Guid::fromString("{AC8E6F9A-61F6-4FCC-960A-DBD6939AF1C7}");

namespace {
// These consecutive dispatch ids, 1 to 7, are the ones the dispatch table registers.
enum Member : DispId { kConnectionString = 1, kMode, kConnectionTimeout, kOpen, kState, kClose, kErrors };
const QString kSource = QStringLiteral("ADODB.Connection");

ErrorRecord adoError(int32_t number, const QString& description)
{
    ErrorRecord record;
    record.number = number;
    record.description = description;
    record.source = kSource;
    return record;
}

[[noreturn]] void raiseRecord(const ErrorRecord& record)
{
    throw runtime::RuntimeError(record.number, record.description, record.source, record.helpFile,
                                   record.helpContext);
}
} // namespace

Connection::Connection() : errors_(Errors::create()) {}

// Closes only an open connection, because close raises on one that is already closed.
Connection::~Connection()
{
    if (session_)
        close();
}

ComPtr<Connection> Connection::create() { return ComPtr<Connection>::adopt(new Connection()); }

static void requireClosed(bool open)
{
    if (open)
        raiseObjectOpen(QStringLiteral("ADODB.Connection"));
}

void Connection::setConnectionString(const QString& text)
{
    requireClosed(session_ != nullptr);
    connectionString_ = text;
}

void Connection::setMode(int32_t mode)
{
    requireClosed(session_ != nullptr);
    if (mode < adModeUnknown || mode > 0x3F) // the share-deny bits may accompany the access bits
        runtime::raiseError(err::kBadArguments,
                               QStringLiteral("Arguments are of the wrong type, are out of acceptable range, or are "
                                              "in conflict with one another."),
                               kSource);
    mode_ = mode;
}

void Connection::setConnectionTimeout(int32_t seconds)
{
    if (seconds < 0)
        runtime::raiseError(err::kBadArguments,
                               QStringLiteral("Arguments are of the wrong type, are out of acceptable range, or are "
                                              "in conflict with one another."),
                               kSource);
    timeout_ = seconds;
}

// Replaces the Errors collection with the given records, then throws the first of them. An empty
// list throws a generic kProviderFailure record instead. This function never returns.
void Connection::fail(const std::vector<ErrorRecord>& records)
{
    errors_->clear();
    for (const ErrorRecord& record : records)
        errors_->append(record);
    raiseRecord(records.empty() ? adoError(err::kProviderFailure, QStringLiteral("Unspecified error")) : records.front());
}

// A second Open on an open connection fails with kObjectOpen. A non-empty argument replaces the
// stored connection string before parsing, and an empty one reuses the stored string.
void Connection::open(const QString& connectionString, const QString& userId, const QString& password, int32_t)
{
    errors_->clear();
    if (session_)
        fail({adoError(err::kObjectOpen, QStringLiteral("Operation is not allowed when the object is open."))});
    if (!connectionString.isEmpty())
        connectionString_ = connectionString;

    OpenRequest request;
    try {
        // A parse error is rethrown through fail, with this connection's source and the parse
        // error's number and description.
        request.properties = ConnectionString::parse(connectionString_);
    } catch (const runtime::RuntimeError& e) {
        fail({adoError(e.number(), e.description())});
    }
    const std::shared_ptr<Provider> provider = ProviderRegistry::instance().find(request.properties.valueOr(QStringLiteral("Provider")));
    if (!provider)
        fail({adoError(err::kProviderNotFound,
                       QStringLiteral("Provider cannot be found. It may not be properly installed."))});
    request.mode = mode_;
    request.timeoutSeconds = timeout_;
    // A non-empty argument wins over the string. For example, with userId "" and "User ID=sa" in
    // the string, the request carries "sa".
    request.userId = userId.isEmpty() ? request.properties.valueOr(QStringLiteral("User ID")) : userId;
    request.password = password.isEmpty() ? request.properties.valueOr(QStringLiteral("Password")) : password;
    try {
        session_ = provider->open(request);
    } catch (const ProviderError& e) {
        fail(e.records());
    }
    // provider_ is set only after the provider's open has returned a session.
    provider_ = provider;
}

void Connection::close()
{
    if (!session_)
        raiseObjectClosed(kSource);
    // Recordsets on this connection close with it: their statements end before the store does.
    for (const std::weak_ptr<CursorHandle>& weak : cursors_)
        if (const std::shared_ptr<CursorHandle> handle = weak.lock())
            handle->cursor.reset();
    // Resets the cursor inside every handle still held by a caller, then forgets all of them, so
    // those handles now hold no cursor.
    cursors_.clear();
    session_.reset();
    provider_.reset();
}

// A closed connection fails with kConnectionUnusable. The handle's connection pointer is set only
// after the session has executed the command.
std::shared_ptr<CursorHandle> Connection::execute(const QString& commandText)
{
    errors_->clear();
    if (!session_)
        fail({adoError(err::kConnectionUnusable,
                       QStringLiteral("The connection cannot be used to perform this operation. It is either closed "
                                      "or invalid in this context."))});
    auto handle = std::make_shared<CursorHandle>();
    try {
        handle->cursor = session_->execute(commandText);
        handle->connection = this;
    } catch (const ProviderError& e) {
        fail(e.records());
    }
    // Expired entries are pruned on each call, so cursors_ holds only handles some caller still
    // owns, plus the new one.
    std::erase_if(cursors_, [](const std::weak_ptr<CursorHandle>& weak) { return weak.expired(); });
    cursors_.push_back(handle);
    return handle;
}

const DispatchTable<Connection>& Connection::dispatchTable()
{
    // Built on the first call and reused afterwards.
    static const DispatchTable<Connection> table = [] {
        DispatchTable<Connection> t;
        readWrite(
            t, "ConnectionString", kConnectionString,
            [](Connection& c, Args&, Variant& r) { r = Variant(c.connectionString()); },
            [](Connection& c, const Variant& v) { c.setConnectionString(v.toString()); });
        readWrite(
            t, "Mode", kMode, [](Connection& c, Args&, Variant& r) { r = Variant(c.mode()); },
            [](Connection& c, const Variant& v) { c.setMode(v.toLong()); });
        readWrite(
            t, "ConnectionTimeout", kConnectionTimeout,
            [](Connection& c, Args&, Variant& r) { r = Variant(c.connectionTimeout()); },
            [](Connection& c, const Variant& v) { c.setConnectionTimeout(v.toLong()); });
        // All four parameters are optional. An omitted text argument becomes an empty string,
        // which open treats as "use the stored or parsed value", and omitted options become
        // adCmdUnspecified.
        method(t, "Open", kOpen, 4, [](Connection& c, Args& args, Variant&) {
            auto text = [&](size_t i) { return args[i].target().isEmpty() ? QString() : args[i].target().toString(); };
            const Variant& options = args[3].target();
            c.open(text(0), text(1), text(2), options.isEmpty() ? adCmdUnspecified : options.toLong());
        });
        stateAndClose(t, kState, kClose);
        // Hands out the Errors collection that fail fills, so a caller can read it after a failed
        // Open or execute.
        readOnly(t, "Errors", kErrors, 0, [](Connection& c, Args&, Variant& r) {
            r = Variant(static_cast<automation::Dispatch*>(c.errorsObject().get()));
        });
        return t;
    }();
    return table;
}

} // namespace ado
