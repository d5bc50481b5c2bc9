// A bounded random run over the grid of every editor kind: host calls in and out of range,
// keys to the focused widget, clicks and pointer moves over the form, and host handlers that
// call back into the control. After every action the control is whole: the cursor inside the
// grid, and any failure the control's own run-time error. Each run ends by releasing the grid
// with an editor open. The seeds are fixed, so a failure repeats.
#include "InputGridFixture.h"
#include <QApplication>
#include <random>

namespace inputtest {
namespace {

class RandomInputTest : public InputGridTest, public ::testing::WithParamInterface<uint32_t> {
protected:
    int pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); }

    // A host call that may fail, but only as the control's run-time error.
    void tryCall(DispId id, automation::InvokeKind kind, Args args)
    {
        lastCall = QStringLiteral("member %1 kind %2 args").arg(id, 0, 16).arg(int(kind));
        for (const Variant& a : args)
            lastCall += QLatin1Char(' ') + a.toString();
        const automation::HResult hr = grid->invoke(id, kind, args);
        ASSERT_TRUE(hr == automation::status::kOk || hr == automation::status::kException)
            << "member " << std::hex << id << " answered " << hr;
    }

    void hostHandlersCallBack()
    {
        // Handlers that read and write while the control is in the middle of its own steps.
        grid->events().on(eventid::EnterCell, [this](Args&) {
            (void)grid->invoke(dispid::Row, automation::InvokeKind::PropertyGet, noArgs);
            Args a{Variant(row()), Variant(col())};
            (void)grid->invoke(dispid::TextMatrix, automation::InvokeKind::PropertyGet, a);
        });
        grid->events().on(eventid::RowColChange, [this](Args&) {
            if (pick(0, 3) == 0) {
                Args a{Variant(int32_t(1)), Variant(kPhone), Variant(QStringLiteral("from a handler"))};
                (void)grid->invoke(dispid::TextMatrix, automation::InvokeKind::PropertyPut, a);
            }
        });
        grid->events().on(eventid::EditorChange, [this](Args&) { (void)col(); });
        grid->events().on(eventid::Scroll, [this](Args&) { (void)row(); });
        grid->events().on(eventid::AdvanceToNextCell, [this](Args& a) { a[0].assign(Variant::fromBool(pick(0, 4) == 0)); });
        grid->events().on(eventid::UseAdvanceToNextCell, [this](Args& a) { a[0].assign(Variant::fromBool(pick(0, 1) == 0)); });
        grid->events().on(eventid::EditorValidate, [this](Args& a) { a[0].assign(Variant::fromBool(pick(0, 5) == 0)); });
        grid->events().on(eventid::ExitFocus, [this](Args& a) { a[0].assign(Variant::fromBool(pick(0, 5) == 0)); });
    }

    void hostAction()
    {
        using automation::InvokeKind;
        const int32_t rows = get(dispid::Rows).toLong();
        const int32_t cols = get(dispid::Cols).toLong();
        // Mostly a data cell, sometimes outside the grid.
        const auto anyRow = [&] { return Variant(int32_t(pick(0, 4) ? pick(1, std::max(rows - 1, 1)) : pick(-1, rows + 1))); };
        const auto anyCol = [&] { return Variant(int32_t(pick(0, 4) ? pick(1, std::max(cols - 1, 1)) : pick(-1, cols + 1))); };
        switch (pick(0, 11)) {
        case 0:
        case 10: tryCall(dispid::Row, InvokeKind::PropertyPut, {anyRow()}); break;
        case 1:
        case 11: tryCall(dispid::Col, InvokeKind::PropertyPut, {anyCol()}); break;
        case 2: tryCall(dispid::TextMatrix, InvokeKind::PropertyPut, {anyRow(), anyCol(), Variant(QStringLiteral("t"))}); break;
        case 3: tryCall(dispid::TextMatrix, InvokeKind::PropertyGet, {anyRow(), anyCol()}); break;
        case 4: tryCall(dispid::Add, InvokeKind::Method, {anyRow(), Variant(int32_t(pick(0, 2)))}); break;
        case 5: tryCall(dispid::Delete, InvokeKind::Method, {anyRow()}); break;
        case 6: tryCall(dispid::SearchCol, InvokeKind::Method, {anyCol(), Variant(QStringLiteral("Name 2"))}); break;
        case 7: tryCall(dispid::ColWidth, InvokeKind::PropertyPut, {anyCol(), Variant(float(pick(0, 3) * 600))}); break;
        case 8: tryCall(dispid::RowHeight, InvokeKind::Method, {Variant(float(pick(200, 500))), Variant::fromBool(pick(0, 1)), Variant::fromBool(false)}); break;
        default:
            if (pick(0, 9) == 0)
                tryCall(dispid::Clear, InvokeKind::Method, {});
            break;
        }
    }

    void keyAction()
    {
        static const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,  Qt::Key_Down,  Qt::Key_Return,
                                       Qt::Key_Escape, Qt::Key_Tab, Qt::Key_F2, Qt::Key_F4,   Qt::Key_Space,
                                       Qt::Key_A,    Qt::Key_Home,  Qt::Key_End, Qt::Key_Delete, Qt::Key_Backspace};
        const Qt::Key key = keys[pick(0, int(std::size(keys)) - 1)];
        const Qt::KeyboardModifiers modifiers = pick(0, 6) == 0 ? Qt::ControlModifier
                                                : pick(0, 6) == 0 ? Qt::AltModifier
                                                                  : Qt::NoModifier;
        QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : focused();
        if (!target)
            target = gridView();
        QTest::keyClick(target, key, modifiers);
    }

    void mouseAction()
    {
        QWidget* target = form.get();
        const QPoint at(pick(0, form->width() - 1), pick(0, form->height() - 1));
        if (pick(0, 2) == 0)
            QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
        else
            QTest::mouseMove(target, at);
        // A click lands on the widget under the pointer, as the window system would send it.
        if (pick(0, 2) == 0) {
            if (QWidget* under = QApplication::widgetAt(target->mapToGlobal(at)))
                QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFromGlobal(target->mapToGlobal(at)));
        }
    }

    void expectWhole()
    {
        const int32_t rows = get(dispid::Rows).toLong();
        const int32_t cols = get(dispid::Cols).toLong();
        const int32_t r = row(), c = col();
        SCOPED_TRACE(lastCall.toStdString());
        ASSERT_GE(r, 0);
        ASSERT_LT(r, std::max(rows, 1));
        ASSERT_GE(c, 0);
        ASSERT_LT(c, std::max(cols, 1));
    }

    std::mt19937 random;
    QString lastCall; // the last host call, for a failure's report
    Args noArgs;
};

TEST_P(RandomInputTest, EveryActionLeavesTheControlWholeAndItIsReleasedWithAnEditorOpen)
{
    random.seed(GetParam());
    hostHandlersCallBack();
    int withEditor = 0; // steps that ended with an editor holding the focus
    for (int step = 0; step < 2000; ++step) {
        SCOPED_TRACE(step);
        lastCall = QStringLiteral("(input)");
        switch (pick(0, 9)) {
        case 0:
        case 1:
        case 2:
        case 3: ASSERT_NO_FATAL_FAILURE(hostAction()); break;
        case 4:
        case 5:
        case 6: keyAction(); break;
        default: mouseAction(); break;
        }
        QApplication::processEvents();
        ASSERT_NO_FATAL_FAILURE(expectWhole());
        if (focusedEditor())
            ++withEditor;
        if (get(dispid::Rows).toLong() <= 1 && pick(0, 2) == 0) {
            put(dispid::AllowAddNew, {Variant::fromBool(true)});
            tryCall(dispid::Add, automation::InvokeKind::Method, {Variant(int32_t(0)), Variant(kDataRows)});
        }
    }
    EXPECT_GT(withEditor, 20) << "the run hardly reached the editors";
    // Released with an editor open (the date picker's calendar, when the grid still has rows).
    if (get(dispid::Rows).toLong() > 1) {
        hostMoveTo(1, kDate);
        if (QWidget* picker = focusedEditor())
            QTest::keyClick(picker, Qt::Key_F4);
    }
    grid.reset();
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, RandomInputTest, ::testing::Values(1u, 7u, 42u, 2026u));

} // namespace
} // namespace inputtest
