/*
 * Each function throws a runtime error with one fixed error number and message and the caller's
 * source. The source is empty by default for the first two functions. None of them returns.
 */
#include "platform/ado/AdoErrors.h"
#include "platform/ado/AdoConstants.h"
#include "platform/runtime/RuntimeError.h"

namespace ado {

void raiseNoCurrentRecord(const QString& source)
{
    runtime::raiseError(err::kNoCurrentRecord,
                        QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                       "Requested operation requires a current record."),
                        source);
}

void raiseItemNotFound(const QString& source)
{
    runtime::raiseError(err::kItemNotFound,
                        QStringLiteral("Item cannot be found in the collection corresponding to the requested name "
                                       "or ordinal."),
                        source);
}

void raiseObjectClosed(const QString& source)
{
    runtime::raiseError(err::kObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."), source);
}

void raiseObjectOpen(const QString& source)
{
    runtime::raiseError(err::kObjectOpen, QStringLiteral("Operation is not allowed when the object is open."), source);
}

} // namespace ado
