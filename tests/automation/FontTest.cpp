/*
 * Tests the Font object. Listeners are called only when a value really changes, and can be removed
 * by the id they got. Size is rounded to four decimals and bounded. The comma-separated text form
 * reads back to an equal font and rejects malformed text. Properties are reached through Dispatch
 * with names matched regardless of case.
 */
#include "platform/automation/Font.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/automation/Variant.h"
#include <gtest/gtest.h>

using namespace automation;

TEST(Font, ListenersHearEachRealChangeAndCanLeave)
{
    auto font = Font::create(QStringLiteral("Arial"), 9);
    int calls = 0;
    // The returned id is the handle that removeListener needs.
    const int id = font->addListener([&] { ++calls; });
    font->setSize(9.75);
    font->setBold(true);
    // Only the size change and the first setBold count, so calls is 2.
    font->setBold(true); // no change, no call
    EXPECT_EQ(calls, 2);
    // Bold shows in the weight as 700; the text form below carries 400 for a font that is not
    // bold.
    EXPECT_EQ(font->weight(), 700);
    font->removeListener(id);
    font->setItalic(true);
    EXPECT_EQ(calls, 2);
}

TEST(Font, SizeKeepsFourDecimalsAndRejectsImpossibleSizes)
{
    auto font = Font::create();
    // 9.123456 is kept to four decimals, giving 9.1235.
    font->setSize(9.123456);
    EXPECT_DOUBLE_EQ(font->size(), 9.1235);
    // Zero, a negative size and 2160.5 each raise errInvalidPropertyValue, and afterwards the size
    // is still 9.1235.
    for (double bad : {0.0, -1.0, 2160.5}) {
        SCOPED_TRACE(bad);
        try {
            font->setSize(bad);
            ADD_FAILURE() << "no error";
        } catch (const runtime::RuntimeError& e) {
            EXPECT_EQ(e.number(), runtime::errInvalidPropertyValue);
        }
    }
    EXPECT_DOUBLE_EQ(font->size(), 9.1235);
}

TEST(Font, TextFormRoundTripsAndRejectsMalformedText)
{
    auto font = Font::create(QStringLiteral("Sans, Condensed"), 9.75);
    font->setUnderline(true);
    font->setCharset(1);
    const QString text = font->toText();
    // The field order is name, size, four flags, weight and charset, with underline as the third
    // flag. The name keeps its own comma, so reading the text back must not split on it.
    EXPECT_EQ(text, "Sans, Condensed,9.75,0,0,1,0,400,1");
    auto back = Font::fromText(text);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->sameAs(*font));
    // A first flag of 1 makes the font bold, and its weight becomes 700 even though the weight
    // field says 400.
    EXPECT_EQ(Font::fromText(QStringLiteral("MS Sans Serif,8.25,1,0,0,0,400,0"))->weight(), 700);
    // Each text fails for a different reason: it is empty, has too few fields, has a size that is
    // not a number, has an empty name, or has a size of zero.
    for (const char* bad : {"", "Arial,9", "Arial,x,0,0,0,0,400,0", ",9,0,0,0,0,400,0", "Arial,0,0,0,0,0,400,0"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Font::fromText(QString::fromLatin1(bad)));
    }
}

TEST(Font, DispatchReadsAndWritesTheDescription)
{
    auto font = Font::create(QStringLiteral("Arial"), 8);
    ComPtr<Dispatch> d = font.query<Dispatch>();
    ASSERT_TRUE(d);
    DispId id = 0;
    // "bold" and, further down, "Size" resolve despite their letter case.
    ASSERT_EQ(d->getIdOfName(QStringLiteral("bold"), id), status::kOk);
    Args put{Variant::fromBool(true)};
    EXPECT_EQ(d->invoke(id, InvokeKind::PropertyPut, put, nullptr, nullptr), status::kOk);
    EXPECT_TRUE(font->bold());

    ASSERT_EQ(d->getIdOfName(QStringLiteral("Size"), id), status::kOk);
    Args none;
    Variant size;
    EXPECT_EQ(d->invoke(id, InvokeKind::PropertyGet, none, &size, nullptr), status::kOk);
    EXPECT_DOUBLE_EQ(size.toDouble(), 8.0);

    Args bad{Variant(-3.0)};
    ExceptionInfo info;
    // A rejected put answers kException and puts the error number into info instead of throwing.
    EXPECT_EQ(d->invoke(id, InvokeKind::PropertyPut, bad, nullptr, &info), status::kException);
    EXPECT_EQ(info.number, runtime::errInvalidPropertyValue);
    EXPECT_EQ(d->invoke(99, InvokeKind::PropertyGet, none, &size, nullptr), status::kMemberNotFound);
    EXPECT_EQ(d->getIdOfName(QStringLiteral("Colour"), id), status::kUnknownName);
}
