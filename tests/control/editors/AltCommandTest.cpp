// Alt combinations in the grid's editors: a command, never a character. An access key of the
// host's form still works from inside a cell's editor; any other Alt combination types
// nothing into the editor and so nothing into the cell.
#include "EditorGridFixture.h"
#include "platform/forms/CommandButton.h"
#include <QApplication>
#include <QPushButton>

namespace editortest {
namespace {

class AltCommandTest : public EditorGridTest {};

TEST_F(AltCommandTest, AnAltCombinationTypesNothingInAnEditor)
{
    forms::CommandButton go(form.get(), QStringLiteral("&Go"));
    go.move(0, 5400, 1200, 375);
    int clicks = 0;
    go.events.Click = [&] { ++clicks; };
    struct Case {
        int32_t col;
        const char* text;
        const char* typed; // the cell after a plain "z"
    };
    const Case cases[] = {
        {kText, "ab", "zab"},   {kRich, "ab", "zab"},  {kLastText, "ab", "zab"},      {kCombo, "ab", "abz"},
        {kFormatted, "", "Z"}, // of one character, upper-cased by the display format ">"
        {kMasked, "ABCDEFG(H)", "zBCDEFG(H)"},
        {kDate, "05/03/2021", nullptr}, // digits set the picker's fields
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        enter(1, c.col, QString::fromLatin1(c.text));
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && (editor == editorWidget() || editorWidget()->isAncestorOf(editor)));
        const QString before = cell(1, c.col);
        using Chord = std::pair<Qt::Key, Qt::KeyboardModifiers>;
        for (const auto& [key, modifiers] : {Chord{Qt::Key_Z, Qt::AltModifier}, Chord{Qt::Key_Q, Qt::AltModifier | Qt::ShiftModifier},
                                             Chord{Qt::Key_1, Qt::AltModifier}}) {
            QTest::keyClick(editor, key, modifiers);
            EXPECT_EQ(cell(1, c.col), before) << QKeySequence(key | modifiers).toString().toStdString();
        }
        EXPECT_EQ(grid->events().count(eventid::KeyPress), 0);
        EXPECT_TRUE(editorWidget()->isVisible());
        if (c.typed) {
            QTest::keyClick(editor, Qt::Key_Z);
            EXPECT_EQ(cell(1, c.col), QString::fromLatin1(c.typed));
        }

        const int clicksBefore = clicks;
        QTest::keyClick(editor, Qt::Key_G, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return clicks > clicksBefore; }, 5000));
        EXPECT_EQ(cell(1, c.col), c.typed ? QString::fromLatin1(c.typed) : before);
    }
    // The text box hands the key to the host as it came, Alt and all.
    enter(1, kText, QStringLiteral("ab"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::AltModifier);
    const automation::RecordedEvent* keyDown = grid->events().last(eventid::KeyDown);
    ASSERT_TRUE(keyDown);
    EXPECT_EQ(keyDown->args[0].toLong(), 90);
    EXPECT_EQ(keyDown->args[1].toLong(), 4);
}

// Alt+Space is the window's command: it ticks no check box and presses no button, while Space
// alone does both.
TEST_F(AltCommandTest, AltSpaceNeitherTicksNorPresses)
{
    for (const int32_t col : {kCheck, kButton})
        for (const bool alt : {true, false}) {
            SCOPED_TRACE(testing::Message() << "column " << col << (alt ? ", Alt+Space" : ", Space"));
            enter(1, col, QStringLiteral("False"));
            QWidget* editor = QApplication::focusWidget();
            ASSERT_EQ(editor, editorWidget());
            QTest::keyClick(editor, Qt::Key_Space, alt ? Qt::AltModifier : Qt::NoModifier);
            QApplication::processEvents();
            if (col == kCheck)
                EXPECT_EQ(cell(1, kCheck), alt ? QStringLiteral("False") : QStringLiteral("True"));
            else
                EXPECT_EQ(grid->events().count(eventid::ButtonClick), alt ? 0 : 1);
            EXPECT_EQ(grid->events().count(eventid::KeyPress), 0);
        }
}

// With the focus on the grid itself, Alt with a letter reaches the host as a key, not as a
// character.
TEST_F(AltCommandTest, TheGridRaisesNoKeyPressForAnAltCombination)
{
    enter(1, kText, QStringLiteral("ab"));
    key(Qt::Key_Escape); // the editor hides and hands the focus to the grid
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus && focus != editorWidget() && grid->site().control()->widget()->isAncestorOf(focus));
    grid->events().clear();
    QTest::keyClick(focus, Qt::Key_Z, Qt::AltModifier);
    EXPECT_EQ(grid->events().count(eventid::KeyPress), 0);
    const automation::RecordedEvent* keyDown = grid->events().last(eventid::KeyDown);
    ASSERT_TRUE(keyDown);
    EXPECT_EQ(keyDown->args[0].toLong(), 90);
    EXPECT_EQ(keyDown->args[1].toLong(), 4);
    QTest::keyClick(focus, Qt::Key_Z);
    const automation::RecordedEvent* keyPress = grid->events().last(eventid::KeyPress);
    ASSERT_TRUE(keyPress);
    EXPECT_EQ(keyPress->args[0].toLong(), 'z');
}

} // namespace
} // namespace editortest
