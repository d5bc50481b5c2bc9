#include "platform/ado/SqliteCursor.h"
#include "platform/ado/AdoConstants.h"
#include "platform/ado/AdoErrors.h"
#include "platform/ado/DeclaredType.h"
#include "platform/ado/IsoDateText.h"
#include "platform/ado/SqliteReadHold.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Dates.h"
#include <sqlite3.h>
#include <cmath>
#include <limits>

using automation::Variant;

namespace ado {

namespace {

bool fitsLong(int64_t v) { return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max(); }

// SQLite hands out no pointer for a value it could not produce (memory ran out while it
// converted it): that read fails rather than pass the value on as blank.
template <class T>
const T* checkedRead(sqlite3_stmt* statement, const void* data)
{
    if (!data && sqlite3_errcode(sqlite3_db_handle(statement)) == SQLITE_NOMEM)
        throw ProviderError(jetError(err::kProviderFailure, QStringLiteral("Reading a value failed: out of memory."),
                                     SQLITE_NOMEM, "3000"));
    return static_cast<const T*>(data);
}

QByteArrayView utf8Of(sqlite3_stmt* statement, int i)
{
    const auto* text = checkedRead<char>(statement, sqlite3_column_text(statement, i));
    return QByteArrayView(text, sqlite3_column_bytes(statement, i));
}

QString textOf(sqlite3_stmt* statement, int i) { return QString::fromUtf8(utf8Of(statement, i)); }

QString bytesOf(sqlite3_stmt* statement, int i)
{
    // Binary data as one character per byte, so no byte is lost or merged.
    const auto* bytes = checkedRead<char>(statement, sqlite3_column_blob(statement, i));
    return QString::fromLatin1(bytes, sqlite3_column_bytes(statement, i));
}

// An integer that the declared whole-number type cannot hold keeps its value as a Long or,
// beyond that, a Decimal, which carries all 64 bits (a Double would round past 2^53).
Variant wholeNumber(int32_t type, int64_t v)
{
    if (type == adSmallInt && v >= INT16_MIN && v <= INT16_MAX)
        return Variant(static_cast<int16_t>(v));
    if (type == adUnsignedTinyInt && v >= 0 && v <= 255)
        return Variant::fromByte(static_cast<uint8_t>(v));
    if (fitsLong(v))
        return Variant(static_cast<int32_t>(v));
    return Variant::fromDecimal(v);
}

constexpr double kMaxCurrencyUnits = 922337203685477.0;

Variant numeric(int32_t type, sqlite3_stmt* statement, int i, int storage)
{
    if (storage == SQLITE_TEXT)
        return Variant(textOf(statement, i)); // not a number: give the text as it stands
    if (storage == SQLITE_BLOB)
        return Variant(bytesOf(statement, i));
    const bool integral = storage == SQLITE_INTEGER;
    const int64_t whole = sqlite3_column_int64(statement, i);
    const double real = sqlite3_column_double(statement, i);
    switch (type) {
    case adSingle: return Variant(static_cast<float>(real));
    case adDouble:
    case adNumeric: return Variant(real);
    case adCurrency:
        if (std::fabs(real) < kMaxCurrencyUnits)
            return Variant::fromCurrency(integral ? whole * 10000 : std::llround(real * 10000.0));
        return integral ? wholeNumber(type, whole) : Variant(real); // beyond Currency, every digit kept
    default: // whole-number types
        if (integral)
            return wholeNumber(type, whole);
        if (real == std::trunc(real) && std::fabs(real) < 9.0e15)
            return wholeNumber(type, static_cast<int64_t>(real));
        return Variant(real);
    }
}

Variant boolean(sqlite3_stmt* statement, int i, int storage)
{
    if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
        return Variant::fromBool(sqlite3_column_double(statement, i) != 0.0);
    const QString text = textOf(statement, i).trimmed();
    for (const char* yes : {"true", "yes", "-1", "1"})
        if (text.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0)
            return Variant::fromBool(true);
    for (const char* no : {"false", "no", "0"})
        if (text.compare(QLatin1String(no), Qt::CaseInsensitive) == 0)
            return Variant::fromBool(false);
    return Variant(text);
}

Variant byStorage(sqlite3_stmt* statement, int i, int storage)
{
    switch (storage) {
    case SQLITE_INTEGER: return wholeNumber(adInteger, sqlite3_column_int64(statement, i));
    case SQLITE_FLOAT: return Variant(sqlite3_column_double(statement, i));
    case SQLITE_BLOB: return Variant(bytesOf(statement, i));
    default: return Variant(textOf(statement, i));
    }
}

Variant date(sqlite3_stmt* statement, int i, int storage)
{
    if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
        const double value = sqlite3_column_double(statement, i); // already an automation date
        // A number no calendar can show stays the number it is, as a text that is no date does.
        return runtime::isDateInRange(value) ? Variant::fromDate(value) : byStorage(statement, i, storage);
    }
    const QByteArrayView utf8 = utf8Of(statement, i);
    double value = 0;
    if (automationDateOfIsoText(utf8, value))
        return Variant::fromDate(value);
    return Variant(QString::fromUtf8(utf8));
}

Variant convert(int32_t type, sqlite3_stmt* statement, int i, int storage)
{
    if (storage == SQLITE_NULL)
        return Variant(automation::kNull);
    switch (type) {
    case adSmallInt:
    case adInteger:
    case adUnsignedTinyInt:
    case adBigInt:
    case adSingle:
    case adDouble:
    case adCurrency:
    case adNumeric: return numeric(type, statement, i, storage);
    case adBoolean: return boolean(statement, i, storage);
    case adDate:
    case adDBTimeStamp: return date(statement, i, storage);
    case adLongVarBinary: return storage == SQLITE_BLOB ? Variant(bytesOf(statement, i)) : Variant(textOf(statement, i));
    case adVarWChar:
    case adLongVarWChar:
    case adGUID: return Variant(textOf(statement, i));
    default: return byStorage(statement, i, storage);
    }
}

} // namespace

SqliteCursor::SqliteCursor(std::shared_ptr<SqliteDatabase> database, sqlite3_stmt* statement)
    : database_(std::move(database)), statement_(statement)
{
    const int count = sqlite3_column_count(statement_);
    columns_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Column& c = columns_[static_cast<size_t>(i)];
        c.name = QString::fromUtf8(sqlite3_column_name(statement_, i));
        if (const char* declared = sqlite3_column_decltype(statement_, i))
            c.declaredType = dataTypeOfDeclaredType(QString::fromUtf8(declared));
    }
    try {
        SqliteCursor::moveFirst();
    } catch (...) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
        throw;
    }
    database_->cursors.push_back(this);
}

SqliteCursor::~SqliteCursor()
{
    std::erase(database_->cursors, this);
    if (statement_)
        sqlite3_finalize(statement_);
}

void SqliteCursor::noSuchColumn() { raiseItemNotFound(); }

QString SqliteCursor::fieldName(int index) const { return column(index).name; }

inline int SqliteCursor::storageClass(Column& c, sqlite3_value* value)
{
    if (c.storageRow != rowSerial_) {
        c.storageClass = sqlite3_value_type(value);
        c.storageRow = rowSerial_;
    }
    return c.storageClass;
}

int SqliteCursor::storageClass(int index)
{
    return storageClass(columns_[static_cast<size_t>(index)], sqlite3_column_value(statement_, index));
}

int32_t SqliteCursor::fieldType(int index)
{
    const Column& c = column(index);
    if (c.declaredType != adEmpty)
        return c.declaredType;
    // An expression has no declared type: the current value's storage class tells.
    toCurrentRow();
    switch (atEnd_ ? SQLITE_NULL : storageClass(index)) {
    case SQLITE_INTEGER: return value(index).type() == automation::VarType::Long ? adInteger : adBigInt;
    case SQLITE_FLOAT: return adDouble;
    case SQLITE_BLOB: return adLongVarBinary;
    default: return adVarWChar;
    }
}

const Variant& SqliteCursor::value(int index)
{
    Column& c = column(index);
    static const Variant kNoRow(automation::kNull);
    toCurrentRow();
    if (atEnd_)
        return kNoRow;
    if (c.valueRow != rowSerial_) {
        c.value = convert(c.declaredType, statement_, index, storageClass(index));
        c.valueRow = rowSerial_;
    }
    return c.value;
}

// The raw column as SQLite gives it; a value SQLite cannot hand over (a text it could not
// make, say) is left to value() and its conversion and error handling. The column's value is
// taken once and its type, text and length read from it, as each sqlite3_column_* call pays
// SQLite's API entry and exit again; the value is unprotected, which is sound as the
// connection is opened without mutexes and used from one thread.
StoredValue SqliteCursor::storedValue(int index)
{
    Column& c = column(index);
    toCurrentRow();
    if (atEnd_)
        return {};
    sqlite3_value* value = sqlite3_column_value(statement_, index);
    StoredValue stored;
    switch (storageClass(c, value)) {
    case SQLITE_NULL: stored.kind = StoredValue::Kind::Null; break;
    case SQLITE_INTEGER:
        stored.kind = StoredValue::Kind::Integer;
        stored.integer = sqlite3_value_int64(value);
        break;
    case SQLITE_FLOAT:
        stored.kind = StoredValue::Kind::Real;
        stored.real = sqlite3_value_double(value);
        break;
    case SQLITE_TEXT: {
        const unsigned char* text = sqlite3_value_text(value);
        // A text SQLite could not make is asked for again through the column call, which
        // leaves the connection's error state as every other failed read does (out of memory).
        if (!text)
            text = sqlite3_column_text(statement_, index);
        if (text) {
            stored.kind = StoredValue::Kind::Text;
            stored.text = QByteArrayView(reinterpret_cast<const char*>(text), sqlite3_value_bytes(value));
        }
        break;
    }
    default: break; // blobs: value() decides their form
    }
    return stored;
}

void SqliteCursor::moveFirst()
{
    // This run may change what the others read (a delete run again, a rollback): they stand
    // where a walk that read every row would, before it does.
    for (SqliteCursor* other : database_->cursors)
        if (other != this)
            other->beforeAnotherStatementRuns();
    sqlite3_reset(statement_);
    run_.start();
    lostRow_.reset();
    step();
}

void SqliteCursor::step()
{
    const int rc = sqlite3_step(statement_);
    ++rowSerial_; // every cached value now belongs to a row that is gone
    rowRead_ = false;
    if (rc == SQLITE_ROW) {
        run_.stepped();
        atEnd_ = false;
        return;
    }
    if (rc == SQLITE_DONE) {
        endRun();
        return;
    }
    // The message is taken before the reset, which may replace it.
    const ProviderError failure = readFailure(*database_, rc);
    endRun();
    throw failure;
}

std::shared_ptr<void> SqliteCursor::holdRead() { return ado::holdRead(database_); }

void SqliteCursor::endRun()
{
    // A statement left unfinished would keep the file's read lock.
    sqlite3_reset(statement_);
    run_.end();
    atEnd_ = true;
    for (Column& c : columns_)
        c.value = Variant();
}

void SqliteCursor::stepToCurrentRow()
{
    if (lostRow_)
        throw *lostRow_;
    while (!atEnd_ && run_.lag() > 0)
        step();
    if (atEnd_)
        raiseNoCurrentRecord();
}

void SqliteCursor::beforeAnotherStatementRuns()
{
    run_.stop();
    if (atEnd_ || lostRow_ || run_.lag() == 0)
        return;
    const CountedRun walk = run_;
    try {
        stepToCurrentRow();
    } catch (const ProviderError& failure) {
        // The walk stays on its row, which cannot be read; its next read or move says why.
        lostRow_ = failure;
        run_ = walk;
        atEnd_ = false;
    } catch (const runtime::RuntimeError&) {
        // The run ended before the walk's row: the walk is past its end.
    }
}

bool SqliteCursor::moveNext()
{
    if (atEnd_)
        return false;
    // A row nobody read is passed over without stepping, where the run's rows can be counted.
    if (!rowRead_ && run_.passOver(statement_)) {
        ++rowSerial_;
        if (run_.pastLastRow())
            endRun();
        return true;
    }
    if (lostRow_) {
        const ProviderError failure = *lostRow_;
        lostRow_.reset();
        endRun();
        throw failure;
    }
    toCurrentRow();
    step();
    return true;
}

} // namespace ado
