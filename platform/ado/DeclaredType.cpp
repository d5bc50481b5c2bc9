/*
 * Maps a declared column type to a DataType code. The declaration is upper-cased and split into
 * words, and each word is looked up in a fixed table of known type names.
 */
#include "platform/ado/DeclaredType.h"
#include "platform/ado/AdoConstants.h"
#include <QRegularExpression>
#include <QStringList>

namespace ado {

namespace {

struct TypeWord {
    const char* word;
    int32_t type;
};

// Entries are compared with whole words, never prefixes, so "INTEGER" needs its own entry beside
// "INT". Several spellings share one code.
constexpr TypeWord kTypeWords[] = {
    {"INTEGER", adInteger},        {"INT", adInteger},           {"LONG", adInteger},
    {"COUNTER", adInteger},        {"SMALLINT", adSmallInt},     {"SHORT", adSmallInt},
    {"TINYINT", adUnsignedTinyInt}, {"BYTE", adUnsignedTinyInt}, {"BIGINT", adBigInt},
    {"REAL", adDouble},            {"DOUBLE", adDouble},         {"FLOAT", adDouble},
    {"SINGLE", adSingle},          {"CURRENCY", adCurrency},     {"MONEY", adCurrency},
    {"DECIMAL", adNumeric},        {"NUMERIC", adNumeric},       {"TEXT", adVarWChar},
    {"VARCHAR", adVarWChar},       {"CHAR", adVarWChar},         {"NVARCHAR", adVarWChar},
    {"NCHAR", adVarWChar},         {"CHARACTER", adVarWChar},    {"MEMO", adLongVarWChar},
    {"LONGTEXT", adLongVarWChar},  {"BOOLEAN", adBoolean},       {"BIT", adBoolean},
    {"YESNO", adBoolean},          {"DATE", adDate},             {"DATETIME", adDate},
    {"TIMESTAMP", adDBTimeStamp},  {"GUID", adGUID},             {"UNIQUEIDENTIFIER", adGUID},
    {"BLOB", adLongVarBinary},     {"BINARY", adLongVarBinary},  {"VARBINARY", adLongVarBinary},
    {"OLEOBJECT", adLongVarBinary},
};

} // namespace

int32_t dataTypeOfDeclaredType(const QString& declaredType)
{
    static const QRegularExpression separators(QStringLiteral("[^A-Za-z0-9_]+"));
    // Any run of characters other than letters, digits and '_' separates words, so "varchar(50)"
    // gives VARCHAR and 50, and "double precision" gives DOUBLE and PRECISION.
    const QStringList words = declaredType.toUpper().split(separators, Qt::SkipEmptyParts);
    // The first known word in the declaration decides, whatever its place in the table: "UNSIGNED
    // BIGINT" gives adBigInt because UNSIGNED is unknown, and "INT TEXT" gives adInteger.
    for (const QString& word : words)
        for (const TypeWord& known : kTypeWords)
            if (word == QLatin1String(known.word))
                return known.type;
    // This is also the result for an empty declaration, which splits into no words.
    return adEmpty;
}

} // namespace ado
