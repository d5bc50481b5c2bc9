/*
 * Builds the texts the demo's message boxes show for a failure. ADO errors become one "Error # n
 * description" line each, with CRLF endings, and plain run-time failures get a two-part text.
 */
#include "demo/ErrorText.h"

namespace {

QString errorLine(int32_t number, const QString& description)
{
    return QStringLiteral("Error # %1 %2\r\n").arg(number).arg(description);
}

} // namespace

QString adoErrorList(const ado::Connection* connection, const runtime::RuntimeError& failure)
{
    QString text;
    if (connection) {
        const ado::Errors& errors = connection->errors();
        for (int32_t i = 0; i < errors.count(); ++i) {
            const automation::ComPtr<ado::Error> error = errors.item(i);
            text += errorLine(error->number(), error->description());
        }
    }
    // This fallback covers a null connection, as when Connection::create threw before Conn was
    // set, and a connection whose error list is empty.
    if (text.isEmpty())
        text = errorLine(failure.number(), failure.description());
    return text;
}

QString runtimeErrorText(const runtime::RuntimeError& failure)
{
    return QStringLiteral("Run-time error '%1':\n\n%2").arg(failure.number()).arg(failure.description());
}
