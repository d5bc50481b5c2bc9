#pragma once
// Connection strings: "key=value;" pairs, keys compared without regard to case, values
// optionally quoted with "..." or '...' so that they may hold ';' and '='. A doubled quote
// inside a quoted value stands for one quote.
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace ado {

class ConnectionString {
public:
    ConnectionString() = default;
    // Parses text; a pair without '=' or with an unterminated quote raises Arguments are of the
    // wrong type (kBadArguments). Later duplicates of a key replace earlier ones.
    static ConnectionString parse(const QString& text);
    // value as a connection-string value that parse reads back unchanged, whatever it holds:
    // in double quotes, or in single quotes when it holds a double quote but no single one,
    // else in double quotes with each inner double quote doubled.
    static QString quoted(const QString& value);

    std::optional<QString> value(const QString& key) const; // key without regard to case
    QString valueOr(const QString& key, const QString& fallback = {}) const;
    void set(const QString& key, const QString& value);     // replaces or appends
    const std::vector<std::pair<QString, QString>>& pairs() const { return pairs_; }

private:
    std::vector<std::pair<QString, QString>> pairs_;
};

} // namespace ado
