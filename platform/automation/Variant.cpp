/*
 * Implements a tagged value holding one automation type in a union of a 64-bit integer slot and a
 * double slot, beside a string, a reference-counted object pointer and an optional pointer to
 * another Variant. Whole-number kinds, Boolean, Byte, Currency (as ten-thousandths) and Decimal
 * use the integer slot; Single, Double and Date use the double slot. Every reader first goes
 * through target(), so a by-reference Variant reads and writes the variable it points to.
 * Conversions raise run-time errors through the runtime helpers: Invalid use of Null, Type
 * mismatch or Overflow. Currency converts to and from whole-number kinds in exact integers.
 */
#include "platform/automation/Variant.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Numeric.h"
#include "platform/runtime/Rounding.h"
#include <charconv>
#include <cmath>
#include <limits>

namespace automation {

namespace {

// Powers 10^0 to 10^18, the largest that fit in 64 bits; tenThousandthsOf indexes them by a shift
// of 0 to 4, or by the negated shift down to -18.
constexpr uint64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000,
                                     1000000000, 10000000000, 100000000000, 1000000000000, 10000000000000,
                                     100000000000000, 1000000000000000, 10000000000000000,
                                     100000000000000000, 1000000000000000000};

// Both helpers never return, so a conversion switch can end a case on them without a return.
[[noreturn]] void typeMismatch() { runtime::raiseError(runtime::errTypeMismatch); }
[[noreturn]] void invalidUseOfNull() { runtime::raiseError(runtime::errInvalidUseOfNull); }

// A whole number of ten-thousandths rounded to whole units, halves to even, exactly.
int64_t roundTenThousandths(int64_t units)
{
    // C++ division truncates toward zero, so rest has the sign of units: -15000 gives whole -1 and
    // rest -5000, and since -1 is odd the result steps to -2; 25000 stays 2 (even), while 35000
    // gives 4.
    const int64_t whole = units / 10000, rest = units % 10000;
    int64_t r = whole;
    if (std::abs(rest) > 5000 || (std::abs(rest) == 5000 && (whole % 2) != 0))
        r += rest > 0 ? 1 : -1;
    return r;
}

// The ten-thousandths in the decimal value a Double stands for: its 15 significant digits,
// so that 1.00015 is a tie, as written, rounded half to even in whole numbers, so that no
// digit is lost near the ends of the range; Overflow beyond the 64-bit count.
int64_t tenThousandthsOf(double value)
{
    // Infinities and NaN have no Currency value and raise Overflow.
    if (!std::isfinite(value))
        runtime::raiseError(runtime::errOverflow);
    // Both zeros return 0 here, before the sign test further down.
    if (value == 0.0)
        return 0;
    char buffer[40];
    // Scientific form with 14 digits after the point gives fifteen significant digits, rounded by
    // to_chars; the sign is dropped here and applied at the end.
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14).ptr;
    uint64_t digits = 0; // "d.ddddddddddddddde+x": fifteen digits, then the power of ten of the first
    const char* at = buffer;
    // Collects the digits before 'e' and skips the point: 12345.678 prints as 1.23456780000000e+04
    // and gives 123456780000000.
    for (; at < end && *at != 'e'; ++at)
        if (*at != '.')
            digits = digits * 10 + uint64_t(*at - '0');
    int exponent = 0;
    // from_chars does not accept a leading plus sign, so it is skipped; a minus sign is left for
    // from_chars to read.
    std::from_chars(at + (at[1] == '+' ? 2 : 1), end, exponent);
    // The digits are the value times 10^(14 - exponent), and ten-thousandths need times 10^4,
    // hence exponent - 10. For 12345.678 the shift is -6, and 123456780000000 / 10^6 = 123456780.
    const int shift = exponent - 10; // value = digits x 10^shift ten-thousandths
    uint64_t units = 0;
    // A shift above 4 means a magnitude of 10^15 or more, which is beyond any 64-bit count of
    // ten-thousandths.
    if (shift > 4) {
        runtime::raiseError(runtime::errOverflow);
    } else if (shift >= 0) {
        // At most fifteen digits times 10^4 stays below 2^64, so this product cannot wrap; the
        // limit test below catches values past the signed range.
        units = digits * kPowersOfTen[shift];
    } else if (-shift <= 18) {
        const uint64_t unit = kPowersOfTen[-shift];
        units = digits / unit;
        const uint64_t rest = digits % unit;
        // Half to even on the dropped digits: 1.00015 gives 100015000000000, unit 10^10, units
        // 10001 and a rest of exactly half. Since 10001 is odd, the result is 10002.
        if (rest * 2 > unit || (rest * 2 == unit && units % 2 != 0))
            ++units;
    }
    // A negative value may reach 2^63, one more than the positive maximum, so the most negative
    // count is reachable.
    const uint64_t limit = uint64_t(std::numeric_limits<int64_t>::max()) + (value < 0.0 ? 1 : 0);
    if (units > limit)
        runtime::raiseError(runtime::errOverflow);
    // Negating in unsigned arithmetic keeps 2^63 representable before the cast back.
    return value < 0.0 ? int64_t(0 - units) : int64_t(units);
}

template <class T>
T checkedWhole(int64_t v)
{
    // Any 64-bit value outside T's range raises Overflow, for example a Long of 40000 read as an
    // Integer.
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
        runtime::raiseError(runtime::errOverflow);
    return T(v);
}

// Currency's plain text: the whole units, then the ten-thousandths it holds without
// trailing zeros, so that no digit is lost to a Double.
QString currencyText(int64_t units)
{
    // The magnitude is taken unsigned so that the most negative count does not overflow when
    // negated.
    const uint64_t magnitude = units < 0 ? 0 - uint64_t(units) : uint64_t(units);
    QString text = QString::number(magnitude / 10000);
    if (const uint64_t fraction = magnitude % 10000) {
        // The fraction is padded to four digits and then stripped of trailing zeros: 500 becomes
        // 0500 and then 05, so 500 ten-thousandths print as 0.05, and -12345 prints as -1.2345.
        QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u'.' + digits;
    }
    return units < 0 ? u'-' + text : text;
}

} // namespace

Variant::Variant(NullTag) : type_(VarType::Null) {}
// Integer and Long both sit sign-extended in the 64-bit slot.
Variant::Variant(int16_t v) : type_(VarType::Integer) { i_ = v; }
Variant::Variant(int32_t v) : type_(VarType::Long) { i_ = v; }
// A Single is stored widened to double; toString narrows its text back to seven digits.
Variant::Variant(float v) : type_(VarType::Single) { d_ = v; }
Variant::Variant(double v) : type_(VarType::Double) { d_ = v; }
Variant::Variant(const QString& v) : type_(VarType::String), s_(v) {}
Variant::Variant(const char16_t* v) : type_(VarType::String), s_(QString::fromUtf16(v)) {}
Variant::Variant(const char* v) : type_(VarType::String), s_(QString::fromUtf8(v)) {}
// A null pointer gives an Object Variant without an object, which typeName reports as Nothing; a
// non-null one is held with an added reference that clear() releases.
Variant::Variant(Dispatch* object) : type_(VarType::Object), obj_(object)
{
    if (obj_)
        obj_->addRef();
}
Variant::Variant(const ComPtr<Dispatch>& object) : Variant(object.get()) {}

Variant Variant::fromBool(bool v)
{
    Variant r;
    r.type_ = VarType::Boolean;
    // Booleans are stored as -1 or 0, so toBool, toString and comparisons see the interface
    // values.
    r.i_ = v ? kTrue : kFalse;
    return r;
}

Variant Variant::fromDate(double automationDate)
{
    Variant r;
    r.type_ = VarType::Date;
    r.d_ = automationDate;
    return r;
}

Variant Variant::fromCurrency(int64_t tenThousandths)
{
    Variant r;
    r.type_ = VarType::Currency;
    r.i_ = tenThousandths;
    return r;
}

Variant Variant::fromDecimal(int64_t whole)
{
    Variant r;
    r.type_ = VarType::Decimal;
    r.i_ = whole;
    return r;
}

Variant Variant::fromByte(uint8_t v)
{
    Variant r;
    r.type_ = VarType::Byte;
    r.i_ = v;
    return r;
}

Variant Variant::byRef(Variant& target)
{
    // The result's own type stays Empty; type() and every conversion look through ref_ to the
    // target.
    Variant r;
    // A reference to a reference refers to the final variable: no chains to outlive.
    r.ref_ = &target.target();
    return r;
}

// A copy shares the object with an added reference; a copy of a by-reference Variant refers to the
// same variable.
Variant::Variant(const Variant& o) { copyFrom(o); }
Variant::Variant(Variant&& o) noexcept
    : type_(o.type_), s_(std::move(o.s_)), obj_(std::exchange(o.obj_, nullptr)), ref_(std::exchange(o.ref_, nullptr))
{
    i_ = o.i_;
    // The moved-from Variant is left Empty with no object and no reference, so its destructor
    // releases nothing.
    o.type_ = VarType::Empty;
    o.i_ = 0;
}

Variant& Variant::operator=(const Variant& o)
{
    if (this != &o) {
        Variant copy(o); // o may live inside this Variant's object graph
        *this = std::move(copy);
    }
    return *this;
}

Variant& Variant::operator=(Variant&& o) noexcept
{
    if (this != &o) {
        // The old object is released before o's is taken over; self-move is skipped so that o is
        // not cleared.
        clear();
        type_ = o.type_;
        i_ = o.i_;
        s_ = std::move(o.s_);
        obj_ = std::exchange(o.obj_, nullptr);
        ref_ = std::exchange(o.ref_, nullptr);
        o.type_ = VarType::Empty;
        o.i_ = 0;
    }
    return *this;
}

Variant::~Variant() { clear(); }

void Variant::clear()
{
    if (obj_)
        std::exchange(obj_, nullptr)->release();
    s_.clear();
    ref_ = nullptr;
    type_ = VarType::Empty;
    i_ = 0;
}

void Variant::copyFrom(const Variant& o)
{
    type_ = o.type_;
    // Copying the integer slot copies the whole union, so a double value comes along too.
    i_ = o.i_;
    s_ = o.s_;
    obj_ = o.obj_;
    if (obj_)
        obj_->addRef();
    ref_ = o.ref_;
}

VarType Variant::type() const { return target().type_; }

bool Variant::isNumber() const
{
    switch (type()) {
    case VarType::Integer: case VarType::Long: case VarType::Single: case VarType::Double:
    case VarType::Currency: case VarType::Decimal: case VarType::Byte: case VarType::Boolean:
        return true;
    default:
        return false;
    }
}

// Only one step is followed, because byRef always points at a variable that is not itself a
// reference.
Variant& Variant::target() { return ref_ ? *ref_ : *this; }
const Variant& Variant::target() const { return ref_ ? *ref_ : *this; }

void Variant::assign(const Variant& value)
{
    // The source is read through its target, so assigning from a reference copies the referred
    // value, not the reference.
    target() = value.target();
}

double Variant::toDouble() const
{
    const Variant& v = target();
    switch (v.type_) {
    case VarType::Empty: return 0.0;
    case VarType::Null: invalidUseOfNull();
    // Integer-slot kinds convert directly; a Boolean True gives -1.
    case VarType::Integer: case VarType::Long: case VarType::Boolean: case VarType::Byte: case VarType::Decimal:
        return double(v.i_);
    case VarType::Single: case VarType::Double: case VarType::Date:
        return v.d_;
    // Currency divides its ten-thousandths, so 12345 gives 1.2345.
    case VarType::Currency: return double(v.i_) / 10000.0;
    case VarType::String: return runtime::toNumber(v.s_);
    // Object and Error have no number and raise Type mismatch.
    default: typeMismatch();
    }
}

int16_t Variant::toInteger() const
{
    const Variant& v = target();
    switch (v.type_) {
    // These three always fit in 16 bits, since their constructors and factories store only 16-bit
    // or smaller values.
    case VarType::Integer: case VarType::Boolean: case VarType::Byte:
        return int16_t(v.i_);
    // A Long or Decimal outside -32768..32767 raises Overflow rather than wrapping; for example,
    // Currency 327675000 (32767.5) rounds to the even 32768 and overflows.
    case VarType::Long: case VarType::Decimal: return checkedWhole<int16_t>(v.i_);
    // Round the exact ten-thousandths, not a double approximation of them.
    case VarType::Currency: return checkedWhole<int16_t>(roundTenThousandths(v.i_));
    default:
        return runtime::toInteger(toDouble());
    }
}

int32_t Variant::toLong() const
{
    const Variant& v = target();
    switch (v.type_) {
    case VarType::Integer: case VarType::Long: case VarType::Boolean: case VarType::Byte:
        // Integer, Long, Boolean and Byte already fit in 32 bits.
        return int32_t(v.i_);
    case VarType::Decimal: return checkedWhole<int32_t>(v.i_);
    // Rounds exactly as in toInteger, then applies the 32-bit range test.
    case VarType::Currency: return checkedWhole<int32_t>(roundTenThousandths(v.i_));
    default:
        return runtime::toLong(toDouble());
    }
}

float Variant::toSingle() const
{
    const double d = toDouble();
    // Infinities and NaN pass through unchanged; only a finite magnitude above the largest float
    // raises Overflow.
    if (std::isfinite(d) && std::abs(d) > double(std::numeric_limits<float>::max()))
        runtime::raiseError(runtime::errOverflow);
    return float(d);
}

double Variant::toDate() const
{
    const Variant& v = target();
    double d = 0.0;
    switch (v.type_) {
    case VarType::Date: return v.d_;
    case VarType::Null: invalidUseOfNull();
    case VarType::String:
        if (!runtime::tryToDate(v.s_, d))
            typeMismatch();
        return d;
    default:
        d = toDouble();
    }
    if (!runtime::isDateInRange(d))
        runtime::raiseError(runtime::errOverflow);
    return d;
}

int64_t Variant::toCurrency() const
{
    const Variant& v = target();
    if (v.type_ == VarType::Currency)
        return v.i_;
    if (v.type_ == VarType::Integer || v.type_ == VarType::Long || v.type_ == VarType::Boolean || v.type_ == VarType::Byte)
        return v.i_ * 10000;
    if (v.type_ == VarType::Decimal) {
        int64_t units = 0;
        // A Decimal is a full 64-bit whole number, so the product can overflow and is checked.
        if (__builtin_mul_overflow(v.i_, int64_t{10000}, &units))
            runtime::raiseError(runtime::errOverflow);
        return units;
    }
    // Single, Double, Date, String and Empty go through a Double, which tenThousandthsOf rounds
    // exactly, raising Overflow past the 64-bit range.
    return tenThousandthsOf(toDouble());
}

bool Variant::toBool() const
{
    const Variant& v = target();
    switch (v.type_) {
    case VarType::Empty: return false;
    case VarType::Null: invalidUseOfNull();
    case VarType::String: {
        // The text is trimmed only for the word tests; the number test reads the original text.
        const QString t = v.s_.trimmed();
        if (t.compare(u"True", Qt::CaseInsensitive) == 0) return true;
        if (t.compare(u"False", Qt::CaseInsensitive) == 0) return false;
        double d = 0.0;
        if (!runtime::tryToNumber(v.s_, d))
            typeMismatch();
        return d != 0.0;
    }
    case VarType::Currency: case VarType::Integer: case VarType::Long: case VarType::Boolean: case VarType::Byte:
    case VarType::Decimal:
        // Currency tests its ten-thousandths, so any non-zero fraction counts as True.
        return v.i_ != 0;
    case VarType::Single: case VarType::Double: case VarType::Date:
        return v.d_ != 0.0;
    default: typeMismatch();
    }
}

QString Variant::toString() const
{
    const Variant& v = target();
    switch (v.type_) {
    case VarType::Empty: return QString();
    case VarType::Null: invalidUseOfNull();
    case VarType::Integer: case VarType::Long: case VarType::Byte: case VarType::Decimal:
        return QString::number(v.i_);
    case VarType::Boolean: return v.i_ ? QStringLiteral("True") : QStringLiteral("False");
    // 0.1f widens to 0.100000001490116..., which seven digits bring back to 0.1 before formatting.
    case VarType::Single:
        // A Single shows its own seven significant digits, not those of its double widening.
        return runtime::numberText(QString::number(v.d_, 'g', 7).toDouble());
    case VarType::Double: return runtime::numberText(v.d_);
    case VarType::Currency: return currencyText(v.i_);
    case VarType::Date: return runtime::dateText(v.d_);
    case VarType::String: return v.s_;
    default: typeMismatch();
    }
}

ComPtr<Dispatch> Variant::toObject() const
{
    const Variant& v = target();
    if (v.type_ != VarType::Object)
        typeMismatch();
    // A Nothing object gives an empty ComPtr.
    return ComPtr<Dispatch>(v.obj_);
}

int64_t Variant::rawInteger() const { return target().i_; }
double Variant::rawReal() const { return target().d_; }
const QString& Variant::rawString() const { return target().s_; }

bool operator==(const Variant& x, const Variant& y)
{
    const Variant& a = x.target();
    const Variant& b = y.target();
    // Different types never compare equal, even with the same number: Integer 1 and Long 1 differ.
    if (a.type_ != b.type_)
        return false;
    switch (a.type_) {
    case VarType::Empty: case VarType::Null: return true;
    // Real values compare as doubles, so NaN never equals itself.
    case VarType::Single: case VarType::Double: case VarType::Date: return a.d_ == b.d_;
    case VarType::String: return a.s_ == b.s_;
    // Objects compare by pointer identity, not by contents.
    case VarType::Object: return a.obj_ == b.obj_;
    // Every other type compares the integer slot.
    default: return a.i_ == b.i_;
    }
}

QString Variant::typeName() const
{
    const Variant& v = target();
    switch (v.type_) {
    case VarType::Empty: return QStringLiteral("Empty");
    case VarType::Null: return QStringLiteral("Null");
    case VarType::Integer: return QStringLiteral("Integer");
    case VarType::Long: return QStringLiteral("Long");
    case VarType::Single: return QStringLiteral("Single");
    case VarType::Double: return QStringLiteral("Double");
    case VarType::Currency: return QStringLiteral("Currency");
    case VarType::Date: return QStringLiteral("Date");
    case VarType::String: return QStringLiteral("String");
    // An Object without a pointer is reported as Nothing.
    case VarType::Object: return v.obj_ ? QStringLiteral("Object") : QStringLiteral("Nothing");
    case VarType::Error: return QStringLiteral("Error");
    case VarType::Boolean: return QStringLiteral("Boolean");
    case VarType::Decimal: return QStringLiteral("Decimal");
    case VarType::Byte: return QStringLiteral("Byte");
    }
    // Reached only for a code that has no case above.
    return QStringLiteral("Unknown");
}

} // namespace automation
