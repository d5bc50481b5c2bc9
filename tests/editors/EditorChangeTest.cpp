// Change and click events come from programmatic changes as well as from the user, once per
// actual change; bad values are run-time errors.
#include "platform/runtime/RuntimeError.h"
#include "support/RaisedError.h"
#include "platform/editors/CheckBox.h"
#include "platform/editors/ComboBox.h"
#include "platform/editors/ListBox.h"
#include "platform/editors/RichTextBox.h"
#include "platform/editors/TextBox.h"
#include "platform/editors/Image.h"
#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace editors;

namespace {

// None of these tests needs focus, so a plain parent widget is enough.
class EditorChangeTest : public ::testing::Test {
protected:
    QWidget form;
};

TEST_F(EditorChangeTest, CheckBoxClicksOnEveryValueChange)
{
    CheckBox check(&form);
    int clicks = 0;
    check.events.Click = [&] { ++clicks; };
    // Starting from 0, the values are 1 (change), 1 (same), 2 (change), 0 (change), 0 (same),
    // which gives 3 clicks.
    for (int16_t v : {1, 1, 2, 0, 0})
        check.setValue(v);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(check.value(), 0);
    EXPECT_EQ(errorOf([&] { check.setValue(3); }), runtime::errInvalidPropertyValue);
    EXPECT_EQ(errorOf([&] { check.setAlignment(2); }), runtime::errInvalidPropertyValue);
}

TEST_F(EditorChangeTest, ListBoxClicksOnEverySelectionChange)
{
    ListBox list(&form);
    for (const char* item : {"Red", "green", "Blue"})
        list.addItem(QString::fromLatin1(item));
    int clicks = 0;
    list.events.Click = [&] { ++clicks; };

    // Only the first call changes the selection. Reselecting item 1 and deselecting the unselected
    // item 0 raise nothing.
    list.setSelected(1, true);
    list.setSelected(1, true); // unchanged
    list.setSelected(0, false); // unchanged
    EXPECT_EQ(clicks, 1);
    // Moving the index to 2 is the second click and drops the selection of item 1.
    list.setListIndex(2);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(list.selected(1)); // single selection
    EXPECT_EQ(list.text(), QStringLiteral("Blue"));
    // "GREEN" matches "green" regardless of case, selects index 1 and is the third click.
    list.setText(QStringLiteral("GREEN"));
    EXPECT_EQ(list.listIndex(), 1);
    // Deselecting the only selected item empties the index to -1 and the text, which is the fourth
    // click.
    list.setSelected(1, false);
    EXPECT_EQ(list.listIndex(), -1);
    EXPECT_EQ(list.text(), QString());
    EXPECT_EQ(clicks, 4);

    EXPECT_EQ(errorOf([&] { list.list(3); }), runtime::errInvalidPropertyArrayIndex);
    EXPECT_EQ(errorOf([&] { list.setSelected(-1, true); }), runtime::errInvalidPropertyArrayIndex);
    // A read past the end and a negative Selected index give errInvalidPropertyArrayIndex, but an
    // out-of-range ListIndex assignment gives errInvalidPropertyValue.
    EXPECT_EQ(errorOf([&] { list.setListIndex(5); }), runtime::errInvalidPropertyValue);
}

TEST_F(EditorChangeTest, ComboChangesWithItsTextButNotWhenItemsAreAdded)
{
    ComboBox combo(&form);
    QStringList log;
    combo.events.Change = [&] { log << QStringLiteral("change ") + combo.text(); };
    combo.events.Click = [&] { log << QStringLiteral("click"); };

    // Typed text fires Change. Adding items afterwards keeps that text, leaves listIndex at -1 and
    // fires nothing.
    combo.setText(QStringLiteral("typed"));
    combo.addItem(QStringLiteral("one"));
    combo.addItem(QStringLiteral("two"));
    EXPECT_EQ(combo.text(), QStringLiteral("typed"));
    EXPECT_EQ(combo.listIndex(), -1);
    // Choosing an item logs Change with the new text "two" first, then Click.
    combo.setListIndex(1);
    EXPECT_EQ(combo.listIndex(), 1);
    // Clearing logs Change with an empty text.
    combo.clear();
    EXPECT_EQ(log, (QStringList{QStringLiteral("change typed"), QStringLiteral("change two"), QStringLiteral("click"),
                                QStringLiteral("change ")}));
    EXPECT_EQ(combo.listCount(), 0);
    EXPECT_EQ(errorOf([&] { combo.list(0); }), runtime::errInvalidPropertyArrayIndex);
}

TEST_F(EditorChangeTest, TextBoxesChangeOnSetTextAndKeepLongProgramText)
{
    TextBox text(&form);
    RichTextBox rich(&form);
    int textChanges = 0, richChanges = 0;
    text.events.Change = [&] { ++textChanges; };
    rich.events.Change = [&] { ++richChanges; };

    text.setMaxLength(3);
    text.setText(QStringLiteral("longer than three"));
    EXPECT_EQ(text.text(), QStringLiteral("longer than three")); // the limit is for typing only
    rich.setMaxLength(3);
    rich.setText(QStringLiteral("a\r\nb"));
    // The identical second set raises no Change, and CR LF is kept as given despite the limit of
    // 3.
    rich.setText(QStringLiteral("a\r\nb"));
    EXPECT_EQ(rich.text(), QStringLiteral("a\r\nb"));
    // Position 4 is the end of "a\r\nb", with CR and LF counted as two characters.
    rich.setSelStart(4);
    EXPECT_EQ(rich.selStart(), 4);
    EXPECT_EQ(textChanges, 1);
    EXPECT_EQ(richChanges, 1);

    EXPECT_EQ(errorOf([&] { text.setMaxLength(-1); }), runtime::errInvalidPropertyValue);
    EXPECT_EQ(errorOf([&] { text.setAlignment(3); }), runtime::errInvalidPropertyValue);
    EXPECT_EQ(errorOf([&] { text.setBackColor(0x01000000); }), runtime::errInvalidPropertyValue);
}

// Text an input method commits is cut at the limit like typed text; the rest of the limit
// rules are driven through the grid's editors by keys, the clipboard and drops.
TEST_F(EditorChangeTest, InputMethodTextIsCutAtTheLimit)
{
    TextBox text(&form);
    RichTextBox rich(&form);
    text.setMaxLength(5);
    rich.setMaxLength(5);
    // The same commit is sent straight to each editor's widget, with no window or focus involved.
    for (const auto& [widget, committed] : {std::pair{text.widget(), QStringLiteral("abcdefgh")},
                                            std::pair{rich.widget(), QStringLiteral("ab\ncdefgh")}}) {
        QInputMethodEvent commit;
        commit.setCommitString(committed);
        QApplication::sendEvent(widget, &commit);
    }
    EXPECT_EQ(text.text(), QStringLiteral("abcde"));
    // The LF becomes CR LF, and the cut counts both: a, b, CR, LF, c make the 5 allowed
    // characters.
    EXPECT_EQ(rich.text(), QStringLiteral("ab\r\nc"));
}

TEST_F(EditorChangeTest, FontSizeFromAnUnsetRowHeightIsKept)
{
    TextBox text(&form);
    text.setFontName(QStringLiteral("DejaVu Sans"));
    // The negative size is returned exactly as set, while the widget's actual font still gets at
    // least one point.
    text.setFontSize(-0.75);
    EXPECT_EQ(text.fontSize(), -0.75);
    EXPECT_GE(text.widget()->font().pointSizeF(), 1.0);
}

// The arrow is opaque and dark at its tip on the middle row, while the corner, the far right of
// the middle row and the top of column 5 stay transparent.
TEST(RowMarkerArrow, IsAThirteenPixelTransparentArrowPointingRight)
{
    const QImage arrow = rowMarkerArrow().toImage();
    ASSERT_EQ(arrow.size(), QSize(13, 13));
    EXPECT_EQ(qAlpha(arrow.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(arrow.pixel(12, 6)), 0);
    const QColor tip = arrow.pixelColor(5, 6);
    EXPECT_EQ(tip.alpha(), 255);
    EXPECT_LT(tip.lightness(), 128);
    EXPECT_EQ(qAlpha(arrow.pixel(5, 1)), 0); // narrower away from the middle row
}

} // namespace
