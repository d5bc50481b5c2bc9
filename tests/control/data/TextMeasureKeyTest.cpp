// The number the width rule keeps its widths under stays while its font stays as it was; where
// the key says digits share one width, texts that differ only in their digits measure the same
// in the control's TextWidth, in every font here.
#include "control/data/TextMeasureKey.h"
#include "platform/forms/UserControl.h"
#include "platform/runtime/RuntimeError.h"
#include <QString>
#include <gtest/gtest.h>

namespace {

using HalvernGridCtl::TextMeasureKey;

TEST(TextMeasureKeyTest, NumberAndDigitsShareWidthFollowTheFont)
{
    TextMeasureKey key;
    forms::UserControl measurer(nullptr);
    auto painted = automation::Font::create("MS Sans Serif", 8.25);
    const uint64_t first = key.id(painted);
    measurer.TextWidth("ABC", painted);
    EXPECT_EQ(key.id(painted), first);
    painted->setSize(12);
    const uint64_t resized = key.id(painted);
    EXPECT_NE(resized, first);
    auto other = automation::Font::create("DejaVu Serif", 12);
    EXPECT_NE(key.id(other), resized);
    EXPECT_NE(key.id(painted), resized); // back to the first font: measured anew
    EXPECT_THROW(key.id(nullptr), runtime::RuntimeError);
    EXPECT_THROW(key.digitsShareWidth(nullptr), runtime::RuntimeError);

    const QString shapes[] = {"STAFF MEMBER 1#", "#/#/#", "X#(#)", "5550 #", "#", "A#V#W#1#.#,#-#:#", " #7#4#1# "};
    int sharing = 0;
    for (const char* family : {"MS Sans Serif", "DejaVu Sans", "DejaVu Serif", "Liberation Sans", "Liberation Serif"})
        for (double size : {8.25, 9.75, 19.5}) {
            auto font = automation::Font::create(family, size);
            if (!key.digitsShareWidth(font))
                continue;
            ++sharing;
            for (const QString& shape : shapes) {
                const double width = measurer.TextWidth(QString(shape).replace('#', "0000"), font);
                for (const char* digits : {"1111", "7777", "1234", "9081", "4747"})
                    EXPECT_DOUBLE_EQ(measurer.TextWidth(QString(shape).replace('#', digits), font), width)
                        << family << " " << size << " " << shape.toStdString() << " " << digits;
            }
        }
    EXPECT_GT(sharing, 0); // the fonts installed for the grid have tabular digits
}

} // namespace
