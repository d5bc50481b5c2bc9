#include "platform/ado/IsoDateText.h"
#include "platform/runtime/Dates.h"
#include <algorithm>

namespace ado {

namespace {

// A left-to-right reader over the text (UTF-16, or bytes that are all ASCII); every step
// either consumes what it asks for or leaves the position where it was.
template <class View>
class Reader {
public:
    explicit Reader(View text) : text_(text) {}

    bool atEnd() const { return at_ == text_.size(); }
    void skipSpaces()
    {
        while (at_ < text_.size() && QChar::isSpace(at(at_)))
            ++at_;
    }
    bool accept(char16_t c)
    {
        if (at_ < text_.size() && at(at_) == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // Exactly `count` ASCII digits as a number.
    bool digits(int count, int& value)
    {
        if (text_.size() - at_ < count)
            return false;
        int v = 0;
        for (int k = 0; k < count; ++k) {
            const char16_t c = at(at_ + k);
            if (c < u'0' || c > u'9')
                return false;
            v = v * 10 + (c - u'0');
        }
        at_ += count;
        value = v;
        return true;
    }
    // One or more ASCII digits, their value not needed.
    bool someDigits()
    {
        const qsizetype from = at_;
        while (at_ < text_.size() && at(at_) >= u'0' && at(at_) <= u'9')
            ++at_;
        return at_ > from;
    }
    qsizetype position() const { return at_; }
    void rewind(qsizetype to) { at_ = to; }

private:
    char16_t at(qsizetype i) const { return QChar(text_[i]).unicode(); }
    View text_;
    qsizetype at_ = 0;
};

// "hh:mm[:ss[.fff]]" at the reader's position.
template <class View>
bool readTime(Reader<View>& r, int& hour, int& minute, int& second)
{
    if (!r.digits(2, hour) || !r.accept(u':') || !r.digits(2, minute))
        return false;
    second = 0;
    const qsizetype before = r.position();
    if (r.accept(u':')) {
        if (!r.digits(2, second)) {
            r.rewind(before);
            return true;
        }
        const qsizetype beforeFraction = r.position();
        if (r.accept(u'.') && !r.someDigits())
            r.rewind(beforeFraction);
    }
    return true;
}

// An optional "Z", "+hh:mm", "+hhmm" (or with "-"); the zone itself is not applied.
template <class View>
void skipZone(Reader<View>& r)
{
    if (r.accept(u'Z'))
        return;
    const qsizetype before = r.position();
    if (!r.accept(u'+') && !r.accept(u'-'))
        return;
    int ignored = 0;
    if (!r.digits(2, ignored)) {
        r.rewind(before);
        return;
    }
    const qsizetype beforeColon = r.position();
    r.accept(u':');
    if (!r.digits(2, ignored)) {
        r.rewind(beforeColon);
        if (!r.digits(2, ignored))
            r.rewind(before);
    }
}

bool validTime(int hour, int minute, int second)
{
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

// A day of the Gregorian calendar, as QDate::isValid takes the four-digit years read here.
bool validDay(int year, int month, int day)
{
    static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1)
        return false;
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return day <= kMonthDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

template <class View>
bool readDateTimeParts(View text, IsoDateTime& p)
{
    Reader<View> r(text);
    r.skipSpaces();
    if (!r.digits(4, p.year) || !r.accept(u'-') || !r.digits(2, p.month) || !r.accept(u'-') || !r.digits(2, p.day))
        return false;
    const qsizetype afterDate = r.position();
    if (!(r.accept(u'T') || r.accept(u' ')) || !readTime(r, p.hour, p.minute, p.second)) {
        r.rewind(afterDate);
        p.hour = p.minute = p.second = 0;
    }
    r.skipSpaces();
    skipZone(r);
    r.skipSpaces();
    return r.atEnd() && validDay(p.year, p.month, p.day) && validTime(p.hour, p.minute, p.second);
}

// count digits at text as a number, -1 when one of them is not a digit.
int fixedDigits(const char* text, int count)
{
    int value = 0;
    for (int k = 0; k < count; ++k) {
        const unsigned digit = unsigned(text[k]) - unsigned('0');
        if (digit > 9)
            return -1;
        value = value * 10 + int(digit);
    }
    return value;
}

// The shapes stores mostly hold, "yyyy-MM-dd" and "yyyy-MM-dd hh:mm:ss" (or with "T"), read
// at their fixed places: readDateTimeParts reads them the same way, only step by step. False
// for a text of any other shape, which that reader reads; else valid tells whether it is a date.
bool readCommonShape(QByteArrayView text, IsoDateTime& p, bool& valid)
{
    const qsizetype size = text.size();
    if (size != 10 && size != 19)
        return false;
    const char* s = text.data();
    if (s[4] != '-' || s[7] != '-')
        return false;
    if (size == 19 && ((s[10] != ' ' && s[10] != 'T') || s[13] != ':' || s[16] != ':'))
        return false;
    IsoDateTime read;
    read.year = fixedDigits(s, 4);
    read.month = fixedDigits(s + 5, 2);
    read.day = fixedDigits(s + 8, 2);
    if (size == 19) {
        read.hour = fixedDigits(s + 11, 2);
        read.minute = fixedDigits(s + 14, 2);
        read.second = fixedDigits(s + 17, 2);
    }
    if ((read.year | read.month | read.day | read.hour | read.minute | read.second) < 0)
        return false;
    p = read;
    valid = validDay(p.year, p.month, p.day) && validTime(p.hour, p.minute, p.second);
    return true;
}

template <class View>
bool readDateTime(View text, double& date)
{
    IsoDateTime p;
    if (!readDateTimeParts(text, p))
        return false;
    date = runtime::fromYmdHms(p.year, p.month, p.day, p.hour, p.minute, p.second);
    return true;
}

template <class View>
bool readTimeOnly(View text, double& date)
{
    Reader<View> r(text);
    r.skipSpaces();
    int hour = 0, minute = 0, second = 0;
    if (!readTime(r, hour, minute, second))
        return false;
    r.skipSpaces();
    if (!r.atEnd() || !validTime(hour, minute, second))
        return false;
    date = runtime::fromYmdHms(1899, 12, 30, hour, minute, second);
    return true;
}

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; });
}

} // namespace

bool automationDateOfIsoText(QStringView text, double& date)
{
    return readDateTime(text, date) || readTimeOnly(text, date);
}

bool automationDateOfIsoText(QByteArrayView utf8, double& date)
{
    if (!isAscii(utf8)) // spaces beyond ASCII count too: decode
        return automationDateOfIsoText(QString::fromUtf8(utf8), date);
    return readDateTime(utf8, date) || readTimeOnly(utf8, date);
}

bool isoDateTimeOfAsciiText(QByteArrayView ascii, IsoDateTime& parts)
{
    if (bool valid = false; readCommonShape(ascii, parts, valid))
        return valid;
    return isAscii(ascii) && readDateTimeParts(ascii, parts);
}

} // namespace ado
