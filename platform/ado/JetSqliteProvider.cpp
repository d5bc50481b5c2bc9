#include "platform/ado/JetSqliteProvider.h"
#include "platform/ado/AdoConstants.h"
#include "platform/ado/SqliteCursor.h"
#include "platform/ado/SqliteDatabase.h"
#include "platform/ado/SqliteFileCheck.h"
#include "platform/ado/SqliteReadAhead.h"
#include <QFileInfo>
#include <sqlite3.h>

namespace ado {

SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(db); }

ErrorRecord jetError(int32_t number, const QString& description, int resultCode, const char* sqlState)
{
    ErrorRecord record;
    record.number = number;
    record.description = description;
    record.nativeError = resultCode;
    record.sqlState = QLatin1String(sqlState);
    record.source = QLatin1String(kJetErrorSource);
    return record;
}

ProviderError readFailure(const SqliteDatabase& database, int rc)
{
    const QString message = QString::fromUtf8(sqlite3_errmsg(database.db));
    const bool busy = rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
    return ProviderError(jetError(err::kProviderFailure,
                                  busy ? QStringLiteral("Could not read '%1'; the file is in use: %2.").arg(database.path, message)
                                       : QStringLiteral("Reading the result failed: %1.").arg(message),
                                  rc & 0xFF, busy ? "3045" : "3000"));
}

namespace {

constexpr int kLockWaitMilliseconds = 1000;

class JetSqliteSession : public ProviderSession {
public:
    explicit JetSqliteSession(std::shared_ptr<SqliteDatabase> database) : database_(std::move(database)) {}

    std::unique_ptr<ProviderCursor> execute(const QString& commandText) override
    {
        const QByteArray sql = commandText.toUtf8();
        sqlite3_stmt* statement = nullptr;
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v2(database_->db, sql.constData(), static_cast<int>(sql.size()), &statement, &tail);
        if (rc != SQLITE_OK) {
            const QString message = QString::fromUtf8(sqlite3_errmsg(database_->db));
            if (message.startsWith(QLatin1String("no such table")))
                throw ProviderError(jetError(err::kNoSuchTable,
                                             QStringLiteral("The database engine cannot find the input table or "
                                                            "query: %1.").arg(message),
                                             rc & 0xFF, "3078"));
            throw ProviderError(jetError(err::kErrorsInCommand, QStringLiteral("Error in the query: %1.").arg(message),
                                         rc & 0xFF, "3000"));
        }
        if (!statement)
            throw ProviderError(jetError(err::kErrorsInCommand, QStringLiteral("The query text is empty."), SQLITE_MISUSE, "3000"));
        if (!QByteArray(tail).trimmed().isEmpty() && QByteArray(tail).trimmed() != ";") {
            // Running only the first of several statements would report the rest as done.
            sqlite3_finalize(statement);
            throw ProviderError(jetError(err::kErrorsInCommand,
                                         QStringLiteral("Characters found after end of SQL statement."), SQLITE_ERROR,
                                         "3142"));
        }
        return std::make_unique<SqliteCursor>(database_, statement);
    }

private:
    std::shared_ptr<SqliteDatabase> database_;
};

class JetSqliteProvider : public Provider {
public:
    std::unique_ptr<ProviderSession> open(const OpenRequest& request) override
    {
        // The value as the connection string gives it: unquoted values come trimmed already, and
        // a quoted one keeps its spaces, so that it names exactly the file the caller tested.
        const QString path = request.properties.valueOr(QStringLiteral("Data Source"));
        if (path.isEmpty())
            throw ProviderError(jetError(err::kProviderFailure,
                                         QStringLiteral("No database file is given: the connection string has no "
                                                        "Data Source."),
                                         SQLITE_CANTOPEN, "3024"));
        // SQLite files carry no password, so a password could never be checked: refuse it
        // rather than let any password open the file.
        if (!request.password.isEmpty() ||
            !request.properties.valueOr(QStringLiteral("Jet OLEDB:Database Password")).isEmpty())
            throw ProviderError(jetError(err::kAuthorizationFailed,
                                         QStringLiteral("Not a valid password: databases of this provider have no "
                                                        "password, so a non-empty password cannot be checked."),
                                         SQLITE_AUTH, "3031"));
        const QFileInfo file(path);
        if (!file.exists())
            throw ProviderError(jetError(err::kProviderFailure, QStringLiteral("Could not find file '%1'.").arg(path),
                                         SQLITE_CANTOPEN, "3024"));

        const int header = checkFileHeader(path);
        if (header != SQLITE_OK)
            fail(header, path, QString::fromUtf8(sqlite3_errstr(header)));

        // A connection and its recordsets live on the thread that made them (apartment model),
        // so SQLite's per-connection mutex only costs time.
        const int flags = ((request.mode & 0x3) == adModeRead ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                          SQLITE_OPEN_NOMUTEX;
        // An absolute path is never read as a URI, so a file named "file:..." stays that file.
        const QString absolute = file.absoluteFilePath();
        sqlite3* handle = nullptr;
        const int rc = sqlite3_open_v2(absolute.toUtf8().constData(), &handle, flags, readAheadFileSystem());
        auto database = std::make_shared<SqliteDatabase>(handle, path);
        if (rc != SQLITE_OK)
            fail(rc, path, QString::fromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc)));
        sqlite3_extended_result_codes(handle, 0);
        // A locked file is answered within about a second; the connection timeout is for making
        // the connection, which for a local file takes no waiting.
        sqlite3_busy_timeout(handle, request.timeoutSeconds > 0 ? kLockWaitMilliseconds : 0);

        // Pages are read into the connection's own small cache, never through a map of the
        // file: a page of a map that another program cuts short or rewrites is a signal that
        // ends the process, or a row changing under the cursor that reads it, where a read
        // call fails or sees the page as it was, and SQLite reports the damage as an error.
        // The read-ahead file system the file is opened with makes a walk in page order cost
        // one read call per run of pages.
        sqlite3_exec(handle, "PRAGMA mmap_size = 0", nullptr, nullptr, nullptr);
        // Opening is lazy: read the whole file once now, so a damaged, foreign or locked file fails here.
        QString detail;
        const int check = checkContents(handle, detail);
        if (check != SQLITE_OK)
            fail(check, path, detail);
        return std::make_unique<JetSqliteSession>(std::move(database));
    }

private:
    [[noreturn]] static void fail(int rc, const QString& path, const QString& detail)
    {
        switch (rc & 0xFF) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            throw ProviderError(jetError(err::kProviderFailure, QStringLiteral("Unrecognized database format '%1'.").arg(path),
                                         rc & 0xFF, "3343"));
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            throw ProviderError(jetError(err::kProviderFailure,
                                         QStringLiteral("Could not use '%1'; file already in use.").arg(path), rc & 0xFF,
                                         "3045"));
        default:
            throw ProviderError(jetError(err::kProviderFailure,
                                         QStringLiteral("The database engine cannot open the file '%1': %2.").arg(path, detail),
                                         rc & 0xFF, "3051"));
        }
    }
};

} // namespace

std::shared_ptr<Provider> makeJetSqliteProvider() { return std::make_shared<JetSqliteProvider>(); }

} // namespace ado
