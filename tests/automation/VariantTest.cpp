/*
 * Tests Variant conversions, text forms, references, equality, object lifetime and type names.
 * Number conversions round halves to even and raise Overflow, Type mismatch or Invalid use of
 * Null, as the cases show. errorOf runs a lambda and returns the number it raised; the tests
 * compare that against 0 when nothing should be raised. Currency values are counts of
 * ten-thousandths, so fromCurrency(25000) is 2.5.
 */
#include "platform/automation/Font.h"
#include "support/RaisedError.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/automation/Variant.h"
#include "platform/runtime/Dates.h"
#include <gtest/gtest.h>
#include <functional>

using namespace automation;

namespace {

// One row for the Long and Integer tables. expected is checked only when error is 0.
struct LongCase {
    const char* what;
    Variant value;
    int32_t expected; // when error == 0
    int32_t error;
};

} // namespace

TEST(VariantConversion, ToLongRoundsHalfToEvenAndRaisesTheUsualErrors)
{
    // 2.5 gives 2 and 3.5 gives 4, and the Currency 25000, 35000 and -15000 give 2, 4 and -2. Text
    // is trimmed before reading, True is -1, and Empty is 0. 2147483647.5 rounds to the even
    // 2147483648, which is past the largest Long.
    const LongCase cases[] = {
        {"2.5 rounds down to even", Variant(2.5), 2, 0},
        {"3.5 rounds up to even", Variant(3.5), 4, 0},
        {"-2.5 rounds to even", Variant(-2.5), -2, 0},
        {"currency 2.5", Variant::fromCurrency(25000), 2, 0},
        {"currency 3.5", Variant::fromCurrency(35000), 4, 0},
        {"currency -1.5", Variant::fromCurrency(-15000), -2, 0},
        {"numeric text", Variant(" 12 "), 12, 0},
        {"True is -1", Variant::fromBool(true), -1, 0},
        {"Empty is 0", Variant(), 0, 0},
        {"largest Long", Variant(2147483647.0), 2147483647, 0},
        {"rounds past the largest Long", Variant(2147483647.5), 0, runtime::errOverflow},
        {"below the smallest Long", Variant(-2147483649.0), 0, runtime::errOverflow},
        {"text that is no number", Variant("12abc"), 0, runtime::errTypeMismatch},
        {"empty text", Variant(""), 0, runtime::errTypeMismatch},
        {"Null", Variant(kNull), 0, runtime::errInvalidUseOfNull},
        {"object", Variant(static_cast<Dispatch*>(Font::create().get())), 0, runtime::errTypeMismatch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t got = 0;
        EXPECT_EQ(errorOf([&] { got = c.value.toLong(); }), c.error);
        if (c.error == 0) {
            EXPECT_EQ(got, c.expected);
        }
    }
}

TEST(VariantConversion, ToIntegerHasTheSixteenBitRange)
{
    // 32766.5 stays at 32766 and -32768.5 at -32768, since those are the even neighbours. 32767.5
    // rounds to 32768, and that overflows.
    const LongCase cases[] = {
        {"32766.5 to even", Variant(32766.5), 32766, 0},
        {"32767.5 rounds out of range", Variant(32767.5), 0, runtime::errOverflow},
        {"-32768.5 to even", Variant(-32768.5), -32768, 0},
        {"-32769", Variant(int32_t(-32769)), 0, runtime::errOverflow},
        {"Long 40000", Variant(int32_t(40000)), 0, runtime::errOverflow},
        {"text", Variant("-7"), -7, 0},
        {"Null", Variant(kNull), 0, runtime::errInvalidUseOfNull},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int16_t got = 0;
        EXPECT_EQ(errorOf([&] { got = c.value.toInteger(); }), c.error);
        if (c.error == 0) {
            EXPECT_EQ(got, c.expected);
        }
    }
}

TEST(VariantConversion, TextForms)
{
    // Printed from the Single's own shortest digits. Widened to a double, 0.1f would show as
    // 0.100000001490116.
    EXPECT_EQ(Variant(0.1f).toString(), "0.1"); // the Single's own digits, not its double widening
    EXPECT_EQ(Variant(0.1).toString(), "0.1");
    EXPECT_EQ(Variant(int16_t(-5)).toString(), "-5");
    // 12345 ten-thousandths are 1.2345.
    EXPECT_EQ(Variant::fromCurrency(12345).toString(), "1.2345");
    EXPECT_EQ(Variant::fromBool(true).toString(), "True");
    EXPECT_EQ(Variant::fromBool(false).toString(), "False");
    EXPECT_EQ(Variant().toString(), "");
    EXPECT_EQ(Variant::fromDate(runtime::fromYmdHms(2024, 1, 31)).toString(), runtime::dateText(runtime::fromYmdHms(2024, 1, 31)));
    // Empty gives an empty string, but Null raises.
    EXPECT_EQ(errorOf([] { (void)Variant(kNull).toString(); }), runtime::errInvalidUseOfNull);
}

TEST(VariantConversion, BooleansDatesSinglesAndCurrency)
{
    // Boolean text ignores case and surrounding blanks. "0" is read as a number, so it is False;
    // any nonzero number, such as 0.5, is True.
    EXPECT_TRUE(Variant("true").toBool());
    EXPECT_FALSE(Variant(" FALSE ").toBool());
    EXPECT_FALSE(Variant("0").toBool());
    EXPECT_TRUE(Variant(0.5).toBool());
    EXPECT_EQ(Variant::fromBool(true).toVBool(), kTrue);
    EXPECT_EQ(Variant::fromBool(true).rawInteger(), -1); // 16-bit True
    EXPECT_EQ(errorOf([] { (void)Variant("yes please").toBool(); }), runtime::errTypeMismatch);
    EXPECT_EQ(errorOf([] { (void)Variant(kNull).toBool(); }), runtime::errInvalidUseOfNull);

    EXPECT_DOUBLE_EQ(Variant("2024-01-31").toDate(), runtime::fromYmdHms(2024, 1, 31));
    EXPECT_EQ(errorOf([] { (void)Variant("not a date").toDate(); }), runtime::errTypeMismatch);
    // 1e9 days lies outside the date range.
    EXPECT_EQ(errorOf([] { (void)Variant(1e9).toDate(); }), runtime::errOverflow);

    EXPECT_EQ(errorOf([] { (void)Variant(1e300).toSingle(); }), runtime::errOverflow);
    // 1.00005 is 10000.5 ten-thousandths, which rounds to the even 10000. 1.00015 is 10001.5,
    // which rounds to 10002.
    EXPECT_EQ(Variant(1.00005).toCurrency(), 10000);   // half to even in the last place
    EXPECT_EQ(Variant(1.00015).toCurrency(), 10002);
    EXPECT_EQ(errorOf([] { (void)Variant(1e19).toCurrency(); }), runtime::errOverflow);
    EXPECT_EQ(errorOf([] { (void)Variant(int32_t(3)).toObject(); }), runtime::errTypeMismatch);
}

// Currency and Decimal show every digit they hold; a Double would round them to 15.
TEST(VariantConversion, CurrencyAndDecimalTextsAreExact)
{
    // Trailing zeros are dropped, so 10000 prints as "1", and every digit is kept, down to
    // INT64_MAX's 922337203685477.5807. A Decimal built from a 64-bit integer prints as that
    // integer.
    const std::pair<Variant, const char*> cases[] = {
        {Variant::fromCurrency(INT64_MAX), "922337203685477.5807"},
        {Variant::fromCurrency(INT64_MIN), "-922337203685477.5808"},
        {Variant::fromCurrency(10000), "1"},
        {Variant::fromCurrency(-15000), "-1.5"},
        {Variant::fromCurrency(1), "0.0001"},
        {Variant::fromCurrency(-1), "-0.0001"},
        {Variant::fromCurrency(0), "0"},
        {Variant::fromCurrency(123456789012345670), "12345678901234.567"},
        {Variant::fromDecimal(12345678901234567), "12345678901234567"},
        {Variant::fromDecimal(INT64_MIN), "-9223372036854775808"},
        {Variant::fromDecimal(INT64_MAX), "9223372036854775807"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(value.toString(), QString::fromUtf8(text)) << text;
        EXPECT_TRUE(value.isNumber()) << text;
    }
    EXPECT_EQ(Variant::fromDecimal(5).typeName(), "Decimal");
    EXPECT_EQ(Variant::fromDecimal(5), Variant::fromDecimal(5));
    // Equality needs the same type as well as the same value, so Decimal 5 and Long 5 differ.
    EXPECT_FALSE(Variant::fromDecimal(5) == Variant(int32_t(5)));
}

TEST(VariantConversion, DecimalConvertsWithinEachTypesRange)
{
    const Variant big = Variant::fromDecimal(12345678901234567);
    EXPECT_DOUBLE_EQ(big.toDouble(), 12345678901234567.0);
    EXPECT_TRUE(big.toBool());
    EXPECT_FALSE(Variant::fromDecimal(0).toBool());
    EXPECT_EQ(Variant::fromDecimal(-32768).toInteger(), -32768);
    EXPECT_EQ(Variant::fromDecimal(2147483647).toLong(), 2147483647);
    // 922337203685477 times 10000 still fits in 64 bits. 922337203685478 does not, and neither
    // does INT64_MIN times 10000.
    EXPECT_EQ(Variant::fromDecimal(922337203685477).toCurrency(), 9223372036854770000);
    EXPECT_EQ(errorOf([&] { (void)big.toLong(); }), runtime::errOverflow);
    EXPECT_EQ(errorOf([] { (void)Variant::fromDecimal(32768).toInteger(); }), runtime::errOverflow);
    EXPECT_EQ(errorOf([] { (void)Variant::fromDecimal(922337203685478).toCurrency(); }), runtime::errOverflow);
    EXPECT_EQ(errorOf([] { (void)Variant::fromDecimal(INT64_MIN).toCurrency(); }), runtime::errOverflow);
}

// Doubles at the ends of the Currency range: inside it they convert, just beyond it (where the
// count of ten-thousandths leaves 64 bits) they raise Overflow, never wrap around.
TEST(VariantConversion, CurrencyAtTheEdgesOfItsRange)
{
    EXPECT_EQ(Variant(922337203685477.0).toCurrency(), 9223372036854770000);
    EXPECT_EQ(Variant(-922337203685477.0).toCurrency(), -9223372036854770000);
    // At this size, doubles are spaced 0.125 apart, so 922337203685477.5807 is stored as .625.
    // Times 10000, that is past INT64_MAX's ...5807, so the conversion must raise.
    for (double edge : {922337203685477.5807, 922337203685477.6, 922337203685477.625, 922337203685477.75,
                        922337203685478.0, -922337203685477.5807, -922337203685477.625, -922337203685477.75,
                        -922337203685478.0, 1e300, -1e300})
        EXPECT_EQ(errorOf([edge] { (void)Variant(edge).toCurrency(); }), runtime::errOverflow) << edge;
    // Text is read at full precision and is checked against the same limit.
    EXPECT_EQ(errorOf([] { (void)Variant("922337203685477.6").toCurrency(); }), runtime::errOverflow);
}

TEST(VariantReference, ReadsAndWritesReachTheCallersVariable)
{
    Variant callers(int16_t(5));
    Variant ref = Variant::byRef(callers);
    EXPECT_TRUE(ref.isByRef());
    EXPECT_EQ(ref.type(), VarType::Integer);
    EXPECT_EQ(ref.toLong(), 5);

    // Copying a reference copies the binding, so the write lands in callers.
    Variant copy = ref; // a copy of a reference refers to the same variable
    copy.assign(Variant("changed"));
    EXPECT_EQ(callers.type(), VarType::String);
    EXPECT_EQ(callers.toString(), "changed");

    // A reference to a reference binds straight to callers, as the target() check proves.
    Variant refToRef = Variant::byRef(ref); // collapses to the final variable
    refToRef.assign(Variant::fromBool(true));
    EXPECT_EQ(callers, Variant::fromBool(true));
    EXPECT_EQ(&refToRef.target(), &callers);

    // Plain assignment replaces the reference itself and leaves callers unchanged.
    ref = Variant(int32_t(1)); // plain assignment rebinds, it does not write through
    EXPECT_FALSE(ref.isByRef());
    EXPECT_EQ(callers, Variant::fromBool(true));
}

TEST(VariantEquality, SameTypeAndValueStringsByCodeUnit)
{
    // Narrow and UTF-16 literals compare equal. The comparison is case-sensitive, strings are not
    // normalised, Integer 1 and Long 1 differ, and Empty is not Null.
    EXPECT_EQ(Variant("abc"), Variant(u"abc"));
    EXPECT_NE(Variant("abc"), Variant("ABC"));
    EXPECT_NE(Variant(QString::fromUtf16(u"\u00e9")), Variant(QString::fromUtf16(u"e\u0301"))); // no normalisation
    EXPECT_NE(Variant(int16_t(1)), Variant(int32_t(1)));
    EXPECT_EQ(Variant(kNull), Variant(kNull));
    EXPECT_NE(Variant(), Variant(kNull));
}

TEST(VariantObject, HoldsAReferenceWhileItLives)
{
    ComPtr<Font> font = Font::create();
    // addRef returns the new count, so minus one is the count before it; the release undoes the
    // extra reference.
    const uint32_t before = font->addRef() - 1;
    font->release();
    {
        Variant v(static_cast<Dispatch*>(font.get()));
        Variant copy = v;
        // Each living Variant holds one reference, so v and copy add two. Once both leave scope,
        // the count is back at before.
        EXPECT_EQ(font->addRef() - 1, before + 2);
        font->release();
        EXPECT_EQ(copy.toObject().get(), font.get());
        EXPECT_EQ(v.typeName(), "Object");
    }
    EXPECT_EQ(font->addRef() - 1, before);
    font->release();
    // A null object is named "Nothing", not "Object".
    EXPECT_EQ(Variant(static_cast<Dispatch*>(nullptr)).typeName(), "Nothing");
}

TEST(VariantTypeName, NamesAsTheRunTimeReportsThem)
{
    EXPECT_EQ(Variant().typeName(), "Empty");
    EXPECT_EQ(Variant(kNull).typeName(), "Null");
    EXPECT_EQ(Variant(int16_t(1)).typeName(), "Integer");
    EXPECT_EQ(Variant(int32_t(1)).typeName(), "Long");
    EXPECT_EQ(Variant(1.0f).typeName(), "Single");
    EXPECT_EQ(Variant(1.0).typeName(), "Double");
    EXPECT_EQ(Variant::fromCurrency(1).typeName(), "Currency");
    EXPECT_EQ(Variant::fromDate(1).typeName(), "Date");
    EXPECT_EQ(Variant("x").typeName(), "String");
    EXPECT_EQ(Variant::fromBool(true).typeName(), "Boolean");
    EXPECT_EQ(Variant::fromByte(1).typeName(), "Byte");
}
