/*
 * Exercises a user control through RecordingControl, whose handlers append their names to log().
 * The tests cover Resize, TextWidth, window handles, the ambient font, the ControlObject tearoff,
 * PropertyChanged and focus. Handlers run only after initialize(), so newControl() initializes
 * each control and clears the log, leaving only entries the test itself causes. FocusFixture sites
 * a control in an active window beside two line edits and counts ExitFocus entries to check when
 * focus counts as leaving the control. Sizes are compared in twips through the runtime's pixel
 * conversions.
 */
#include "platform/runtime/RuntimeError.h"
#include "platform/forms/WindowHandles.h"
#include "platform/runtime/Screen.h"
#include "support/RecordingControl.h"
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>
#include "support/QtPrinters.h"
#include <gtest/gtest.h>

using automation::ComPtr;
using testing_forms::RecordingControl;

namespace {

ComPtr<RecordingControl> newControl()
{
    auto c = automation::makeObject<RecordingControl>();
    c->initialize();
    c->log().clear();
    return c;
}

} // namespace

TEST(UserControl, ResizeRunsOnEverySizeChangeWithTheScaleSizeInTwips)
{
    auto c = automation::makeObject<RecordingControl>();
    c->setExtent(1500, 750);
    EXPECT_TRUE(c->log().isEmpty()) << "no handler runs before initialisation";
    c->initialize();
    const double tpp = runtime::twipsPerPixelX();
    // The extent is given as whole pixels converted to twips, so the logged size converts back
    // exactly. Width uses the X factor and height the Y factor.
    c->setExtent(100 * tpp, 40 * tpp);
    c->setExtent(100 * tpp, 40 * tpp); // same size: nothing to tell
    // A zero extent still logs a Resize, and ScaleWidth then reads 0.
    c->setExtent(0, 0);
    EXPECT_EQ(c->log(), (QStringList{"Initialize", QString("Resize %1x%2").arg(100 * tpp).arg(40 * runtime::twipsPerPixelY()),
                                     "Resize 0x0"}));
    EXPECT_EQ(c->ScaleWidth(), 0);
    c->surface()->resize(30, 10); // a resize from Qt itself (layout, user) reaches the handler too
    c->surface()->show();
    // The surface is resized in pixels, and processEvents delivers that resize before the log is
    // read.
    QApplication::processEvents();
    EXPECT_EQ(c->log().last(), QString("Resize %1x%2").arg(30 * tpp).arg(10 * runtime::twipsPerPixelY()));
    c->surface()->hide();
}

TEST(UserControl, TextWidthMeasuresTheLongestLineInTheControlsOwnFontInTwips)
{
    auto c = newControl();
    // The reference width is measured in pixels with QFontMetrics on the control's current font.
    const auto pixels = [&](const QString& s) { return QFontMetrics(c->Font()->toQFont()).horizontalAdvance(s); };
    EXPECT_EQ(c->TextWidth(""), 0);
    EXPECT_DOUBLE_EQ(c->TextWidth("HKID NO"), runtime::twipsFromPixelsX(pixels("HKID NO")));
    // Lines split at both \n and \r\n, and the widest line, "wider line", sets the width.
    EXPECT_DOUBLE_EQ(c->TextWidth("ab\nwider line\r\nc"), runtime::twipsFromPixelsX(pixels("wider line")));

    const double before = c->TextWidth("EMPLOYMENT REMARK");
    c->Font()->setSize(24); // the size written through the shared font must be measured
    EXPECT_GT(c->TextWidth("EMPLOYMENT REMARK"), before * 2);
    c->setFont(automation::Font::create("MS Sans Serif", 8.25));
    // After setFont replaces the object, the width measured at the start comes back.
    EXPECT_DOUBLE_EQ(c->TextWidth("EMPLOYMENT REMARK"), before);
    EXPECT_THROW(c->setFont(nullptr), runtime::RuntimeError);
}

TEST(UserControl, TextWidthInAnotherFontFollowsThatFontAndLeavesTheOwnOneAlone)
{
    auto c = newControl();
    const auto pixels = [](const ComPtr<automation::Font>& f, const QString& s) {
        return runtime::twipsFromPixelsX(QFontMetrics(f->toQFont()).horizontalAdvance(s));
    };
    auto painted = automation::Font::create("MS Sans Serif", 9.75);
    // The control's own width is kept so that a later check can show the font passed in did not
    // change it.
    const double own = c->TextWidth("DATE OF BIRTH");
    EXPECT_DOUBLE_EQ(c->TextWidth("DATE OF BIRTH", painted), pixels(painted, "DATE OF BIRTH"));
    EXPECT_GT(c->TextWidth("DATE OF BIRTH", painted), own);

    painted->setSize(18); // a change of the font given is measured, not the cached widths
    EXPECT_DOUBLE_EQ(c->TextWidth("DATE OF BIRTH", painted), pixels(painted, "DATE OF BIRTH"));
    auto other = automation::Font::create("DejaVu Serif", 12);
    // The longest-line rule also holds for a font passed in.
    EXPECT_DOUBLE_EQ(c->TextWidth("a\nDATE OF BIRTH", other), pixels(other, "DATE OF BIRTH"));
    EXPECT_DOUBLE_EQ(c->TextWidth("DATE OF BIRTH"), own);
    EXPECT_THROW(c->TextWidth("x", nullptr), runtime::RuntimeError);
}

// Every line measures as Qt shapes it: kerned pairs, accented letters, and the lines that are
// shaped as they stand (a tab, a combining mark, another script), in two fonts.
TEST(UserControl, TextWidthAgreesWithQtOnKernedAccentedAndShapedText)
{
    auto c = newControl();
    // Each string is compared with horizontalAdvance of the whole line, so kerning, combining
    // marks and tabs count as Qt shapes them. Both sizes are checked.
    const QString texts[] = {
        "AVATAR WAVY To LT YA", "STAFF MEMBER 10028", "X000123(4)", "5550 0042", "Remark number 7",
        QString::fromUtf8("ÀÉÎÕÜ ÇÀ Ñ ÿ"), QString::fromUtf8("ŁÓDŹ ĞÜŞ"), "tab\there", QString::fromUtf8("e\u0301te\u0301"),
        QString::fromUtf8("Ωμέγα ЖУК"), QString::fromUtf8("\U0001F600 ok"),
    };
    for (double size : {8.25, 19.5}) {
        c->Font()->setSize(size);
        const QFontMetrics metrics(c->Font()->toQFont());
        for (const QString& text : texts)
            EXPECT_DOUBLE_EQ(c->TextWidth(text), runtime::twipsFromPixelsX(metrics.horizontalAdvance(text)))
                << text.toStdString() << " at " << size;
    }
}

TEST(UserControl, WindowHandleIsUniqueNonZeroStableAndNeverNative)
{
    auto a = newControl();
    auto b = newControl();
    const int32_t ha = a->hWnd();
    EXPECT_NE(ha, 0);
    EXPECT_NE(ha, b->hWnd());
    EXPECT_EQ(ha, a->hWnd());
    EXPECT_EQ(forms::widgetOfHandle(ha), a->surface());
    // The handle comes from the control rather than from Qt: the surface has no native window and
    // no window id.
    EXPECT_FALSE(a->surface()->testAttribute(Qt::WA_NativeWindow));
    EXPECT_EQ(a->surface()->internalWinId(), 0u);
    a.reset();
    // This check runs after the last reference to the control has been released.
    EXPECT_EQ(forms::widgetOfHandle(ha), nullptr) << "a destroyed control's handle resolves to nothing";
    EXPECT_EQ(forms::windowHandleOf(nullptr), 0);
}

TEST(UserControl, AmbientFontIsACopyOfTheContainersFont)
{
    auto c = newControl();
    // Before siting, the ambient font defaults to MS Sans Serif at 8.25.
    EXPECT_EQ(c->AmbientFont()->name(), "MS Sans Serif");
    EXPECT_DOUBLE_EQ(c->AmbientFont()->size(), 8.25);
    const auto formFont = automation::Font::create("DejaVu Sans", 9.75);
    QWidget form;
    // site() reparents the surface into the form and passes the form's font.
    c->site(&form, formFont);
    EXPECT_EQ(c->surface()->parentWidget(), &form);
    const auto ambient = c->AmbientFont();
    EXPECT_TRUE(ambient->sameAs(*formFont));
    // The ambient font is a copy, so changing it leaves the form's font at 9.75.
    ambient->setSize(20);
    EXPECT_DOUBLE_EQ(formFont->size(), 9.75);
}

TEST(UserControl, ControlObjectTearoffSharesTheControlsIdentityAndCount)
{
    auto c = automation::makeObject<RecordingControl>();
    ComPtr<automation::Unknown> unknown(static_cast<automation::Dispatch*>(c.get()));
    const auto before = c->referenceCount();
    auto co = unknown.query<forms::ControlObject>();
    ASSERT_TRUE(co);
    // Querying for ControlObject adds exactly one reference to the control's own count, so the
    // tearoff shares that count.
    EXPECT_EQ(c->referenceCount(), before + 1);
    EXPECT_EQ(co->widget(), c->surface());
    // Querying back from the tearoff reaches the control's own Dispatch, and querying for
    // ControlObject again returns the tearoff itself.
    EXPECT_EQ(co.query<automation::Dispatch>().get(), static_cast<automation::Dispatch*>(c.get()));
    EXPECT_EQ(co.query<forms::ControlObject>().get(), co.get());
}

TEST(UserControl, PropertyChangedIsKeptUntilTheNextSave)
{
    auto c = newControl();
    c->PropertyChanged("Font");
    c->PropertyChanged("Font");
    c->PropertyChanged("Enabled");
    // A repeated name is counted once.
    EXPECT_EQ(c->changedProperties().size(), 2);
    forms::PropertyBag bag;
    // Writing properties clears the record of changes.
    c->writeProperties(bag);
    EXPECT_TRUE(c->changedProperties().isEmpty());
}

// A window holding the control and two widgets outside it, shown and active.
class FocusFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        control = newControl();
        // The control is sited with an empty font.
        control->site(&window, {});
        control->surface()->setGeometry(0, 0, 100, 100);
        outside.setParent(&window);
        outside.setGeometry(0, 120, 50, 20);
        outside2.setParent(&window);
        outside2.setGeometry(0, 150, 50, 20);
        window.resize(200, 200);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Counts ExitFocus entries in the control's log.
    int exits() const { return static_cast<int>(control->log().count("ExitFocus")); }

    QWidget window;
    QLineEdit outside, outside2;
    ComPtr<RecordingControl> control;
};

TEST_F(FocusFixture, FocusExitOnlyWhenFocusLeavesTheControlAndEverythingInIt)
{
    control->first->setFocus();
    control->second->setFocus();
    EXPECT_EQ(exits(), 0) << "moving between the control's own children is no exit";
    outside.setFocus();
    EXPECT_EQ(exits(), 1);
    outside2.setFocus();
    EXPECT_EQ(exits(), 1) << "moving between other controls is no exit";

    control->first->setFocus();
    QWidget dialog; // a window the control opens: no exit while the focus is there
    QLineEdit inDialog(&dialog);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // Focus in a window the control opened is not an exit; the exit comes only when focus later
    // reaches a widget outside the control, raising the count to 2.
    inDialog.setFocus();
    EXPECT_EQ(exits(), 1);
    dialog.hide();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    outside.setFocus();
    EXPECT_EQ(exits(), 2);
}

TEST_F(FocusFixture, SetFocusGivesTheFocusToTheFirstContainedControl)
{
    outside.setFocus();
    control->SetFocus();
    // With focus outside the control, SetFocus gives it to the first child.
    EXPECT_EQ(QApplication::focusWidget(), control->first);
    control->second->setFocus();
    control->SetFocus();
    EXPECT_EQ(QApplication::focusWidget(), control->second) << "focus already inside stays put";

    // A hidden control refuses SetFocus with errInvalidProcedureCall.
    control->surface()->hide();
    try {
        control->SetFocus();
        ADD_FAILURE() << "a hidden control took the focus";
    } catch (const runtime::RuntimeError& e) {
        EXPECT_EQ(e.number(), runtime::errInvalidProcedureCall);
    }
}

TEST_F(FocusFixture, SetFocusGivesTheFocusBackToTheConstituentThatLastHadIt)
{
    control->second->setFocus();
    outside.setFocus();
    control->SetFocus();
    // SetFocus returns the focus to second, the child that last had it.
    EXPECT_EQ(QApplication::focusWidget(), control->second);

    // One that can no longer take it leaves the choice to the focus chain.
    outside.setFocus();
    control->second->setEnabled(false);
    control->SetFocus();
    // When the remembered child is disabled, and later when it is hidden, the focus goes to first
    // instead.
    EXPECT_EQ(QApplication::focusWidget(), control->first);
    control->second->setEnabled(true);
    control->second->setFocus();
    outside.setFocus();
    control->second->hide();
    control->SetFocus();
    EXPECT_EQ(QApplication::focusWidget(), control->first);
}

TEST_F(FocusFixture, NoFocusExitAfterTermination)
{
    control->first->setFocus();
    // After terminate() no ExitFocus is logged, and "Terminate" stays the last entry.
    control->terminate();
    outside.setFocus();
    EXPECT_EQ(exits(), 0);
    EXPECT_EQ(control->log().last(), "Terminate");
}
