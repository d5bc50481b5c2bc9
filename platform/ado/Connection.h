#pragma once
// Connection: opens a data store through the provider its connection string names.
// Members ConnectionString, Mode, ConnectionTimeout, Open, State, Close, Errors.
#include "platform/ado/AdoConstants.h"
#include "platform/ado/AdoObject.h"
#include "platform/ado/Error.h"
#include "platform/ado/Provider.h"
#include <memory>

namespace ado {

struct CursorHandle;

class Connection : public AdoObject<Connection> {
public:
    static const automation::Guid kIid; // {AC8E6F9A-61F6-4FCC-960A-DBD6939AF1C7}
    static automation::ComPtr<Connection> create();

    // Writable while closed only (kObjectOpen otherwise).
    const QString& connectionString() const { return connectionString_; }
    void setConnectionString(const QString& text);
    int32_t mode() const { return mode_; }
    void setMode(int32_t mode);                 // a ConnectMode
    int32_t connectionTimeout() const { return timeout_; }
    void setConnectionTimeout(int32_t seconds); // >= 0; 0 fails at once on a busy store

    // Opens with connectionString, or with the given one when it is not empty (it then
    // replaces the property). User and password override "User ID" and "Password" when not
    // empty. A failure fills errors() and throws RuntimeError with the first error's number,
    // description and source; the connection stays closed.
    void open(const QString& connectionString = {}, const QString& userId = {}, const QString& password = {},
              int32_t options = adCmdUnspecified);
    int32_t state() const { return session_ ? adStateOpen : adStateClosed; }
    // Closes the connection and every recordset still open on it; kObjectClosed when closed.
    void close();
    Errors& errors() const { return *errors_; }
    automation::ComPtr<Errors> errorsObject() const { return errors_; }

    // For Recordset: runs commandText on the open connection and keeps track of the cursor.
    // Failures fill errors() and throw as open() does.
    std::shared_ptr<CursorHandle> execute(const QString& commandText);
    // Fills errors() with the records and throws the first one as a RuntimeError.
    [[noreturn]] void fail(const std::vector<ErrorRecord>& records);

    static const automation::DispatchTable<Connection>& dispatchTable();

private:
    Connection();
    ~Connection() override;

    QString connectionString_;
    int32_t mode_ = adModeUnknown;
    int32_t timeout_ = 15;
    automation::ComPtr<Errors> errors_;
    std::unique_ptr<ProviderSession> session_;
    std::shared_ptr<Provider> provider_; // outlives session_
    std::vector<std::weak_ptr<CursorHandle>> cursors_;
};

} // namespace ado
