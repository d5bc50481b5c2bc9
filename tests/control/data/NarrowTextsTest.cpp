// The texts the automatic width rule knows not to widen their column: known only at the width
// and measure they were measured at, the last few kept, texts that differ only in their
// digits alike when the measure says digits share one width, and no comparing for a while in
// a column whose texts never repeat.
#include "control/data/NarrowTexts.h"

#include <gtest/gtest.h>

namespace {

using HalvernGridCtl::NarrowTexts;
using Scale = NarrowTexts::Scale;

const auto kDigitsDiffer = [] { return false; };

TEST(NarrowTextsTest, KnowsATextOnlyAtTheWidthAndMeasureItWasMeasuredAt)
{
    NarrowTexts narrow;
    const Scale at900{900, 1};
    EXPECT_FALSE(narrow.contains(u"Senior", at900, kDigitsDiffer));
    narrow.add(u"Senior", at900);
    narrow.add(u"General", at900);
    EXPECT_TRUE(narrow.contains(u"Senior", at900, kDigitsDiffer));
    EXPECT_TRUE(narrow.contains(u"General", at900, kDigitsDiffer));
    EXPECT_FALSE(narrow.contains(u"Senio", at900, kDigitsDiffer));
    EXPECT_FALSE(narrow.contains(u"Seniors", at900, kDigitsDiffer));
    EXPECT_FALSE(narrow.contains(u"Senior", Scale{900, 2}, kDigitsDiffer)); // the font changed
    const Scale at1005{1005, 1};
    EXPECT_FALSE(narrow.contains(u"Senior", at1005, kDigitsDiffer)); // the column widened
    narrow.add(u"Jounior", at1005);
    EXPECT_FALSE(narrow.contains(u"Senior", at1005, kDigitsDiffer)); // the old width's texts went with it
    EXPECT_TRUE(narrow.contains(u"Jounior", at1005, kDigitsDiffer));
    EXPECT_FALSE(narrow.contains(u"Jounior", at900, kDigitsDiffer));
}

TEST(NarrowTextsTest, TextsDifferingOnlyInDigitsAreAlikeWhenTheMeasureSaysSo)
{
    struct Case {
        const char16_t* kept;
        const char16_t* asked;
        bool digitsShareWidth;
        bool known;
        bool asksTheMeasure;
    };
    const Case cases[] = {
        {u"Staff Member 1234", u"Staff Member 9876", true, true, true},
        {u"01/02/1999", u"28/11/2023", true, true, true},
        {u"Staff Member 1234", u"Staff Member 9876", false, false, true},
        {u"Staff Member 1234", u"Staff Member 12345", true, false, false}, // another length
        {u"Staff Member 1234", u"Staff Membex 1234", true, false, false}, // a letter differs
        {u"Item 12", u"Item 1a", true, false, false},                     // a digit against a letter
        {u"\u00C9t\u00E9 12", u"\u00C9t\u00E9 34", true, false, false},   // not ASCII: measured
        {u"a\t12", u"a\t34", true, false, false},                         // a tab: measured
        {u"Grade 7", u"Grade 7", false, true, false},                     // the same text
        // the same kinds of difference within the first eight characters, compared together
        {u"12345678 Item", u"1234567x Item", true, false, false},
        {u"\u00C9t\u00E9 number 12", u"\u00C9t\u00E9 number 34", true, false, false},
        {u"tab\there 1234", u"tab\there 5678", true, false, false},
        {u"1234/5678/90 x", u"9876/5432/10 x", true, true, true},
    };
    for (const Case& c : cases) {
        NarrowTexts narrow;
        const Scale scale{1200, 7};
        narrow.add(c.kept, scale);
        int asked = 0;
        const bool known = narrow.contains(c.asked, scale, [&] {
            ++asked;
            return c.digitsShareWidth;
        });
        EXPECT_EQ(known, c.known) << QString::fromUtf16(c.asked).toStdString();
        EXPECT_EQ(asked, c.asksTheMeasure ? 1 : 0) << QString::fromUtf16(c.asked).toStdString();
    }
}

// Texts are compared many characters at a time: a difference counts the same at every place
// of every length, below, at and past one block of eight. Only a digit against a digit is
// alike; the other digits of the asked text differ too, so the place is all that can match.
TEST(NarrowTextsTest, ADifferenceCountsTheSameWhereverItStands)
{
    struct Change {
        char16_t kept, asked;
        bool alike;
    };
    const Change changes[] = {
        {u'5', u'8', true},         {u'0', u'9', true},         {u'5', u'a', false},
        {u'a', u'5', false},        {u'a', u'b', false},        {u'/', u':', false}, // beside the digits
        {u'\t', u'\t', false},      {0x1F, 0x1F, false},        {0x7F, 0x7F, false}, // not printable
        {u'\u00E9', u'\u00E9', false}, {u'\u0130', u'\u0130', false}, // not ASCII
    };
    const QString base = QStringLiteral("Ab3 x7/9Q-2 z5(8)k1m");
    const Scale scale{1200, 7};
    for (qsizetype length = 1; length <= base.size(); ++length)
        for (qsizetype at = 0; at < length; ++at)
            for (const Change& change : changes) {
                QString kept = base.left(length), asked = kept;
                for (QChar& c : asked)
                    if (c.isDigit())
                        c = QChar(u'0' + (c.unicode() - u'0' + 1) % 10);
                kept[at] = QChar(change.kept);
                asked[at] = QChar(change.asked);
                NarrowTexts narrow;
                narrow.add(kept, scale);
                const bool known = narrow.contains(asked, scale, [] { return true; });
                EXPECT_EQ(known, change.alike || asked == kept)
                    << "length " << length << " at " << at << " kept " << int(change.kept) << " asked " << int(change.asked);
            }
}

TEST(NarrowTextsTest, KeepsTheLastFewAndRestsOnTextsThatNeverRepeat)
{
    NarrowTexts narrow;
    const Scale scale{900, 1};
    for (int i = 0; i < 20; ++i)
        narrow.add(QStringLiteral("x%1").arg(i), scale);
    for (int i = 12; i < 20; ++i)
        EXPECT_TRUE(narrow.contains(QStringLiteral("x%1").arg(i), scale, kDigitsDiffer)) << i;
    EXPECT_FALSE(narrow.contains(u"x0", scale, kDigitsDiffer));
    for (int i = 0; i < 300; ++i)
        EXPECT_FALSE(narrow.contains(QStringLiteral("y%1").arg(i), scale, kDigitsDiffer));
    // Resting: even a kept text is not compared, and nothing is kept meanwhile.
    EXPECT_FALSE(narrow.contains(u"x19", scale, kDigitsDiffer));
    narrow.add(u"late", scale);
    int lookups = 1;
    while (!narrow.contains(u"x19", scale, kDigitsDiffer) && lookups < 100000)
        ++lookups;
    EXPECT_GT(lookups, 1000); // a long rest...
    EXPECT_LT(lookups, 100000); // ...that ends
    EXPECT_FALSE(narrow.contains(u"late", scale, kDigitsDiffer));
}

} // namespace
