#include "platform/ado/IsoDateText.h"
#include "platform/runtime/DateParts.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Text.h"
#include <algorithm>
#include <type_traits>

namespace ado {

namespace {

template <class View>
char16_t charAt(View text, qsizetype i)
{
    return QChar(text[i]).unicode();
}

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
        const int v = runtime::asciiDigitsAt(text_, at_, count);
        if (v < 0)
            return false;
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
    char16_t at(qsizetype i) const { return charAt(text_, i); }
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

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; });
}

// readIsoText's steps for a text of any shape, kept out of it so that the fixed places pay
// for none of their state.
template <class View>
[[gnu::noinline]] bool readStepByStep(View text, runtime::DateParts& p)
{
    if constexpr (std::is_same_v<View, QByteArrayView>) {
        if (!isAscii(text)) // spaces beyond ASCII count too: decode
            return readStepByStep(QStringView(QString::fromUtf8(text)), p);
    }
    Reader<View> r(text);
    r.skipSpaces();
    runtime::DateParts read;
    if (r.digits(4, read.year) && r.accept(u'-') && r.digits(2, read.month) && r.accept(u'-') && r.digits(2, read.day)) {
        const qsizetype afterDate = r.position();
        if (!(r.accept(u'T') || r.accept(u' ')) || !readTime(r, read.hour, read.minute, read.second)) {
            r.rewind(afterDate);
            read.hour = read.minute = read.second = 0;
        }
        r.skipSpaces();
        skipZone(r);
        r.skipSpaces();
        if (r.atEnd() && runtime::isCalendarDay(read.year, read.month, read.day)
            && runtime::isTimeOfDay(read.hour, read.minute, read.second)) {
            p = read;
            return true;
        }
    }
    // A time alone.
    r.rewind(0);
    r.skipSpaces();
    read = runtime::DateParts(); // 30 December 1899
    if (!readTime(r, read.hour, read.minute, read.second))
        return false;
    r.skipSpaces();
    if (!r.atEnd() || !runtime::isTimeOfDay(read.hour, read.minute, read.second))
        return false;
    p = read;
    return true;
}

// The one reader of date texts, over UTF-16 or UTF-8 text: a date with an optional time and
// zone, or a time alone, which is on 30 December 1899.
template <class View>
bool readIsoText(View text, runtime::DateParts& p)
{
    // The shapes stores mostly hold, "yyyy-MM-dd" and "yyyy-MM-dd hh:mm:ss" (or with "T"), are
    // read at their fixed places; readStepByStep reads them the same, only step by step. A
    // text that is not all ASCII never has these shapes.
    const qsizetype size = text.size();
    if ((size == 10 || size == 19) && charAt(text, 4) == u'-' && charAt(text, 7) == u'-'
        && (size == 10 || ((charAt(text, 10) == u' ' || charAt(text, 10) == u'T') && charAt(text, 13) == u':'
                           && charAt(text, 16) == u':'))) {
        runtime::DateParts read;
        read.year = runtime::asciiDigitsAt(text, 0, 4);
        read.month = runtime::asciiDigitsAt(text, 5, 2);
        read.day = runtime::asciiDigitsAt(text, 8, 2);
        if (size == 19) {
            read.hour = runtime::asciiDigitsAt(text, 11, 2);
            read.minute = runtime::asciiDigitsAt(text, 14, 2);
            read.second = runtime::asciiDigitsAt(text, 17, 2);
        }
        if ((read.year | read.month | read.day | read.hour | read.minute | read.second) >= 0) {
            p = read;
            return runtime::isCalendarDay(p.year, p.month, p.day) && runtime::isTimeOfDay(p.hour, p.minute, p.second);
        }
    }
    return readStepByStep(text, p);
}

template <class View>
bool readAutomationDate(View text, double& date)
{
    runtime::DateParts p;
    if (!readIsoText(text, p))
        return false;
    date = runtime::fromYmdHms(p.year, p.month, p.day, p.hour, p.minute, p.second);
    return true;
}

} // namespace

bool isoDateTimeOfText(QStringView text, runtime::DateParts& parts) { return readIsoText(text, parts); }

bool isoDateTimeOfText(QByteArrayView utf8, runtime::DateParts& parts) { return readIsoText(utf8, parts); }

bool automationDateOfIsoText(QStringView text, double& date) { return readAutomationDate(text, date); }

bool automationDateOfIsoText(QByteArrayView utf8, double& date) { return readAutomationDate(utf8, date); }

} // namespace ado
