/*
 * Provides trimming that removes the space character alone (tabs stay), case conversion, and
 * splitting. UpperCased maps pure-ASCII text into its own buffer and uses QString::toUpper for
 * anything else.
 */
#include "platform/runtime/Text.h"

#include <algorithm>

namespace runtime {

QString trimLeft(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start] == u' ')
        ++start;
    return text.mid(start);
}

QString trimRight(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end);
}

QString trim(const QString& text) { return trimLeft(trimRight(text)); }

QString upperCase(const QString& text) { return text.toUpper(); }
QString upperCase(QStringView text) { return text.toString().toUpper(); }
QString lowerCase(const QString& text) { return text.toLower(); }

// view_ points into a buffer owned by this object, either ascii_ or other_. Only a-z change on the
// ASCII path.
UpperCased::UpperCased(QStringView text)
{
    if (!std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        other_ = upperCase(text);
        view_ = other_;
        return;
    }
    ascii_.resize(text.size());
    std::transform(text.begin(), text.end(), ascii_.begin(), [](QChar c) {
        const char16_t u = c.unicode();
        return u >= u'a' && u <= u'z' ? char16_t(u - u'a' + u'A') : u;
    });
    view_ = QStringView(ascii_.data(), ascii_.size());
}

// An empty separator returns the whole text as a single element. Empty parts are kept, so "a,,b"
// split on "," gives three items.
QStringList split(const QString& text, const QString& separator)
{
    if (separator.isEmpty())
        return QStringList{text};
    return text.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

} // namespace runtime
