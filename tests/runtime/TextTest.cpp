/*
 * Checks the text helpers. The trims strip only the space character, and upperCase changes
 * letters, including those outside ASCII. UpperCased, viewed as a string, must equal upperCase.
 * split keeps every empty piece.
 */
#include "QStringPrinter.h"
#include "platform/runtime/Text.h"
#include <gtest/gtest.h>

using namespace runtime;

namespace {

TEST(Trim, RemovesSpacesOnly)
{
    EXPECT_EQ(trim("  a b  "), "a b");
    EXPECT_EQ(trim("   "), "");
    EXPECT_EQ(trim(""), "");
    // Tabs, newlines and no-break spaces are not trimmed.
    EXPECT_EQ(trim("\ta\t"), "\ta\t");
    EXPECT_EQ(trim(QStringLiteral(u"\u00a0x\u00a0")), QStringLiteral(u"\u00a0x\u00a0"));
    EXPECT_EQ(trim(" \n x \n "), "\n x \n");
    EXPECT_EQ(trimLeft("  x  "), "x  ");
    EXPECT_EQ(trimRight("  x  "), "  x");
}

TEST(UpperCase, ConvertsLettersOnly)
{
    EXPECT_EQ(upperCase("Numeric 2"), "NUMERIC 2");
    EXPECT_EQ(upperCase(QStringLiteral(u"\u00e4b")), QStringLiteral(u"\u00c4B"));
}

TEST(UpperCase, WithoutAHeapStringIsTheSameText)
{
    // Covers a null string, ASCII punctuation, a non-ASCII letter, a word whose Unicode upper case
    // is longer than itself, and a 300-character text.
    for (const QString& text : {QString(), QStringLiteral("Numeric 2 ~{az}@`"), QStringLiteral(u"\u00e4b"),
                                QStringLiteral(u"stra\u00dfe"), QString(300, u'q')})
        EXPECT_EQ(QStringView(UpperCased(text)), upperCase(text)) << text.toStdString();
}

TEST(Split, KeepsEveryPiece)
{
    EXPECT_EQ(split("a,,b", ","), (QStringList{"a", "", "b"}));
    EXPECT_EQ(split("", ","), QStringList{""});
    EXPECT_EQ(split(",", ","), (QStringList{"", ""}));
    EXPECT_EQ(split("a||b||", "||"), (QStringList{"a", "b", ""}));
    // An empty separator yields the whole text as a single piece.
    EXPECT_EQ(split("abc", ""), QStringList{"abc"});
    EXPECT_EQ(split("aXb", "x"), QStringList{"aXb"}); // the separator is compared exactly
}

} // namespace
