// Check1: its value reaches the cell as "True" or "False" without an event, Esc restores the
// entry text, Enter and the four arrow keys move on, every key leaves a hide request, and its
// mouse events reach the host.
#include "EditorGridFixture.h"
#include "platform/editors/CheckBox.h"

namespace editortest {
namespace {

using CheckBoxEditorTest = EditorGridTest;

// An entry text of " true " checks the box, but the cell is only trimmed to "true"; it takes
// "True" or "False" once the value changes. Value 2 is written as "False", the same as 0.
TEST_F(CheckBoxEditorTest, EveryValueChangeWritesTrueOrFalseWithoutAnEvent)
{
    enter(1, kCheck, QStringLiteral(" true "));
    EXPECT_EQ(g().Check1->value(), editors::CheckBox::Checked);
    EXPECT_EQ(cell(1, kCheck), QStringLiteral("true"));
    const struct {
        int16_t value;
        const char* text;
    } cases[] = {{0, "False"}, {1, "True"}, {2, "False"}};
    for (const auto& c : cases) {
        g().Check1->setValue(c.value);
        EXPECT_EQ(cell(1, kCheck), QString::fromUtf8(c.text)) << "value " << c.value;
    }
    key(Qt::Key_Space); // the box toggles itself; its click writes
    EXPECT_EQ(cell(1, kCheck), QStringLiteral("True"));
    // Not even the Space key raised anything for the host.
    EXPECT_TRUE(grid->events().names().empty());
}

TEST_F(CheckBoxEditorTest, EnterWritesTheValueAndMovesOn)
{
    // Only a text reading true, whatever its letter case and surrounding spaces, starts the box
    // checked, so "yes" is written as "False". Enter moves from kCheck to kDate.
    for (const char* text : {" TRUE ", "yes"}) {
        SCOPED_TRACE(text);
        enter(2, kCheck, QString::fromUtf8(text));
        key(Qt::Key_Return);
        EXPECT_EQ(cell(2, kCheck), QString::fromUtf8(*text == ' ' ? "True" : "False"));
        EXPECT_EQ(g().m_CurrentCol, kDate);
        EXPECT_FALSE(g().Check1->visible());
    }
}

TEST_F(CheckBoxEditorTest, EscRestoresTheEntryTextWhileTheBoxKeepsItsToggledValue)
{
    enter(1, kCheck, QStringLiteral("False"));
    key(Qt::Key_Space);
    ASSERT_EQ(cell(1, kCheck), QStringLiteral("True"));
    key(Qt::Key_Escape);
    EXPECT_EQ(cell(1, kCheck), QStringLiteral("False"));
    // The box itself stays checked; only the cell goes back.
    EXPECT_EQ(g().Check1->value(), editors::CheckBox::Checked);
    EXPECT_FALSE(g().Check1->visible());
    EXPECT_EQ(g().m_CurrentCol, kCheck);
}

TEST_F(CheckBoxEditorTest, EscLeavesNoHideRequestOnceItsOwnFocusLossServedIt)
{
    enter(1, kCheck, QStringLiteral("True"));
    // The box must hold the focus, so hiding it causes the focus loss that serves the hide
    // request.
    ASSERT_TRUE(g().Check1->widget()->hasFocus());
    key(Qt::Key_Escape);
    // The box's request stands before its hide step; the focus loss that step causes serves it,
    // and nothing asks again afterwards.
    EXPECT_EQ(g().m_PendingEditorHide, automation::kFalse);
    EXPECT_FALSE(g().Check1->visible());
}

// Left (37) goes to kList, Right (39) to kDate, Up (38) to row 1 and Down (40) to row 3; Shift
// (16) and A (65) stay put. Unlike the button, the box hands every key code back unchanged.
TEST_F(CheckBoxEditorTest, AllFourArrowKeysMoveAndEveryOtherKeyOnlyLeavesAHideRequest)
{
    const struct {
        int16_t keyCode;
        int32_t row, col;
    } cases[] = {{37, 2, kList}, {39, 2, kDate}, {38, 1, kCheck}, {40, 3, kCheck}, {16, 2, kCheck}, {65, 2, kCheck}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyCode);
        enter(2, kCheck, QStringLiteral("True"));
        // Cleared first, so a request seen afterwards was left by this key.
        g().m_PendingEditorHide = automation::kFalse;
        int16_t keyCode = c.keyCode, shift = 0;
        g().Check1_KeyDown(keyCode, shift);
        EXPECT_EQ(keyCode, c.keyCode);
        EXPECT_EQ(g().m_CurrentRow, c.row);
        EXPECT_EQ(g().m_CurrentCol, c.col);
        // The flags are checked only where the cell did not move.
        if (c.col == kCheck && c.row == 2) {
            EXPECT_EQ(g().m_PendingEditorHide, automation::kTrue);
            EXPECT_EQ(g().m_PendingEditorFocus, automation::kFalse);
        }
    }
    EXPECT_EQ(grid->events().count(eventid::KeyDown), 0);
}

TEST_F(CheckBoxEditorTest, ValidationLeavesAHideRequestAndKeepsCancel)
{
    enter(1, kCheck);
    g().m_PendingEditorHide = automation::kFalse;
    VBool cancel = automation::kFalse;
    // Validation never cancels, but it still leaves a hide request.
    g().Check1_Validate(cancel);
    EXPECT_EQ(cancel, automation::kFalse);
    EXPECT_EQ(g().m_PendingEditorHide, automation::kTrue);
    EXPECT_EQ(g().m_PendingEditorFocus, automation::kFalse);
}

TEST_F(CheckBoxEditorTest, MouseMoveReachesTheHostWithTheBoxsOwnCoordinates)
{
    enter(1, kCheck);
    int16_t b = 0, s = 0;
    float x = 45, y = 60;
    g().Check1->events.MouseMove(b, s, x, y);
    ASSERT_EQ(grid->events().count(eventid::MouseMove), 1);
    EXPECT_FLOAT_EQ(float(grid->events().last(eventid::MouseMove)->args[2].toDouble()), 45);
}

// A column past kColumnCount has no data-type record, so the value change is trapped as one
// ErrInfo and the cell keeps "True".
TEST_F(CheckBoxEditorTest, AClickWithoutAColumnRecordIsTrapped)
{
    enter(1, kCheck, QStringLiteral("True"));
    g().m_CurrentCol = int32_t(kColumnCount + 1);
    g().Check1->setValue(0);
    EXPECT_EQ(grid->events().count(eventid::ErrInfo), 1);
    EXPECT_EQ(cell(1, kCheck), QStringLiteral("True"));
}

} // namespace
} // namespace editortest
