/*
 * Holds named property values and converts them to and from a line-based text: a header line, then
 * one "name = Type:payload" line per stored value. Fonts are the only objects kept, and they are
 * cloned going in and coming out. WriteProperty drops a value that equals its default, so a
 * missing name means the default, and it checks that the value can be encoded before storing it.
 * fromText raises Invalid file format, with the line number, on the first bad line.
 */
#include "platform/forms/PropertyBag.h"
#include "platform/runtime/RuntimeError.h"
#include <cmath>
#include <limits>

namespace forms {

using automation::ComPtr;
using automation::Font;
using automation::Variant;
using automation::VarType;

namespace {

const QString kHeader = QStringLiteral("[PropertyBag 1]");

// Null for a variant that is not an object, or whose object does not answer to the Font interface.
ComPtr<Font> fontIn(const Variant& v)
{
    if (v.type() != VarType::Object)
        return {};
    return v.toObject().query<Font>();
}

// If either side holds a font, they match only when both do and sameAs agrees, so a font never
// equals a non-font default; other values use Variant equality.
bool sameValue(const Variant& value, const Variant& defaultValue)
{
    const ComPtr<Font> a = fontIn(value);
    const ComPtr<Font> b = fontIn(defaultValue);
    if (a || b)
        return a && b && a->sameAs(*b);
    return value == defaultValue;
}

// A name fits on its line when it is not blank, has no '=' and no control characters, and
// carries no blanks at its ends (they would be trimmed away on reading).
bool storableName(const QString& name)
{
    if (name.isEmpty() || name.trimmed() != name)
        return false;
    for (QChar c : name)
        if (c == u'=' || c.category() == QChar::Other_Control)
            return false;
    return true;
}

QString quoted(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        switch (c.unicode()) {
        case '"': out += QStringLiteral("\\\""); break;
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default:
            if (c.category() == QChar::Other_Control)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
            else
                out += c;
        }
    }
    return out + u'"';
}

// Raises Invalid file format with the line number and reason; it never returns, so callers need no
// value after it.
[[noreturn]] void badLine(int line, const QString& why)
{
    runtime::raiseError(kErrInvalidFileFormat,
                           QStringLiteral("Invalid file format: line %1: %2").arg(line).arg(why));
}

QString unquoted(const QString& text, int line)
{
    // The payload must at least hold the two quotes; "" decodes to an empty string.
    if (text.size() < 2 || !text.startsWith(u'"') || !text.endsWith(u'"'))
        badLine(line, QStringLiteral("a quoted text was expected"));
    QString out;
    // Walks the characters between the outer quotes; a bare quote inside is something quoted would
    // never have written.
    for (qsizetype i = 1; i < text.size() - 1; ++i) {
        const QChar c = text[i];
        if (c == u'"')
            badLine(line, QStringLiteral("a quote inside a text must be escaped"));
        if (c != u'\\') {
            out += c;
            continue;
        }
        // The escape letter must come before the closing quote, so a text whose last inner
        // character is a backslash is rejected.
        if (++i >= text.size() - 1)
            badLine(line, QStringLiteral("the text ends inside an escape"));
        switch (text[i].unicode()) {
        case '"': out += u'"'; break;
        case '\\': out += u'\\'; break;
        case 'n': out += u'\n'; break;
        case 'r': out += u'\r'; break;
        case 't': out += u'\t'; break;
        case 'u': {
            bool ok = false;
            const QString hex = text.mid(i + 1, 4);
            const uint code = hex.toUInt(&ok, 16);
            if (!ok || hex.size() != 4 || i + 4 > text.size() - 2)
                badLine(line, QStringLiteral("a \\u escape needs four hexadecimal digits"));
            out += QChar(char16_t(code));
            i += 4;
            break;
        }
        default: badLine(line, QStringLiteral("unknown escape \\%1").arg(text[i]));
        }
    }
    return out;
}

// Nine significant digits for Single and seventeen for Double and Date are enough to read back the
// same binary value; 0.1 as a Double writes 0.10000000000000001.
QString realText(double d, int digits) { return QString::number(d, 'g', digits); }

// Fonts are written as their own text form, integer-like types as their raw integer, and Boolean
// as True or False; a type with no text form raises Invalid property value naming the property.
QString encode(const QString& name, const Variant& v)
{
    if (const ComPtr<Font> f = fontIn(v))
        return QStringLiteral("Font:") + quoted(f->toText());
    switch (v.type()) {
    case VarType::Empty: return QStringLiteral("Empty:");
    case VarType::Null: return QStringLiteral("Null:");
    case VarType::Integer: return QStringLiteral("Integer:%1").arg(v.rawInteger());
    case VarType::Long: return QStringLiteral("Long:%1").arg(v.rawInteger());
    case VarType::Byte: return QStringLiteral("Byte:%1").arg(v.rawInteger());
    case VarType::Currency: return QStringLiteral("Currency:%1").arg(v.rawInteger());
    case VarType::Boolean: return v.rawInteger() ? QStringLiteral("Boolean:True") : QStringLiteral("Boolean:False");
    case VarType::Single: return QStringLiteral("Single:") + realText(v.rawReal(), 9);
    case VarType::Double: return QStringLiteral("Double:") + realText(v.rawReal(), 17);
    case VarType::Date: return QStringLiteral("Date:") + realText(v.rawReal(), 17);
    case VarType::String: return QStringLiteral("String:") + quoted(v.rawString());
    default:
        runtime::raiseError(runtime::errInvalidPropertyValue,
                               QStringLiteral("Property '%1' holds a value that cannot be stored").arg(name));
    }
}

// Rejects non-numbers and values outside low..high: a Byte of 256 fails against 0..255.
int64_t wholeNumber(const QString& text, int64_t low, int64_t high, int line)
{
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    if (!ok || n < low || n > high)
        badLine(line, QStringLiteral("'%1' is not a whole number from %2 to %3").arg(text).arg(low).arg(high));
    return n;
}

double realNumber(const QString& text, int line)
{
    bool ok = false;
    const double d = text.toDouble(&ok);
    // Infinity and NaN are refused, so every stored real is finite.
    if (!ok || !std::isfinite(d))
        badLine(line, QStringLiteral("'%1' is not a number").arg(text));
    return d;
}

// The type name before the colon picks the conversion and its range; an unknown name is a format
// error.
Variant decode(const QString& type, const QString& payload, int line)
{
    if (type == u"Empty" || type == u"Null") {
        if (!payload.isEmpty())
            badLine(line, QStringLiteral("%1 takes no value").arg(type));
        return type == u"Empty" ? Variant() : Variant(automation::kNull);
    }
    if (type == u"Integer")
        return Variant(int16_t(wholeNumber(payload, INT16_MIN, INT16_MAX, line)));
    if (type == u"Long")
        return Variant(int32_t(wholeNumber(payload, INT32_MIN, INT32_MAX, line)));
    if (type == u"Byte")
        return Variant::fromByte(uint8_t(wholeNumber(payload, 0, 255, line)));
    if (type == u"Currency")
        return Variant::fromCurrency(wholeNumber(payload, std::numeric_limits<int64_t>::min(),
                                                 std::numeric_limits<int64_t>::max(), line));
    if (type == u"Boolean") {
        if (payload != u"True" && payload != u"False")
            badLine(line, QStringLiteral("a Boolean is True or False"));
        return Variant::fromBool(payload == u"True");
    }
    if (type == u"Single") {
        const double d = realNumber(payload, line);
        // A double beyond float's largest finite value is refused before it is narrowed.
        if (std::fabs(d) > std::numeric_limits<float>::max())
            badLine(line, QStringLiteral("'%1' is out of the Single range").arg(payload));
        return Variant(float(d));
    }
    if (type == u"Double")
        return Variant(realNumber(payload, line));
    if (type == u"Date")
        return Variant::fromDate(realNumber(payload, line));
    if (type == u"String")
        return Variant(unquoted(payload, line));
    if (type == u"Font") {
        // When the payload does not describe a font, fromText answers null, and that is reported
        // as a format error.
        const ComPtr<Font> f = Font::fromText(unquoted(payload, line));
        if (!f)
            badLine(line, QStringLiteral("not a font description"));
        return Variant(static_cast<automation::Dispatch*>(f.get()));
    }
    badLine(line, QStringLiteral("unknown value type '%1'").arg(type));
}

} // namespace

// A missing name answers the default as given; a stored font is handed out as a clone, so the
// caller's changes do not reach the bag.
Variant PropertyBag::ReadProperty(const QString& name, const Variant& defaultValue) const
{
    auto it = values_.find(name);
    if (it == values_.end())
        return defaultValue;
    if (const ComPtr<Font> f = fontIn(it->second))
        return Variant(static_cast<automation::Dispatch*>(f->clone().get()));
    return it->second;
}

void PropertyBag::WriteProperty(const QString& name, const Variant& value, const Variant& defaultValue)
{
    // Names are checked the way the text form needs them, so anything stored can also be written
    // out.
    if (!storableName(name))
        runtime::raiseError(runtime::errInvalidPropertyValue,
                               QStringLiteral("'%1' cannot be used as a property name").arg(name));
    const Variant& v = value.target();
    Variant stored;
    // An object is accepted only when it is a font, and a clone is stored so later changes to the
    // caller's font leave the bag alone.
    if (v.type() == VarType::Object) {
        const ComPtr<Font> f = fontIn(v);
        if (!f)
            runtime::raiseError(runtime::errInvalidPropertyValue,
                                   QStringLiteral("Property '%1': only fonts can be stored as objects").arg(name));
        stored = Variant(static_cast<automation::Dispatch*>(f->clone().get()));
    } else {
        (void)encode(name, v); // rejects what the text form could not hold, before anything changes
        stored = v;
    }
    // A value equal to its default is removed instead of stored, so the text holds only
    // non-default values and ReadProperty falls back to the default; writing 0 with default 0
    // erases an earlier entry.
    if (sameValue(v, defaultValue.target()))
        values_.erase(name);
    else
        values_[name] = stored;
}

// Like ReadProperty for fonts, but an entry that is not a font raises Type mismatch instead of
// being returned.
ComPtr<Font> PropertyBag::readFont(const QString& name, const ComPtr<Font>& defaultFont) const
{
    auto it = values_.find(name);
    if (it == values_.end())
        return defaultFont;
    const ComPtr<Font> f = fontIn(it->second);
    if (!f)
        runtime::raiseError(runtime::errTypeMismatch,
                               QStringLiteral("Property '%1' is not a font").arg(name));
    return f->clone();
}

bool PropertyBag::contains(const QString& name) const { return values_.count(name) != 0; }

QStringList PropertyBag::names() const
{
    QStringList out;
    for (const auto& entry : values_)
        out << entry.first;
    return out;
}

// Writes the header, then one "name = Type:payload" line per entry in the iteration order of
// values_.
QString PropertyBag::toText() const
{
    QString out = kHeader + u'\n';
    for (const auto& [name, value] : values_)
        out += name + QStringLiteral(" = ") + encode(name, value) + u'\n';
    return out;
}

// Blank lines are skipped anywhere. The first other line must be the header; after it, each line
// splits at its first '=' into name and value, and the value splits at its first ':' into type and
// payload.
PropertyBag PropertyBag::fromText(const QString& text)
{
    PropertyBag bag;
    const QStringList lines = text.split(u'\n');
    bool headerSeen = false;
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        QString line = lines[i];
        // Splitting on \n leaves the \r of CRLF text, which would otherwise end up in the value.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        if (!headerSeen) {
            if (line.trimmed() != kHeader)
                badLine(lineNo, QStringLiteral("the text does not start with %1").arg(kHeader));
            headerSeen = true;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            badLine(lineNo, QStringLiteral("'=' is missing"));
        const QString name = line.left(eq).trimmed();
        // Blanks around the name and the value are trimmed, which is why storableName rejects
        // names with blanks at their ends.
        const QString value = line.mid(eq + 1).trimmed();
        if (!storableName(name))
            badLine(lineNo, QStringLiteral("the property name is missing or not valid"));
        // A repeated name is an error, rather than the later line winning.
        if (bag.values_.count(name))
            badLine(lineNo, QStringLiteral("property '%1' appears twice").arg(name));
        const qsizetype colon = value.indexOf(u':');
        if (colon < 0)
            badLine(lineNo, QStringLiteral("the value has no type"));
        bag.values_[name] = decode(value.left(colon), value.mid(colon + 1), lineNo);
    }
    if (!headerSeen)
        badLine(1, QStringLiteral("the text is empty"));
    return bag;
}

void PropertyBag::loadText(const QString& text)
{
    // Parsing into a separate bag first means a text that fails leaves the current values as they
    // were.
    PropertyBag loaded = fromText(text);
    values_ = std::move(loaded.values_);
}

} // namespace forms
