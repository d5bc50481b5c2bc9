/*
 * Parses connection-string text into an ordered list of key/value pairs in one left-to-right scan,
 * and looks pairs up by key without regard to case. parse hands each pair to set, so a repeated
 * key keeps the position and spelling of its first use but takes the value of its last. value and
 * valueOr search that same vector in order. quoted builds text that parse's quoted branch reads
 * back unchanged. Malformed text is raised through malformed.
 */
#include "platform/ado/ConnectionString.h"
#include "platform/ado/AdoConstants.h"
#include "platform/runtime/RuntimeError.h"

namespace ado {

namespace {

// position is a zero-based index and is reported one-based, so a fault at index 0 reads "character
// 1".
[[noreturn]] void malformed(qsizetype position, const char* why)
{
    runtime::raiseError(err::kBadArguments,
                           QStringLiteral("The connection string is malformed at character %1: %2.")
                               .arg(position + 1)
                               .arg(QLatin1String(why)),
                           QStringLiteral("ADODB.Connection"));
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

} // namespace

ConnectionString ConnectionString::parse(const QString& text)
{
    ConnectionString result;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        // Blanks and empty settings are skipped, so "a=1;;b=2;" gives two pairs and a trailing ';'
        // ends the scan.
        while (i < n && (isBlank(text[i]) || text[i] == u';'))
            ++i;
        if (i >= n)
            break;
        const qsizetype keyStart = i;
        // The key scan also stops at ';', so "abc;x=1" fails at 'a' because that setting has no
        // '='.
        while (i < n && text[i] != u'=' && text[i] != u';')
            ++i;
        if (i >= n || text[i] != u'=')
            malformed(keyStart, "a setting has no '='");
        // Only the key's ends are trimmed: " Data Source =x" gives the key "Data Source".
        const QString key = text.mid(keyStart, i - keyStart).trimmed();
        if (key.isEmpty())
            malformed(keyStart, "a setting has no name");
        ++i; // '='
        while (i < n && isBlank(text[i]))
            ++i;
        QString value;
        // The quoted form applies only when a quote is the first non-blank character after '=';
        // "a=x'y'" keeps x'y' as plain text.
        if (i < n && (text[i] == u'"' || text[i] == u'\'')) {
            const QChar quote = text[i];
            const qsizetype open = i++;
            bool closed = false;
            while (i < n) {
                if (text[i] == quote) {
                    // For example, 'it''s' yields it's.
                    if (i + 1 < n && text[i + 1] == quote) { // doubled quote stands for one
                        value += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                value += text[i++];
            }
            if (!closed)
                malformed(open, "a quoted value is not closed");
            while (i < n && isBlank(text[i]))
                ++i;
            // Only blanks may come between the closing quote and ';' or the end, so "a='x'y" fails
            // at y.
            if (i < n && text[i] != u';')
                malformed(i, "text follows a quoted value");
        } else {
            const qsizetype valueStart = i;
            while (i < n && text[i] != u';')
                ++i;
            // An unquoted value runs to the next ';' and is trimmed, so "a=" gives an empty value
            // and such a value cannot hold ';'.
            value = text.mid(valueStart, i - valueStart).trimmed();
        }
        result.set(key, value);
    }
    return result;
}

QString ConnectionString::quoted(const QString& value)
{
    // Single quotes are chosen only when the value has a double quote and no single one, because
    // inside them nothing needs doubling: a"b becomes 'a"b'.
    if (value.contains(u'"') && !value.contains(u'\''))
        return u'\'' + value + u'\'';
    // Otherwise each inner double quote is doubled: say "x" becomes "say ""x""".
    return u'"' + QString(value).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

std::optional<QString> ConnectionString::value(const QString& key) const
{
    for (const auto& [k, v] : pairs_)
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return v;
    return std::nullopt;
}

QString ConnectionString::valueOr(const QString& key, const QString& fallback) const
{
    return value(key).value_or(fallback);
}

void ConnectionString::set(const QString& key, const QString& value)
{
    for (auto& [k, v] : pairs_) {
        // For example, "User=a;USER=b" leaves one pair, key "User" with value "b".
        if (k.compare(key, Qt::CaseInsensitive) == 0) {
            v = value;
            return;
        }
    }
    pairs_.emplace_back(key, value);
}

} // namespace ado
