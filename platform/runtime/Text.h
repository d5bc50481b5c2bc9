#pragma once
// Text helpers with the run-time's meaning: trimming removes spaces (U+0020) only, never
// tabs or other white space; upper-casing is Unicode's, the same on every locale.
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

namespace runtime {

QString trim(const QString& text);
QString trimLeft(const QString& text);
QString trimRight(const QString& text);
// trim without a copy, for reading many texts.
inline QStringView trimView(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == u' ')
        ++start;
    while (end > start && text[end - 1] == u' ')
        --end;
    return text.sliced(start, end - start);
}
// text made size characters long for writing into (the characters are left undefined),
// keeping its buffer when that has room and is its own: a reader that fills one string text
// after text allocates only when a text outgrows it.
inline char16_t* resizedForWriting(QString& text, qsizetype size)
{
    if (text.size() != size || !text.isDetached())
        text.resize(size);
    return reinterpret_cast<char16_t*>(text.data());
}
// count ASCII digits of text (UTF-16, or bytes) from `from` on as a number; -1 when one of
// them is not a digit. The caller sees that the text holds them. Inline: the date readers take
// their fixed places with it.
template <class View>
int asciiDigitsAt(View text, qsizetype from, int count)
{
    int value = 0;
    for (int k = 0; k < count; ++k) {
        const unsigned digit = unsigned(QChar(text[from + k]).unicode()) - unsigned(u'0');
        if (digit > 9)
            return -1;
        value = value * 10 + int(digit);
    }
    return value;
}
QString upperCase(const QString& text);
QString upperCase(QStringView text);
QString lowerCase(const QString& text);

// upperCase's text without a heap string for an ASCII text (upper-cased on the stack), for
// measuring many texts; any other text goes through upperCase. Read it while it lives.
class UpperCased {
public:
    explicit UpperCased(QStringView text);
    UpperCased(const UpperCased&) = delete;
    UpperCased& operator=(const UpperCased&) = delete;
    operator QStringView() const { return view_; }

private:
    QVarLengthArray<char16_t, 256> ascii_;
    QString other_;
    QStringView view_;
};

// Every piece between separators, empty ones too: "a,,b" gives "a", "", "b"; "" gives one
// empty piece; an empty separator gives the whole text as the one piece.
QStringList split(const QString& text, const QString& separator);

} // namespace runtime
