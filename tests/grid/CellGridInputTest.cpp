// The user's clicks, drags and keys on the grid, and the events they raise.
#include "GridFixture.h"
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace {

// Drives the grid's view with Qt events built here and addressed by cell.
class InputTest : public gridtest::GridFixture {
protected:
    // The pixel centre of a visible cell.
    QPoint centre(int32_t row, int32_t col)
    {
        // The offsets add up every column and row from index 0, each converted to pixels on its
        // own. That matches the screen only while the view is scrolled to its start.
        int x = 0, y = 0;
        for (int32_t c = 0; c < col; ++c)
            x += runtime::pixelsFromTwipsX(grid->colWidth(c));
        for (int32_t r = 0; r < row; ++r)
            y += runtime::pixelsFromTwipsY(grid->rowHeight(r));
        return {x + runtime::pixelsFromTwipsX(grid->colWidth(col)) / 2,
                y + runtime::pixelsFromTwipsY(grid->rowHeight(row)) / 2};
    }

    void mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // On release no buttons are held, because the button has just come up. For press, move and
        // double click, the given button counts as held.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, pos, grid->view()->mapToGlobal(pos), button, held, modifiers);
        // Mouse events go to the viewport, while key events below go to the view itself.
        QApplication::sendEvent(viewport(), &event);
    }

    void click(int32_t row, int32_t col, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        mouse(QEvent::MouseButtonPress, centre(row, col), Qt::LeftButton, modifiers);
        mouse(QEvent::MouseButtonRelease, centre(row, col), Qt::LeftButton, modifiers);
    }

    void key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
        QApplication::sendEvent(grid->view(), &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, text);
        QApplication::sendEvent(grid->view(), &release);
    }

    QWidget* viewport() { return static_cast<QAbstractScrollArea*>(grid->view())->viewport(); }
};

TEST_F(InputTest, ClickRaisesMouseDownCellEventsSelChangeThenMouseUpAndClick)
{
    // On the fixture's start cell (1,1), the cell events and SelChange fall between MouseDown and
    // MouseUp, and Click comes last.
    click(3, 2);
    EXPECT_EQ(log, QStringList({"MouseDown 1 0", "LeaveCell(1,1)", "EnterCell(3,2)", "RowColChange(3,2)",
                                "SelChange(3,2)", "MouseUp 1 0", "Click"}));
}

TEST_F(InputTest, ClickOnFixedCellsRaisesMouseEventsButKeepsTheCell)
{
    // Clicks on the fixed row and on the fixed column raise only the mouse events and Click.
    click(0, 2);
    click(4, 0);
    EXPECT_EQ(log, QStringList({"MouseDown 1 0", "MouseUp 1 0", "Click", "MouseDown 1 0", "MouseUp 1 0", "Click"}));
    EXPECT_EQ(grid->row(), 1);
    EXPECT_EQ(grid->col(), 1);
}

TEST_F(InputTest, RightButtonReportsButtonTwoAndMovesNothing)
{
    // The right button reports 2, and Shift with Control reports 3 on the down. The up reports 0
    // because no modifiers are passed with it.
    mouse(QEvent::MouseButtonPress, centre(3, 3), Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
    mouse(QEvent::MouseButtonRelease, centre(3, 3), Qt::RightButton);
    EXPECT_EQ(log, QStringList({"MouseDown 2 3", "MouseUp 2 0"}));
}

TEST_F(InputTest, DragExtendsTheSelectionWithSelChange)
{
    // The press makes (2,1) current and is cleared from the log. The drag to (4,3) moves only the
    // selection's far corner and raises one SelChange.
    mouse(QEvent::MouseButtonPress, centre(2, 1));
    log.clear();
    mouse(QEvent::MouseMove, centre(4, 3));
    mouse(QEvent::MouseButtonRelease, centre(4, 3));
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(grid->rowSel(), 4);
    EXPECT_EQ(grid->colSel(), 3);
    EXPECT_EQ(log.filter("SelChange").size(), 1);
}

TEST_F(InputTest, DoubleClickRaisesDblClickInPlaceOfTheSecondClick)
{
    mouse(QEvent::MouseButtonPress, centre(2, 2));
    mouse(QEvent::MouseButtonRelease, centre(2, 2));
    log.clear();
    // The second press arrives as a double-click event. It raises DblClick instead of MouseDown,
    // and no Click follows the release.
    mouse(QEvent::MouseButtonDblClick, centre(2, 2));
    mouse(QEvent::MouseButtonRelease, centre(2, 2));
    EXPECT_EQ(log, QStringList({"DblClick", "MouseUp 1 0"}));
}

TEST_F(InputTest, ArrowKeysMoveWithinTheDataCellsAndRaiseKeyEvents)
{
    key(Qt::Key_Down);
    // Key_Down is reported as code 40, and the cell events and SelChange fall between KeyDown and
    // KeyUp.
    EXPECT_EQ(log, QStringList({"KeyDown 40 0", "LeaveCell(1,1)", "EnterCell(2,1)", "RowColChange(2,1)",
                                "SelChange(2,1)", "KeyUp 40 0"}));
    log.clear();
    // Left and Up stop at the first data cell rather than entering the fixed ones. End and
    // Ctrl+End then reach column 4 and row 9, the last ones.
    key(Qt::Key_Left); // already in the first data column
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    EXPECT_EQ(grid->row(), 1);
    EXPECT_EQ(grid->col(), 1);
    key(Qt::Key_End);
    EXPECT_EQ(grid->col(), 4);
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid->row(), 9);
    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid->row(), 1);
    EXPECT_EQ(grid->col(), 1);
}

TEST_F(InputTest, ShiftArrowExtendsTheSelection)
{
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid->row(), 1);
    EXPECT_EQ(grid->rowSel(), 2);
    EXPECT_EQ(grid->colSel(), 2);
    EXPECT_EQ(log.filter("SelChange").size(), 2);
}

TEST_F(InputTest, KeyboardMovesKeepTheCurrentCellInViewScrollingFirst)
{
    // PageDown on 500 rows moves the cell down by a page and leaves it visible.
    resetGrid(500, 3);
    key(Qt::Key_PageDown);
    EXPECT_GT(grid->row(), 5);
    const int32_t pageRow = grid->row();
    const double top = grid->cellTop();
    EXPECT_GE(top + grid->cellHeight(), 0);
    EXPECT_LE(top + grid->cellHeight(), grid->height());
    log.clear();
    // 40 Down presses carry the cell past the view. Within the key that scrolls, Scroll must come
    // straight before that key's LeaveCell.
    for (int i = 0; i < 40; ++i)
        key(Qt::Key_Down);
    EXPECT_EQ(grid->row(), pageRow + 40);
    EXPECT_GT(grid->topRow(), 1);
    const int scrollAt = log.indexOf(QRegularExpression("Scroll.*"));
    ASSERT_GE(scrollAt, 0) << log.join(" ").toStdString();
    EXPECT_TRUE(log[scrollAt + 1].startsWith("LeaveCell")) << "the view moves before the cell events";
    log.clear();
    (void)grid->cellTop();
    EXPECT_TRUE(log.isEmpty()) << "the cell is already in view";
    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid->topRow(), 1);
}

TEST_F(InputTest, ScrollBarAndWheelMoveTheViewWithScrollButNotTheCell)
{
    resetGrid(300, 3);
    auto* area = static_cast<QAbstractScrollArea*>(grid->view());
    // Bar value 20 gives TopRow 21, and moving the bar raises Scroll without moving the cell.
    area->verticalScrollBar()->setValue(20);
    EXPECT_EQ(grid->topRow(), 21);
    EXPECT_EQ(log, QStringList({"Scroll top 21"}));
    log.clear();
    const QPoint pos = centre(2, 2);
    // One wheel notch down (-120) scrolls the view and raises exactly one Scroll, and the current
    // cell stays at row 1.
    QWheelEvent wheel(pos, area->viewport()->mapToGlobal(pos), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(area->viewport(), &wheel);
    EXPECT_GT(grid->topRow(), 21);
    EXPECT_EQ(log.size(), 1);
    EXPECT_TRUE(log.value(0).startsWith("Scroll"));
    EXPECT_EQ(grid->row(), 1);
}

TEST_F(InputTest, ZeroKeyCodeFromKeyDownDropsTheKey)
{
    // Setting keyCode to 0 in KeyDown drops the key: no move and no KeyPress. KeyUp still comes,
    // with the key's own code.
    grid->events.KeyDown = [this](int16_t& keyCode, int16_t&) {
        log << QStringLiteral("KeyDown %1").arg(keyCode);
        keyCode = 0;
    };
    key(Qt::Key_Down);
    key(Qt::Key_A, Qt::NoModifier, "a");
    EXPECT_EQ(grid->row(), 1);
    EXPECT_EQ(log, QStringList({"KeyDown 40", "KeyUp 40 0", "KeyDown 65", "KeyUp 65 0"}));
}

TEST_F(InputTest, KeyDownHandlerMayChangeTheKey)
{
    grid->events.KeyDown = [](int16_t& keyCode, int16_t&) {
        // The handler rewrites Enter's 13 into Down's 40, so the cell moves to row 2.
        if (keyCode == 13)
            keyCode = 40; // Enter moves down
    };
    key(Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(grid->row(), 2);
}

TEST_F(InputTest, KeyPressCarriesTheCharacterCode)
{
    key(Qt::Key_A, Qt::ShiftModifier, "A");
    key(Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(log, QStringList({"KeyDown 65 1", "KeyPress 65", "KeyUp 65 1", "KeyDown 13 0", "KeyPress 13",
                                "KeyUp 13 0"}));
}

// A key without a code of its own that types a character ends with the key-up of 231, as in
// every component that raises key-ups; one that types nothing raises none.
TEST_F(InputTest, AKeyWithoutACodeThatTypesEndsWithTheKeyUpOf231)
{
    // The view is made the active window and the focus widget, and both are asserted before the
    // keys are sent to it.
    QApplication::setActiveWindow(grid->view());
    ASSERT_TRUE(QTest::qWaitForWindowActive(grid->view()));
    grid->view()->setFocus();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, grid->view());
    QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_Eacute, QStringLiteral("\u00e9"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_LaunchMail, QString(), Qt::NoModifier);
    EXPECT_EQ(log, QStringList({"KeyPress 233", "KeyUp 231 0"}));
}

TEST_F(InputTest, FailingHandlerDoesNotUnwindThroughTheEventLoop)
{
    // One handler raises a runtime error and the other throws a std exception. Neither may escape
    // sendEvent, and the click still moves the cell to (2,2).
    grid->events.KeyPress = [](int16_t&) { runtime::raiseError(5); };
    grid->events.Click = [] { throw std::runtime_error("host failure"); };
    key(Qt::Key_B, Qt::NoModifier, "b");
    click(2, 2);
    EXPECT_EQ(grid->row(), 2);
}

TEST_F(InputTest, FailingScrollHandlerDoesNotUnwindThroughTheScrollBar)
{
    resetGrid(300, 3);
    grid->events.Scroll = [] { runtime::raiseError(5); };
    // The wheel moves the vertical bar, whose value signal scrolls the grid and raises Scroll.
    auto* area = static_cast<QAbstractScrollArea*>(grid->view());
    const QPoint pos = centre(2, 2);
    QWheelEvent wheel(pos, area->viewport()->mapToGlobal(pos), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(area->viewport(), &wheel);
    EXPECT_GT(grid->topRow(), 1);
    EXPECT_EQ(grid->row(), 1);
}

TEST_F(InputTest, DisabledGridIgnoresTheUser)
{
    // A disabled grid neither moves nor raises any event for a click or a key.
    grid->setEnabled(false);
    click(3, 3);
    key(Qt::Key_Down);
    EXPECT_EQ(grid->row(), 1);
    EXPECT_TRUE(log.isEmpty());
}

} // namespace
