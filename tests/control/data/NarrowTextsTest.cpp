// The texts a load knows not to widen their column: known only at the width they were
// measured at, the last few kept, and none kept for a column whose texts never repeat.
#include "control/data/NarrowTexts.h"

#include <gtest/gtest.h>

namespace {

using HalvernGridCtl::NarrowTexts;

TEST(NarrowTextsTest, KnowsATextOnlyAtTheWidthItWasMeasuredAt)
{
    NarrowTexts narrow;
    EXPECT_FALSE(narrow.contains(u"Senior", 900));
    narrow.add(u"Senior", 900);
    narrow.add(u"General", 900);
    EXPECT_TRUE(narrow.contains(u"Senior", 900));
    EXPECT_TRUE(narrow.contains(u"General", 900));
    EXPECT_FALSE(narrow.contains(u"Senio", 900));
    EXPECT_FALSE(narrow.contains(u"Seniors", 900));
    EXPECT_FALSE(narrow.contains(u"Senior", 1005)); // the column widened: measured again
    narrow.add(u"Jounior", 1005);
    EXPECT_FALSE(narrow.contains(u"Senior", 1005)); // the texts of the old width went with it
    EXPECT_TRUE(narrow.contains(u"Jounior", 1005));
    EXPECT_FALSE(narrow.contains(u"Jounior", 900));
}

TEST(NarrowTextsTest, KeepsTheLastFewAndGivesUpOnTextsThatNeverRepeat)
{
    NarrowTexts narrow;
    for (int i = 0; i < 20; ++i)
        narrow.add(QString::number(i), 900);
    for (int i = 12; i < 20; ++i)
        EXPECT_TRUE(narrow.contains(QString::number(i), 900)) << i;
    EXPECT_FALSE(narrow.contains(u"0", 900));
    for (int i = 0; i < 300; ++i)
        EXPECT_FALSE(narrow.contains(QStringLiteral("x%1").arg(i), 900));
    narrow.add(u"late", 900);
    EXPECT_FALSE(narrow.contains(u"late", 900));
    EXPECT_FALSE(narrow.contains(u"19", 900));
}

} // namespace
