/*
 * Tests Guid text handling. Parsing accepts braces or none and letters in either case, and fills
 * the numeric fields. Printing always adds braces and uses upper-case letters, and a printed value
 * parses back to the same Guid. Malformed text parses to nothing.
 */
#include "platform/automation/Com.h"
#include <gtest/gtest.h>

using automation::Guid;

TEST(Guid, ParsesWithOrWithoutBracesInAnyCaseAndPrintsUpperCase)
{
    const auto g = Guid::parse(QStringLiteral("6c5b15e6-c3c6-4aba-9e6b-010cf1346542"));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->data1, 0x6C5B15E6u);
    EXPECT_EQ(g->data2, 0xC3C6);
    EXPECT_EQ(g->data4[0], 0x9E);
    EXPECT_EQ(g->data4[7], 0x42);
    EXPECT_EQ(g->toString(), "{6C5B15E6-C3C6-4ABA-9E6B-010CF1346542}");
    // Printing and parsing again gives an equal value.
    EXPECT_EQ(Guid::parse(g->toString()), g);
    EXPECT_FALSE(g->isNull());
    EXPECT_TRUE(Guid{}.isNull());
}

TEST(Guid, RejectsMalformedText)
{
    // In turn: empty text, a missing closing brace, no hyphens, a non-hex digit, a last group too
    // short, and a dotted name instead of an id.
    for (const char* bad : {"", "{6C5B15E6-C3C6-4ABA-9E6B-010CF1346542", "6C5B15E6C3C64ABA9E6B010CF1346542",
                            "{6C5B15E6-C3C6-4ABA-9E6B-010CF134654G}", "{6C5B15E6-C3C6-4ABA-9E6B-010CF13465}",
                            "HalvernGridCtl.HalvernGrid"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Guid::parse(QString::fromLatin1(bad)));
    }
}
