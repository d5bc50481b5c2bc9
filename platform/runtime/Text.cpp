#include "platform/runtime/Text.h"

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

QStringList split(const QString& text, const QString& separator)
{
    if (separator.isEmpty())
        return QStringList{text};
    return text.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

} // namespace runtime
