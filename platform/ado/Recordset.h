#pragma once
// Recordset: the rows of one command on an open connection, read through a cursor that
// steps the provider's statement, so only the current row is held in memory.
// Members CursorLocation, CursorType, LockType, Open, EOF, MoveFirst, MoveNext, Fields,
// State, Close.
#include "platform/ado/AdoConstants.h"
#include "platform/ado/Connection.h"
#include "platform/ado/AdoObject.h"
#include "platform/ado/Field.h"
#include <memory>

namespace ado {

struct CursorHandle;

class Recordset : public AdoObject<Recordset> {
public:
    static const automation::Guid kIid; // {19A0FCEC-5258-48FD-B4AD-C4DE83663220}
    static automation::ComPtr<Recordset> create();

    // Writable while closed (kObjectOpen otherwise); the client-side location reads the same
    // way as the server-side one.
    int32_t cursorLocation() const { return cursorLocation_; }
    void setCursorLocation(int32_t location); // adUseServer or adUseClient, kBadArguments otherwise
    int32_t cursorType() const { return cursorType_; }
    int32_t lockType() const { return lockType_; }

    // Runs source as command text on the open connection. Failures are those of the
    // connection's execute (its Errors hold them). kObjectOpen when already open.
    void open(const QString& source, Connection* connection, int32_t cursorType = adOpenUnspecified,
              int32_t lockType = adLockUnspecified, int32_t options = adCmdUnspecified);

    // Navigation; kObjectClosed when closed. MoveNext at EOF raises kNoCurrentRecord;
    // MoveFirst on an empty result leaves EOF True.
    bool eof() const;
    void moveFirst();
    void moveNext();
    automation::ComPtr<Fields> fields() const; // kObjectClosed when closed
    // While the result lives, every MoveFirst runs the command on one state of the store, the
    // one its current run reads: walks made one after another give the same rows, whatever
    // other programs write meanwhile, until the result goes. Take it only for as long as the
    // walks take, as other programs' writes may wait for it. Fails as MoveFirst does.
    std::shared_ptr<void> holdRead();

    int32_t state() const;
    void close(); // kObjectClosed when already closed

    static const automation::DispatchTable<Recordset>& dispatchTable();

private:
    Recordset() = default;
    ~Recordset() override;
    ProviderCursor& openCursor() const; // kObjectClosed when closed

    int32_t cursorLocation_ = adUseServer;
    int32_t cursorType_ = adOpenForwardOnly;
    int32_t lockType_ = adLockReadOnly;
    std::shared_ptr<CursorHandle> cursor_;
    automation::ComPtr<Connection> connection_;
};

} // namespace ado
