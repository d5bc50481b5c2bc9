/*
 * Drives forms and controls through real Qt input and checks what their event handlers record.
 * Most tests use FormFixture, which loads and activates a form and collects handler calls as
 * strings in log, so each expected list starts with the "Load" raised by the fixture's own Show.
 * Buttons are wired through click(), which only sets a Click handler that appends a name. Key
 * presses go through QTest to the form's window or to the focused widget, and some checks wait
 * because a shortcut click comes after a delay. The remaining tests build a form or a bare QWidget
 * container and read back properties and the error numbers that errorOf returns.
 */
#include "platform/runtime/RuntimeError.h"
#include "support/RaisedError.h"
#include "platform/forms/AccessKeys.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TextBox.h"
#include <QApplication>
#include <QDebug>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include "support/QtPrinters.h"
#include <gtest/gtest.h>

using namespace forms;

namespace {

// A shown, active form with the controls a demo form holds.
class FormFixture : public ::testing::Test {
protected:
    // The Load handler is set before Show so that the load it raises is logged. The assertion
    // waits for activation because the tests send keys to the window and check which widget has
    // focus.
    void SetUp() override
    {
        form.setSizeTwips(4500, 3000);
        form.events.Load = [this] { log << "Load"; };
        form.Show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    // Replaces any earlier Click handler of b. The name is captured by value, so the handler does
    // not depend on the argument's lifetime.
    void click(CommandButton& b, const QString& name) { b.events.Click = [this, name] { log << name; }; }

    Form form;
    QStringList log;
};

} // namespace

TEST(AccessKeys, AmpersandMarksTheKeyAndDoubledAmpersandIsLiteral)
{
    // Each row gives a caption, the access key it yields and the caption as shown. The key is the
    // character after a single ampersand and is returned upper-case: "&&Save &as" gives 'A'. A
    // doubled ampersand shows as one and marks nothing. A trailing ampersand, or an empty caption,
    // gives a null key.
    const std::vector<std::tuple<QString, QChar, QString>> cases = {
        {"&Add", u'A', "Add"},
        {"Cl&ear", u'E', "Clear"},
        {"E&xit", u'X', "Exit"},
        {"A&&B", QChar(), "A&B"},
        {"&&Save &as", u'A', "&Save as"},
        {"Trailing&", QChar(), "Trailing&"},
        {"", QChar(), ""},
    };
    for (const auto& [caption, key, shown] : cases) {
        // Streaming the caption names the failing row.
        EXPECT_EQ(accessKeyOf(caption), key) << caption.toStdString();
        EXPECT_EQ(displayedCaption(caption), shown) << caption.toStdString();
    }
}

TEST_F(FormFixture, AltAndTheAccessKeyClicksTheButton)
{
    CommandButton clear(&form, "Cl&ear"), literal(&form, "A&&B");
    clear.move(120, 200, 975, 300);
    literal.move(1200, 200, 975, 300);
    click(clear, "clear");
    click(literal, "literal");
    EXPECT_EQ(clear.accessKey(), u'E');
    EXPECT_TRUE(literal.accessKey().isNull());
    // Alt+B goes first. "A&&B" has no access key, so this press must log nothing; if it clicked,
    // "literal" would appear in the log ahead of "clear".
    QTest::keyClick(form.windowHandle(), Qt::Key_B, Qt::AltModifier);
    QTest::keyClick(form.windowHandle(), Qt::Key_E, Qt::AltModifier);
    // A shortcut press shows the button pressed briefly before it clicks.
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.size() > 1; }, 5000));
    EXPECT_EQ(log, (QStringList{"Load", "clear"}));
}

// Alt+Space is the window's command, not the focused button's Space.
TEST_F(FormFixture, AltSpacePressesNoButton)
{
    CommandButton ok(&form, "&OK");
    ok.move(120, 200, 975, 300);
    click(ok, "ok");
    // The button needs focus so that Space has something to press.
    ok.button()->setFocus();
    ASSERT_TRUE(ok.button()->hasFocus());
    QTest::keyClick(ok.button(), Qt::Key_Space, Qt::AltModifier);
    // Lets any queued press run before the log is read.
    QApplication::processEvents();
    EXPECT_EQ(log, QStringList{"Load"});
    // A plain Space on the focused button clicks it at once, so the log is read without waiting.
    QTest::keyClick(ok.button(), Qt::Key_Space);
    EXPECT_EQ(log, (QStringList{"Load", "ok"}));
}

// Keys pressed in a focused text box: an Alt combination is a command, so an access key
// clicks its button and any other types nothing, while its KeyDown still reaches the form.
// Characters typed with AltGr are no Alt combination.
TEST_F(FormFixture, AnAltCombinationInATextBoxTypesNothing)
{
    TextBox box(&form);
    CommandButton clear(&form, "Cl&ear");
    box.move(120, 200, 1500, 300);
    clear.move(1800, 200, 975, 300);
    click(clear, "clear");
    // KeyDown logs the virtual key and the shift mask. Alt is bit 4 and Shift is bit 1, so Alt+Z
    // must log "KeyDown 90 4" and Alt+Shift+Q must log "KeyDown 81 5".
    box.events.KeyDown = [&](int16_t& key, int16_t shift) { log << QString("KeyDown %1 %2").arg(key).arg(shift); };
    box.lineEdit()->setFocus();
    ASSERT_TRUE(box.lineEdit()->hasFocus());
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text; // as the keyboard gives it
        const char* typed;
    };
    // Alt with any character types nothing, even Space or an accented letter. The same keys
    // without Alt type their text. The last two rows are AltGr as reported in two different ways,
    // and both must still type.
    const Case cases[] = {
        {Qt::Key_Z, Qt::AltModifier, "z", ""},
        {Qt::Key_Q, Qt::AltModifier | Qt::ShiftModifier, "Q", ""},
        {Qt::Key_1, Qt::AltModifier, "1", ""},
        {Qt::Key_Comma, Qt::AltModifier, ",", ""},
        {Qt::Key_Space, Qt::AltModifier, " ", ""},
        {Qt::Key_Eacute, Qt::AltModifier, "\xc3\xa9", ""},
        {Qt::Key_Z, Qt::NoModifier, "z", "z"},
        {Qt::Key_Eacute, Qt::NoModifier, "\xc3\xa9", "\xc3\xa9"},
        {Qt::Key_At, Qt::GroupSwitchModifier, "@", "@"},             // AltGr as X11 reports it
        {Qt::Key_At, Qt::ControlModifier | Qt::AltModifier, "@", "@"}, // AltGr as Ctrl+Alt
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        // Clearing the box for each row makes Text() show only the effect of that row.
        box.setText(QString());
        // sendKeyEvent is used so that the key's text can be given as a keyboard delivers it.
        QTest::sendKeyEvent(QTest::Click, box.lineEdit(), c.key, QString::fromUtf8(c.text), c.modifiers);
        EXPECT_EQ(box.Text(), QString::fromUtf8(c.typed));
    }
    EXPECT_TRUE(log.contains("KeyDown 90 4")) << log.join(", ").toStdString();
    EXPECT_TRUE(log.contains("KeyDown 81 5")) << log.join(", ").toStdString();

    log.clear();
    // An Alt combination that is an access key clicks its button even while the text box has
    // focus.
    QTest::keyClick(box.lineEdit(), Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.contains("clear"); }, 5000));
    box.setText(QString());
    // Repeating Alt+E on an emptied box checks that the click path types no letter either.
    QTest::keyClick(box.lineEdit(), Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(box.Text(), QString());
}

TEST_F(FormFixture, EnterAndEscReachTheDefaultAndCancelButtons)
{
    TextBox text(&form);
    CommandButton ok(&form, "&OK"), other(&form, "&Other"), exit(&form, "E&xit");
    click(ok, "ok");
    click(other, "other");
    click(exit, "exit");
    // Setting ok, then other, then ok again checks that each setDefault(true) takes the default
    // away from the previous holder.
    ok.setDefault(true);
    other.setDefault(true); // one default per form: it moves
    ok.setDefault(true);
    exit.setCancel(true);
    EXPECT_FALSE(other.Default());
    text.lineEdit()->setFocus();
    // Return reaches the default button ok and Escape reaches the cancel button exit, even with
    // focus in the text box. The third press, with ok disabled, adds nothing to the log.
    QTest::keyClick(text.lineEdit(), Qt::Key_Return);
    QTest::keyClick(text.lineEdit(), Qt::Key_Escape);
    ok.setEnabled(false);
    QTest::keyClick(text.lineEdit(), Qt::Key_Return); // a disabled default does nothing
    EXPECT_EQ(log, (QStringList{"Load", "ok", "exit"}));
}

TEST_F(FormFixture, UnloadAsksQueryUnloadAndUnloadEitherMayCancel)
{
    int16_t refuseAt = 1; // 1: QueryUnload refuses, 2: Unload refuses, 0: neither
    // The mode tells where the unload came from: the expected log shows 1 for calls of Unload()
    // and 0 for the close box.
    form.events.QueryUnload = [&](int16_t& cancel, int16_t mode) {
        log << QString("QueryUnload %1").arg(mode);
        cancel = refuseAt == 1;
    };
    form.events.Unload = [&](int16_t& cancel) {
        log << "Unload";
        cancel = refuseAt == 2;
    };
    // Unload() returns false when cancelled. Because QueryUnload refuses here, Unload is not
    // raised; no "Unload" follows the first "QueryUnload 1".
    EXPECT_FALSE(form.Unload());
    refuseAt = 2;
    // The close box passes QueryUnload, but the Unload handler cancels, so the form stays shown
    // and loaded.
    form.close(); // the close box
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.isLoaded());
    refuseAt = 0;
    EXPECT_TRUE(form.Unload());
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.isLoaded());
    // Showing the form after an unload raises Load again, which is the last entry in the log.
    form.Show(); // a new load
    EXPECT_EQ(log, (QStringList{"Load", "QueryUnload 1", "QueryUnload 0", "Unload", "QueryUnload 1", "Unload", "Load"}));
}

TEST(Form, ShowModalReturnsWhenTheFormHidesItself)
{
    Form dialog;
    CommandButton ok(&dialog, "&OK");
    bool loaded = false;
    dialog.events.Load = [&] { loaded = true; };
    ok.events.Click = [&] { dialog.Hide(); };
    // The zero-delay timer fires only once ShowModal's event loop is running. The click then hides
    // the dialog from inside that loop, and ShowModal returns.
    QTimer::singleShot(0, [&] { ok.click(); });
    QTimer::singleShot(5000, [&] { dialog.Hide(); }); // never hang the suite
    dialog.ShowModal();
    EXPECT_TRUE(loaded);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.isLoaded()) << "hidden, not unloaded: the caller still reads its controls";
    // Once ShowModal has returned, the window is back to non-modal.
    EXPECT_EQ(dialog.windowModality(), Qt::NonModal);
}

TEST(Form, SizeCaptionAndControlsPlacedInTwipsInsideFrames)
{
    Form form;
    form.setCaption("HalvernGrid Demo");
    // The form's scale size reads back exactly the twips it was set to.
    form.setSizeTwips(8070, 8670);
    Frame frame(&form, "Cell Movement");
    frame.move(120, 4380, 2895, 855);
    Label label(frame.inner(), "Column");
    label.move(120, 240, 555, 255);
    EXPECT_EQ(form.Caption(), "HalvernGrid Demo");
    EXPECT_EQ(form.ScaleWidth(), 8070);
    EXPECT_EQ(form.ScaleHeight(), 8670);
    EXPECT_EQ(frame.Caption(), "Cell Movement");
    EXPECT_EQ(label.left(), 120);
    EXPECT_EQ(label.top(), 240);
    // A label placed in frame.inner() keeps its twip position, and its widget's parent is the
    // frame's widget.
    EXPECT_EQ(label.widget()->parentWidget(), frame.widget());
}

TEST(Label, SingleBorderAndWordWrap)
{
    QWidget container;
    Label label(&container, "Find total & more");
    label.setBorderStyle(1);
    label.setWordWrap(true);
    EXPECT_EQ(label.BorderStyle(), 1);
    EXPECT_TRUE(label.WordWrap());
    // The Caption property keeps the ampersand as written.
    EXPECT_EQ(label.Caption(), "Find total & more");
    // A BorderStyle of 2 raises errInvalidPropertyValue and keeps the earlier value of 1.
    EXPECT_EQ(errorOf([&] { label.setBorderStyle(2); }), runtime::errInvalidPropertyValue);
    EXPECT_EQ(label.BorderStyle(), 1);
}

TEST(FormControl, FontChangesReachTheWidget)
{
    QWidget container;
    Label label(&container);
    const auto font = automation::Font::create("DejaVu Sans", 8.25);
    label.setFont(font);
    // The control keeps the font object it was given, so a setBold on that object afterwards shows
    // up in the widget's QFont.
    font->setBold(true);
    EXPECT_TRUE(label.widget()->font().bold());
    EXPECT_EQ(errorOf([&] { label.setFont(nullptr); }), runtime::errObjectNotSet);
}

TEST(FormControl, AControlWhoseContainerWentFirstIsDestroyedSafely)
{
    auto container = std::make_unique<QWidget>();
    Label label(container.get(), "x");
    // Deleting the container also deletes its child widgets, including the label's. The test
    // passes only if ~Label does not crash afterwards.
    container.reset();
    SUCCEED(); // ~Label must not delete its widget a second time
}

TEST_F(FormFixture, TextBoxRaisesChangeKeyUpAndLostFocus)
{
    // The second box gives the focus somewhere to go, so that LostFocus is raised.
    TextBox box(&form), other(&form);
    other.move(0, 600, 1000, 300);
    box.events.Change = [&] { log << "Change " + box.Text(); };
    box.events.KeyUp = [&](int16_t& key, int16_t shift) { log << QString("KeyUp %1 %2").arg(key).arg(shift); };
    box.events.LostFocus = [&] { log << "LostFocus"; };
    box.lineEdit()->setFocus();
    // Shift+A logs a Change for the text it typed. It then logs key-ups for A (65, mask 1) and for
    // Shift itself (16, mask 0), because the release of a modifier leaves its own bit out.
    QTest::keyClick(box.lineEdit(), Qt::Key_A, Qt::ShiftModifier);
    // Setting the text it already has raises no Change.
    box.setText("a"); // the same text: no change
    other.lineEdit()->setFocus();
    EXPECT_EQ(log, (QStringList{"Load", "Change a", "KeyUp 65 1", "KeyUp 16 0", "LostFocus"}));
}

// Every way text gets into a text box ends with a key-up, so that a form reading the box at
// key-up finds it there: a key without a code of its own that typed ends with 231, an input
// method's commit with 229; a codeless key that typed nothing, and composing, raise none.
TEST_F(FormFixture, EveryWayTextGetsInEndsWithAKeyUp)
{
    TextBox box(&form);
    box.move(120, 200, 1500, 300);
    box.lineEdit()->setFocus();
    // Events go to the widget that actually holds the focus, which is asserted to be the box's
    // line edit.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, box.lineEdit());
    box.events.KeyUp = [&](int16_t& key, int16_t) { log << QString("KeyUp %1 %2").arg(key).arg(box.Text()); };
    QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_Eacute, QStringLiteral("\u00e9"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QStringLiteral("\U0001F600"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_LaunchMail, QString(), Qt::NoModifier);
    QInputMethodEvent composing(QStringLiteral("x"), {});
    QApplication::sendEvent(focus, &composing);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("\u4e2d"));
    QApplication::sendEvent(focus, &commit);
    QTest::keyClick(focus, Qt::Key_A);
    // Traced against this list: the accented key and Key_unknown have no virtual key of their own
    // but type text, so each ends with KeyUp 231. Key_LaunchMail carries no text and adds nothing.
    // The event that only composes adds nothing either. The commit adds KeyUp 229, and plain A
    // gives 65. Each entry shows the text the box held at that key-up.
    EXPECT_EQ(log, (QStringList{"Load", "KeyUp 231 \u00e9", "KeyUp 231 \u00e9\U0001F600", "KeyUp 229 \u00e9\U0001F600\u4e2d",
                                "KeyUp 65 \u00e9\U0001F600\u4e2da"}));
}

TEST(ListBox, SingleSelectionItemsAndErrors)
{
    QWidget container;
    ListBox list(&container);
    int clicks = 0;
    list.events.Click = [&] { ++clicks; };
    for (const char* item : {"String", "Numeric", "Date"})
        list.AddItem(item);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.Text(), "");
    list.setSelected(0, true);
    // Selecting index 2 after index 0 deselects 0. Every selection raises Click, so the count is
    // checked to be at least two.
    list.setSelected(2, true);
    EXPECT_FALSE(list.Selected(0)) << "single selection";
    EXPECT_EQ(list.ListIndex(), 2);
    EXPECT_EQ(list.Text(), "Date");
    EXPECT_GE(clicks, 2);
    // List() beyond the item count returns an empty string. Selected(3) on three items, AddItem at
    // index 5 and a ListIndex of 3 each raise their own error.
    EXPECT_EQ(list.List(7), "");
    EXPECT_EQ(errorOf([&] { list.Selected(3); }), runtime::errInvalidPropertyArrayIndex);
    EXPECT_EQ(errorOf([&] { list.AddItem("x", 5); }), runtime::errInvalidProcedureCall);
    EXPECT_EQ(errorOf([&] { list.setListIndex(3); }), runtime::errInvalidPropertyValue);
    list.Clear();
    EXPECT_EQ(list.ListCount(), 0);
}

TEST(StatusBar, PanelsSitOnTheBottomEdgeAcrossResizes)
{
    Form form;
    form.setSizeTwips(7815, 5970);
    StatusBar bar(&form);
    bar.setPanelWidth(1, form.Width());
    bar.setPanelText(1, "No match record found!");
    EXPECT_EQ(bar.panelCount(), 1);
    EXPECT_EQ(bar.panelWidth(1), 7815);
    EXPECT_EQ(bar.panelText(1), "No match record found!");
    // The bar's top is the form height minus 375 twips, both before and after the resize (5970 −
    // 375 = 5595). Its width follows the form's width.
    EXPECT_EQ(bar.top(), 5595);
    EXPECT_EQ(bar.width(), 7815);
    form.show();
    form.setSizeTwips(9000, 6000);
    EXPECT_EQ(bar.top(), 6000 - 375);
    EXPECT_EQ(bar.width(), 9000);
    // Panels are numbered from 1, so panelText(2) on a one-panel bar is out of range. A negative
    // width is refused.
    EXPECT_EQ(errorOf([&] { bar.panelText(2); }), runtime::errSubscriptOutOfRange);
    EXPECT_EQ(errorOf([&] { bar.setPanelWidth(1, -1); }), runtime::errInvalidPropertyValue);
}
