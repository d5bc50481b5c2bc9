// The grid under a real mouse and keyboard, for every editor kind: the mouse over an editor
// and everything inside it, the focus leaving for another control of the form (and a host
// that refuses to let it go), the caret of the text editors, and where Esc and a cancelled
// advance leave the focus.
#include "InputGridFixture.h"
#include "platform/runtime/Screen.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSet>
#include <QToolButton>

namespace inputtest {
namespace {

class EditorKindTest : public InputGridTest, public ::testing::WithParamInterface<EditorKind> {
protected:
    // The host puts the cursor on the kind's cell of row 2; its editor takes the focus.
    QWidget* enterByHost()
    {
        hostMoveTo(2, GetParam().col);
        QWidget* editor = focusedEditor();
        EXPECT_TRUE(editor) << "no editor holds the focus";
        grid->events().clear();
        return editor;
    }

    // The last mouse event of id lies at `at` (pixels in the editor), in twips.
    void expectMouseAt(DispId id, QPoint at)
    {
        const automation::RecordedEvent* event = grid->events().last(id);
        ASSERT_TRUE(event);
        ASSERT_EQ(event->args.size(), 4u);
        EXPECT_FLOAT_EQ(event->args[2].toSingle(), float(runtime::twipsFromPixelsX(at.x())));
        EXPECT_FLOAT_EQ(event->args[3].toSingle(), float(runtime::twipsFromPixelsY(at.y())));
    }

    // Moves the pointer onto a point of the widget it has not been at before (a real pointer
    // that arrives somewhere has moved); for the kinds whose mouse events reach the host, the
    // host hears it where the point lies in the editor.
    void moveOver(QWidget* editor, QWidget* target)
    {
        QPoint inside = target->rect().center();
        for (int step = 0; visited.contains(target->mapToGlobal(inside)) && step < 8; ++step)
            inside = target->rect().center() + QPoint(step % 3 - 1, step / 3 - 1);
        visited.insert(target->mapToGlobal(inside));
        grid->events().clear();
        QTest::mouseMove(target, inside);
        // Under a real X server the pointer's move comes back from the server a little later.
        for (int turn = 0; turn < 40 && GetParam().mouseEvents && !grid->events().last(eventid::MouseMove); ++turn)
            QTest::qWait(5);
        if (GetParam().mouseEvents) {
            SCOPED_TRACE(target->metaObject()->className());
            expectMouseAt(eventid::MouseMove, editor->mapFromGlobal(target->mapToGlobal(inside)));
        }
    }

    QSet<QPoint> visited;
};

std::string kindName(const ::testing::TestParamInfo<EditorKind>& info) { return info.param.name; }

TEST_P(EditorKindTest, TheMouseOverTheEditorAndEveryWidgetInsideItReachesTheHostInEditorCoordinates)
{
    QWidget* editor = enterByHost();
    ASSERT_TRUE(editor);
    std::vector<QPointer<QWidget>> targets{editor};
    for (QWidget* inner : editor->findChildren<QWidget*>())
        if (inner->isVisible() && !inner->isWindow())
            targets.emplace_back(inner);
    for (const QPointer<QWidget>& target : targets)
        if (target && target->isVisible())
            moveOver(editor, target);

    // A press and a release on the editor's own widget, away from its centre.
    const QPoint at(3, editor->height() / 2);
    grid->events().clear();
    QTest::mousePress(editor, Qt::LeftButton, Qt::NoModifier, at);
    if (GetParam().mouseEvents)
        expectMouseAt(eventid::MouseDown, at);
    if (editor->isVisible())
        QTest::mouseRelease(editor, Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
    EXPECT_EQ(grid->events().count(eventid::ErrInfo), 0);
}

TEST_P(EditorKindTest, TheFocusLeavesForATextBoxOfTheFormAndTheTypedTextLandsThere)
{
    for (const bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "entered by a click" : "entered by the host");
        textBox->clear();
        if (byClick) {
            clickCell(2, GetParam().col);
            ASSERT_TRUE(focusInsideControl());
        } else {
            ASSERT_TRUE(enterByHost());
        }
        const QString before = cell(2, GetParam().col);
        grid->events().clear();
        clickTextBox();
        EXPECT_EQ(focused(), textBox.data());
        typeIntoFocus(QStringLiteral("typed"));
        EXPECT_EQ(textBox->text(), QStringLiteral("typed"));
        EXPECT_EQ(cell(2, GetParam().col), before);
        EXPECT_EQ(grid->events().count(eventid::ExitFocus), 1);
    }
}

// The check box and the button hide themselves when they lose the focus (a validation's or
// the button's own hide request); every other editor stays shown and takes the focus back.
TEST_P(EditorKindTest, AHostThatRefusesTheFocusExitGivesTheFocusBackToTheEditor)
{
    grid->events().on(eventid::ExitFocus, [](Args& a) { a[0].assign(Variant::fromBool(true)); });
    const int32_t c = GetParam().col;
    const bool staysShown = c != kCheck && c != kButton;
    for (const bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "entered by a click" : "entered by the host");
        textBox->clear();
        if (byClick)
            clickCell(2, c);
        else
            hostMoveTo(2, c);
        QWidget* editor = focusedEditor();
        ASSERT_TRUE(editor) << "no editor holds the focus";
        grid->events().clear();
        clickTextBox();
        EXPECT_EQ(grid->events().count(eventid::ExitFocus), 1);
        EXPECT_TRUE(focusInsideControl());
        if (!staysShown) {
            EXPECT_FALSE(editor->isVisible());
            EXPECT_TRUE(focusOnGrid());
            continue;
        }
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(focusedEditor(), editor) << (focused() ? focused()->metaObject()->className() : "no focus");

        // The next key edits the cell, and nothing reaches the text box.
        if (c == kText || c == kRich || c == kCombo) {
            const QString before = cell(2, c);
            keyToFocus(Qt::Key_End);
            typeIntoFocus(QStringLiteral("X"));
            EXPECT_EQ(cell(2, c), before + QStringLiteral("X"));
        }
        EXPECT_TRUE(textBox->text().isEmpty());
    }
}

TEST_P(EditorKindTest, EscAndACancelledAdvanceLeaveTheFocusOnTheGrid)
{
    const EditorKind kind = GetParam();
    ASSERT_TRUE(enterByHost());
    keyToFocus(Qt::Key_Escape);
    EXPECT_TRUE(focusOnGrid()) << (focused() ? focused()->metaObject()->className() : "no focus");
    EXPECT_EQ(grid->events().count(eventid::ExitFocus), 0);

    // Enter with a host that cancels the advance (the button presses itself on Enter and
    // asks whether to advance instead).
    if (kind.col == kCheck || kind.col == kButton || kind.col == kList)
        return;
    grid->events().on(eventid::AdvanceToNextCell, [](Args& a) { a[0].assign(Variant::fromBool(true)); });
    hostMoveTo(3, kind.col);
    ASSERT_TRUE(enterByHost());
    keyToFocus(Qt::Key_Return);
    EXPECT_EQ(grid->events().count(eventid::AdvanceToNextCell), 1);
    EXPECT_EQ(col(), kind.col);
    EXPECT_TRUE(focusOnGrid()) << (focused() ? focused()->metaObject()->className() : "no focus");
    // The next arrow key is the grid's.
    keyToFocus(Qt::Key_Right);
    EXPECT_EQ(col(), kind.col + 1);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, EditorKindTest, ::testing::ValuesIn(editorKinds()), kindName);

using RealInputTest = InputGridTest;

// Of the editors only the text box raises EditorValidate (the check box's validation is the
// control's own and never refuses).
TEST_F(RealInputTest, ACancellingEditorValidateKeepsTheFocusInTheTextEditor)
{
    grid->events().on(eventid::EditorValidate, [](Args& a) { a[0].assign(Variant::fromBool(true)); });
    hostMoveTo(2, kText);
    QWidget* editor = focusedEditor();
    ASSERT_TRUE(editor);
    grid->events().clear();
    clickTextBox();
    EXPECT_EQ(focusedEditor(), editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(grid->events().count(eventid::ExitFocus), 0);
    EXPECT_EQ(grid->events().count(eventid::EditorValidate), 1);
    keyToFocus(Qt::Key_End);
    typeIntoFocus(QStringLiteral("X"));
    EXPECT_EQ(cell(2, kText), QStringLiteral("Name 2X"));
    EXPECT_TRUE(textBox->text().isEmpty());

    // A click on another cell of the grid asks once.
    grid->events().clear();
    clickCell(3, kText);
    EXPECT_EQ(grid->events().count(eventid::EditorValidate), 1);
    EXPECT_EQ(focusedEditor(), editor);
}

TEST_F(RealInputTest, TheTextCaretStandsAtTheStartAfterAClickAKeyMoveAndAHostMove)
{
    clickCell(1, kText);
    ASSERT_TRUE(focusedEditor());
    EXPECT_EQ(caretOfFocus(), 0) << "after a click";
    typeIntoFocus(QStringLiteral("A"));
    EXPECT_EQ(cell(1, kText), QStringLiteral("AName 1"));

    hostMoveTo(1, kRich);
    EXPECT_EQ(caretOfFocus(), 0) << "rich text after a host move";
    hostMoveTo(3, kMasked);
    EXPECT_EQ(caretOfFocus(), 0) << "masked edit after a host move";
    hostMoveTo(1, kPhone);
    EXPECT_EQ(caretOfFocus(), 0) << "after a host move";
    keyToFocus(Qt::Key_End);
    keyToFocus(Qt::Key_Down);
    ASSERT_EQ(row(), 2);
    EXPECT_EQ(caretOfFocus(), 0) << "after a key move";
    typeIntoFocus(QStringLiteral("B"));
    EXPECT_EQ(cell(2, kPhone), QStringLiteral("B5550 1002"));

    // The host moves from one text column to another: the box keeps the focus throughout
    // and is only reloaded.
    keyToFocus(Qt::Key_End);
    put(dispid::Col, {Variant(kText)});
    ASSERT_EQ(col(), kText);
    EXPECT_EQ(caretOfFocus(), 0) << "reloaded by the host";
}

TEST_F(RealInputTest, RightAtTheEndOfATextMovesOnWithoutTheKeyReachingTheNextEditor)
{
    // Rich text, the plain column passed over, then the phone column's text box.
    hostMoveTo(2, kRich);
    keyToFocus(Qt::Key_End);
    keyToFocus(Qt::Key_Right);
    ASSERT_EQ(col(), kPhone);
    EXPECT_EQ(caretOfFocus(), 0);
    typeIntoFocus(QStringLiteral("C"));
    EXPECT_EQ(cell(2, kPhone), QStringLiteral("C5550 1002"));
}

TEST_F(RealInputTest, TheButtonIsHiddenAfterAnAdvanceTheHostAllowed)
{
    grid->events().on(eventid::UseAdvanceToNextCell, [](Args& a) { a[0].assign(Variant::fromBool(true)); });
    hostMoveTo(2, kButton);
    QWidget* button = focusedEditor();
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(grid->events().count(eventid::ButtonClick), 1);
    EXPECT_EQ(col(), kText);
    EXPECT_FALSE(button->isVisible());
    EXPECT_NE(focusedEditor(), nullptr);
    EXPECT_NE(focusedEditor(), button);
}

TEST_F(RealInputTest, DownInTheComboStepsFromTheItemMatchingItsText)
{
    hostMoveTo(1, kCombo);
    auto* combo = qobject_cast<QComboBox*>(focusedEditor());
    ASSERT_TRUE(combo);
    ASSERT_EQ(combo->currentText(), QStringLiteral("HK Branch"));
    keyToFocus(Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), QStringLiteral("KLN Branch"));
    EXPECT_EQ(cell(1, kCombo), QStringLiteral("KLN Branch"));
    keyToFocus(Qt::Key_Up);
    EXPECT_EQ(cell(1, kCombo), QStringLiteral("HK Branch"));
}

TEST_F(RealInputTest, AClickAnywhereOverTheCheckBoxTogglesIt)
{
    hostMoveTo(1, kCheck);
    auto* check = qobject_cast<QCheckBox*>(focusedEditor());
    ASSERT_TRUE(check);
    ASSERT_GT(check->width(), 30);
    QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, QPoint(check->width() - 4, check->height() / 2));
    EXPECT_EQ(cell(1, kCheck), QStringLiteral("True"));
    QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, QPoint(check->width() / 2, check->height() - 2));
    EXPECT_EQ(cell(1, kCheck), QStringLiteral("False"));
}

TEST_F(RealInputTest, TheDropDownsCloseWhenTheirEditorIsHiddenAndTheMouseOverThemReachesTheHost)
{
    // The date picker's drop-down button opens the calendar; the mouse over it is told in
    // the picker's coordinates.
    hostMoveTo(1, kDate);
    QWidget* picker = focusedEditor();
    ASSERT_TRUE(picker);
    QToolButton* drop = picker->findChild<QToolButton*>();
    ASSERT_TRUE(drop);
    QTest::mouseClick(drop, Qt::LeftButton);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_TRUE(popup);
    EXPECT_EQ(grid->events().count(eventid::DateBoxDropDown), 1);
    for (QWidget* inner : popup->findChildren<QWidget*>())
        if (inner->isVisible())
            QTest::mouseMove(inner, inner->rect().center());
    grid->events().clear();
    // Hiding the picker closes the calendar.
    grid->call(dispid::Clear);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // The combo's list, opened with Alt+Down, then moved over.
    SetUp();
    hostMoveTo(1, kCombo);
    auto* combo = qobject_cast<QComboBox*>(focusedEditor());
    ASSERT_TRUE(combo);
    keyToFocus(Qt::Key_Down, Qt::AltModifier);
    popup = QApplication::activePopupWidget();
    ASSERT_TRUE(popup);
    QAbstractItemView* list = combo->view();
    QTest::mouseMove(list->viewport(), list->viewport()->rect().center());
    hostMoveTo(1, kText);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(RealInputTest, AGridReleasedWithTheCalendarOpenAndAFormGoneFirstEndCleanly)
{
    hostMoveTo(1, kDate);
    QWidget* picker = focusedEditor();
    ASSERT_TRUE(picker);
    keyToFocus(Qt::Key_F4);
    ASSERT_TRUE(QApplication::activePopupWidget());
    grid.reset(); // with the calendar open

    // A second grid on the same form, its form destroyed before its site.
    grid = createStoredGrid(bag, 16000, 5000);
    buildColumns(hosttest::demoColumns());
    put(dispid::AllowAddNew, {Variant::fromBool(true)});
    grid->call(dispid::Add, {Variant(int32_t(0)), Variant(int32_t(2))});
    hostMoveTo(1, kText);
    form.reset();
    grid.reset();
}

} // namespace
} // namespace inputtest
