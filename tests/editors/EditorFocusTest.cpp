// Got-focus and lost-focus events come synchronously and once; Validate runs before the
// focus leaves and its Cancel keeps the focus.
#include "ActiveWindowFixture.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/editors/ComboBox.h"
#include "platform/editors/ListBox.h"
#include "platform/editors/TextBox.h"

using namespace editors;

namespace {

class EditorFocusTest : public ActiveWindowFixture {
protected:
    // Replaces the editor's GotFocus and LostFocus handlers with ones that append "<name> got" and
    // "<name> lost" to log, so a test can compare the whole order of focus events; the editor
    // argument itself is unused.
    void record(EditorBase& editor, EditorEvents& events, const QString& name)
    {
        (void)editor;
        events.GotFocus = [this, name] { log << name + QStringLiteral(" got"); };
        events.LostFocus = [this, name] { log << name + QStringLiteral(" lost"); };
    }
    QStringList log;
};

TEST_F(EditorFocusTest, SetFocusMovesTheFocusWithEventsBeforeItReturns)
{
    TextBox text(window.get());
    ComboBox combo(window.get());
    record(text, text.events, QStringLiteral("text"));
    record(combo, combo.events, QStringLiteral("combo"));
    placed(text);
    placed(combo);

    // Each check follows its setFocus call with no event processing in between, so it passes only
    // if the focus events have already been raised when setFocus returns.
    text.setFocus();
    EXPECT_EQ(log, QStringList{QStringLiteral("text got")});
    combo.setFocus();
    EXPECT_EQ(log, (QStringList{QStringLiteral("text got"), QStringLiteral("text lost"), QStringLiteral("combo got")}));
    // Calling setFocus on the editor that already holds the focus raises nothing, so the log stays
    // at its three entries.
    combo.setFocus(); // already there: nothing more
    EXPECT_EQ(log.size(), 3);
    EXPECT_TRUE(combo.hasFocus());
}

TEST_F(EditorFocusTest, HidingOrDisablingTheFocusedEditorRaisesLostFocusAtOnce)
{
    // The hide pass runs first, then the disable pass, each on a fresh list box; log is a fixture
    // member shared by both passes, so it is cleared first.
    for (const bool hide : {true, false}) {
        SCOPED_TRACE(hide ? "hide" : "disable");
        log.clear();
        ListBox list(window.get());
        record(list, list.events, QStringLiteral("list"));
        bool validated = false;
        // The handler would cancel if it ran, so the later check that it never ran shows that
        // hiding or disabling takes the focus away without consulting Validate.
        list.events.Validate = [&](bool& cancel) { validated = true; cancel = true; };
        placed(list).setFocus();
        if (hide)
            list.setVisible(false);
        else
            list.setEnabled(false);
        EXPECT_EQ(log, (QStringList{QStringLiteral("list got"), QStringLiteral("list lost")}));
        EXPECT_FALSE(list.hasFocus());
        EXPECT_FALSE(validated); // a hidden or disabled editor cannot keep the focus
    }
}

TEST_F(EditorFocusTest, ValidateCancelKeepsTheFocus)
{
    TextBox first(window.get());
    TextBox second(window.get());
    record(first, first.events, QStringLiteral("first"));
    record(second, second.events, QStringLiteral("second"));
    bool cancel = true;
    int validations = 0;
    // The handler reads cancel at each call, so flipping it between the two setFocus calls
    // switches the outcome from kept to moved.
    first.events.Validate = [&](bool& c) { ++validations; c = cancel; };
    placed(first).setFocus();
    placed(second);
    // Drops the "first got" of the setup so that only the events of the attempted moves are
    // compared.
    log.clear();

    second.setFocus();
    EXPECT_TRUE(first.hasFocus());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(validations, 1);

    cancel = false;
    second.setFocus();
    EXPECT_TRUE(second.hasFocus());
    EXPECT_EQ(log, (QStringList{QStringLiteral("first lost"), QStringLiteral("second got")}));
    EXPECT_EQ(validations, 2);
}

TEST_F(EditorFocusTest, HiddenEditorRefusesTheFocus)
{
    TextBox text(window.get());
    text.setVisible(false);
    // setFocus on a hidden editor must throw RuntimeError with errInvalidProcedureCall; FAIL is
    // reached only if no error is thrown.
    try {
        text.setFocus();
        FAIL() << "expected a run-time error";
    } catch (const runtime::RuntimeError& e) {
        EXPECT_EQ(e.number(), runtime::errInvalidProcedureCall);
    }
}

} // namespace
