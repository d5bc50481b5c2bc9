// Command1: Enter, Space and clicks raise ButtonClick, then UseAdvanceToNextCell, and advance
// only when the host sets Use; Esc puts the entry text back; mouse events reach the host.
#include "EditorGridFixture.h"
#include "platform/editors/CommandButton.h"
#include <QApplication>
#include <QPushButton>

namespace editortest {
namespace {

class ButtonEditorTest : public EditorGridTest {
protected:
    int16_t index() { return g().m_ColDataTypes[size_t(kButton - 1)].cdControlIndex; }
    editors::CommandButton& button() { return g().Command1->at(index()); }
};

// Each row gives a key, the host's answer to UseAdvanceToNextCell and the column expected
// afterwards: for example Return with answer 1 moves from kButton to kLastText, while answers -1
// and 0 leave the current cell on kButton.
TEST_F(ButtonEditorTest, EnterAndSpacePressTheButtonOnceAndAdvanceOnlyWhenTheHostSaysSo)
{
    const struct {
        Qt::Key key;
        int answer; // -1: the host does not handle UseAdvanceToNextCell
        int32_t colAfter;
    } cases[] = {{Qt::Key_Return, -1, kButton}, {Qt::Key_Space, 0, kButton}, {Qt::Key_Return, 1, kLastText},
                 {Qt::Key_Space, 1, kLastText}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " answer " << c.answer);
        // An empty handler is installed in every case, so with answer -1 no reply is given and the
        // cell does not advance; answerUse is added only for answers 0 and 1.
        grid->events().on(eventid::UseAdvanceToNextCell, [](Args&) {});
        if (c.answer >= 0)
            answerUse(c.answer == 1);
        enter(1, kButton, QStringLiteral("7"));
        ASSERT_TRUE(button().hasFocus());
        key(c.key);
        // Only these two names are kept, so the order check ignores any other events recorded
        // while entering the cell.
        std::vector<QString> pressed;
        for (const QString& name : grid->events().names())
            if (name == QLatin1String("ButtonClick") || name == QLatin1String("UseAdvanceToNextCell"))
                pressed.push_back(name);
        // Both events come exactly once and in this order, whichever of Enter or Space was used.
        EXPECT_EQ(pressed, (std::vector<QString>{QStringLiteral("ButtonClick"), QStringLiteral("UseAdvanceToNextCell")}));
        // ButtonClick's first argument is the control index, which tells the host which button
        // element was pressed.
        EXPECT_EQ(grid->events().last(eventid::ButtonClick)->args[0].toLong(), index());
        EXPECT_EQ(g().m_CurrentCol, c.colAfter);
        // Enter and Space are consumed by the button, so the host gets no KeyDown for them.
        EXPECT_EQ(grid->events().count(eventid::KeyDown), 0);
    }
}

// An arrow key on the button moves nothing: the focus stays on it, not on a push button of the
// host's form beside the grid, and the next Space presses the cell's button.
TEST_F(ButtonEditorTest, ArrowKeysKeepTheFocusOnTheButton)
{
    // A push button on the host's form gives the focus somewhere to leak to; any stray press of it
    // shows up in hostClicks.
    QPushButton* hostButton = new QPushButton(QStringLiteral("Add"), form.get());
    hostButton->setGeometry(10, 350, 80, 30);
    hostButton->show();
    int hostClicks = 0;
    QObject::connect(hostButton, &QPushButton::clicked, [&] { ++hostClicks; });
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {{Qt::Key_Left, Qt::NoModifier},  {Qt::Key_Right, Qt::NoModifier}, {Qt::Key_Up, Qt::NoModifier},
                 {Qt::Key_Down, Qt::NoModifier},  {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Down, Qt::ControlModifier},
                 {Qt::Key_A, Qt::NoModifier}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " modifiers " << c.modifiers);
        // Row 2 leaves a row above and below, so Up and Down have somewhere they could move to.
        enter(2, kButton, QStringLiteral("7"));
        ASSERT_TRUE(button().hasFocus());
        QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
        QApplication::processEvents();
        EXPECT_TRUE(button().hasFocus()) << "the focus is on "
                                         << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                                                         : "nothing");
        EXPECT_TRUE(button().visible());
        EXPECT_EQ(g().m_CurrentRow, 2);
        EXPECT_EQ(g().m_CurrentCol, kButton);
        // The key went down on the button like any other.
        EXPECT_EQ(g().m_ButtonUsed, automation::kTrue);
        EXPECT_EQ(g().m_PendingEditorHide, automation::kTrue);
        EXPECT_EQ(g().m_PendingEditorFocus, automation::kFalse);
        EXPECT_EQ(grid->events().count(eventid::ButtonClick), 0);

        // Space must press the cell's button, not the host's, and the cell keeps the entry text
        // "7".
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_EQ(grid->events().count(eventid::ButtonClick), 1);
        EXPECT_EQ(hostClicks, 0);
        EXPECT_EQ(cell(2, kButton), QStringLiteral("7"));
    }
}

// The flags are preset to the opposite of what is expected, so each expectation shows the call
// itself set it. Codes 13 and 32 come back as 0 and raise one ButtonClick; 65 and 16 pass through
// unchanged with no click.
TEST_F(ButtonEditorTest, KeyDownClearsEnterAndSpaceAndLeavesTheHideRequestForEveryKey)
{
    const struct {
        int16_t keyCode, after;
    } cases[] = {{13, 0}, {32, 0}, {65, 65}, {16, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyCode);
        enter(2, kButton);
        g().m_ButtonUsed = automation::kFalse;
        g().m_PendingEditorFocus = automation::kTrue;
        g().m_PendingEditorHide = automation::kFalse;
        int16_t keyCode = c.keyCode, shift = 0;
        g().Command1_KeyDown(index(), keyCode, shift);
        EXPECT_EQ(keyCode, c.after);
        EXPECT_EQ(g().m_ButtonUsed, automation::kTrue);
        EXPECT_EQ(g().m_PendingEditorHide, automation::kTrue);
        EXPECT_EQ(g().m_PendingEditorFocus, automation::kFalse);
        EXPECT_EQ(grid->events().count(eventid::ButtonClick), c.after == 0 ? 1 : 0);
    }
}

// The host's ButtonClick handler writes two cells, so Esc has to undo a write it did not make
// itself.
TEST_F(ButtonEditorTest, EscPutsTheEntryTextBackAfterTheHostWroteCells)
{
    grid->events().on(eventid::ButtonClick, [&](Args&) {
        grid->put(dispid::TextMatrix, {Variant(int32_t(1)), Variant(int32_t(kButton)), Variant(QStringLiteral("42"))});
        grid->put(dispid::TextMatrix, {Variant(int32_t(1)), Variant(int32_t(kText)), Variant(QStringLiteral("Chan"))});
    });
    // The entry text carries spaces; Esc later restores it trimmed, as "7".
    enter(1, kButton, QStringLiteral(" 7 "));
    button().click();
    ASSERT_EQ(cell(1, kButton), QStringLiteral("42"));
    key(Qt::Key_Escape);
    // Only the button's own cell is restored; the other cell the host wrote keeps "Chan".
    EXPECT_EQ(cell(1, kButton), QStringLiteral("7"));
    EXPECT_EQ(cell(1, kText), QStringLiteral("Chan"));
    EXPECT_FALSE(button().visible());
    EXPECT_EQ(g().m_CurrentCol, kButton);
    EXPECT_EQ(grid->events().count(eventid::ButtonClick), 1);
}

// With the tag changed and no rows, Esc restores nothing: the cell keeps its "7" rather than
// taking the tag, and the button only hides.
TEST_F(ButtonEditorTest, EscWithoutRowsOnlyHidesTheButton)
{
    enter(1, kButton, QStringLiteral("7"));
    button().setTag(QStringLiteral("other"));
    g().m_Rows = 0;
    int16_t keyCode = 27, shift = 0;
    g().Command1_KeyDown(index(), keyCode, shift);
    EXPECT_EQ(cell(1, kButton), QStringLiteral("7"));
    EXPECT_FALSE(button().visible());
}

// The callbacks are invoked directly with button 1, shift 2 and position 15, 30; the host receives
// exactly these two events, in order, with the arguments unchanged.
TEST_F(ButtonEditorTest, MouseEventsReachTheHostWithTheirArguments)
{
    enter(1, kButton);
    int16_t b = 1, s = 2;
    float x = 15, y = 30;
    button().events.MouseMove(b, s, x, y);
    button().events.MouseUp(b, s, x, y);
    ASSERT_EQ(grid->events().names(), (std::vector<QString>{QStringLiteral("MouseMove"), QStringLiteral("MouseUp")}));
    const auto& args = grid->events().last(eventid::MouseUp)->args;
    EXPECT_EQ(args[0].toLong(), 1);
    EXPECT_EQ(args[1].toLong(), 2);
    EXPECT_FLOAT_EQ(float(args[2].toDouble()), 15);
    EXPECT_FLOAT_EQ(float(args[3].toDouble()), 30);
}

} // namespace
} // namespace editortest
