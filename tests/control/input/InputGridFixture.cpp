/*
 * Builds a stored grid on a form beside a plain text box, with the demo's columns at fixed widths
 * and dataRows filled rows, and starts every test with the focus on that text box and no recorded
 * events. The derived fixture sets gridWidthTwips, gridHeightTwips and dataRows before SetUp reads
 * them. Helpers find the grid's view, its viewport and the editor widget under the focus, work out
 * a cell's centre from column widths and row heights to click it, and send keys to whichever
 * widget holds the focus. A host move sets Col before Row.
 */
#include "InputGridFixture.h"
#include "platform/grid/CellGridView.h"
#include "platform/runtime/Screen.h"
#include <QAbstractScrollArea>
#include <QApplication>
#include <QTextEdit>

namespace inputtest {

const std::vector<EditorKind>& editorKinds()
{
    static const std::vector<EditorKind> kinds = {
        {"Button", kButton, true}, {"Text", kText, false},  {"Date", kDate, true},   {"Masked", kMasked, false},
        {"Combo", kCombo, false},  {"List", kList, true},   {"Check", kCheck, true}, {"Rich", kRich, false},
    };
    return kinds;
}

void InputGridTest::SetUp()
{
    GridHostTest::SetUp();
    // The form is tall enough that the text box placed at y 360 lies below the grid.
    form->resize(1100, 420);
    textBox = new QLineEdit(form.get());
    textBox->setGeometry(10, 360, 200, 24);
    grid = createStoredGrid(bag, gridWidthTwips, gridHeightTwips);
    ASSERT_NO_FATAL_FAILURE(activateForm());
    std::vector<hosttest::ColumnSpec> columns = hosttest::demoColumns();
    for (auto& c : columns)
        c.autoAdjust = faNil; // widths stay as set below
    buildColumns(columns);
    put(dispid::AllowAddNew, {Variant::fromBool(true)});
    grid->call(dispid::Add, {Variant(int32_t(0)), Variant(dataRows)});
    // Widths go to columns 0 through kPhone, from the same demoWidth values that cellCentre later
    // adds up.
    for (int32_t c = 0; c <= kPhone; ++c)
        put(dispid::ColWidth, {Variant(c), Variant(float(hosttest::demoWidth(c)))});
    // Every data row gets distinct text, so a test can tell rows apart. Row 3, for example, gets
    // "Name 3", "03/02/1990" and "5550 1003".
    for (int32_t r = 1; r <= dataRows; ++r) {
        setCell(r, kText, QStringLiteral("Name %1").arg(r));
        setCell(r, kDate, QStringLiteral("%1/02/1990").arg(r, 2, 10, QLatin1Char('0')));
        setCell(r, kCombo, QStringLiteral("HK Branch"));
        setCell(r, kList, QStringLiteral("General"));
        setCell(r, kCheck, QStringLiteral("False"));
        setCell(r, kRich, QStringLiteral("Remark %1").arg(r));
        setCell(r, kPhone, QStringLiteral("5550 100%1").arg(r));
    }
    parkPointer();
    clickTextBox(); // the form starts with the focus outside the grid
    EXPECT_EQ(focused(), textBox.data());
    // Clearing here means tests count only the events their own steps raise.
    grid->events().clear();
}

void InputGridTest::parkPointer()
{
    // Over the form's text box, away from the grid: the pointer over the grid's header band
    // hides every editor, and a shown widget may hear where the pointer is.
    QTest::mouseMove(textBox, QPoint(textBox->width() - 5, 5));
    QApplication::processEvents();
}

void InputGridTest::TearDown()
{
    QApplication::processEvents();
    GridHostTest::TearDown();
}

void InputGridTest::hostMoveTo(int32_t r, int32_t c)
{
    // Col is put before Row, in the same order the demo uses.
    put(dispid::Col, {Variant(c)});
    put(dispid::Row, {Variant(r)});
}

QWidget* InputGridTest::surface() const { return grid->site().control()->widget(); }

QWidget* InputGridTest::gridView() const
{
    for (QObject* child : surface()->children())
        if (auto* view = dynamic_cast<grid::CellGridView*>(child))
            return view;
    return nullptr;
}

QWidget* InputGridTest::gridViewport() const
{
    // A null view stays null through the cast, so the null check below covers a missing view.
    auto* area = static_cast<QAbstractScrollArea*>(gridView());
    return area ? area->viewport() : nullptr;
}

QWidget* InputGridTest::focused() { return QApplication::focusWidget(); }

QWidget* InputGridTest::focusedEditor() const
{
    QWidget* w = focused();
    // Climbs to the widget directly under the control's surface. That widget is the editor, unless
    // it is the grid view itself, which counts as no editor.
    while (w && w->parentWidget() != surface())
        w = w->parentWidget();
    return w == gridView() ? nullptr : w;
}

bool InputGridTest::focusInsideControl() const
{
    QWidget* w = focused();
    return w && (w == surface() || surface()->isAncestorOf(w));
}

QPoint InputGridTest::cellCentre(int32_t r, int32_t c)
{
    // Positions are summed from row 0 and column 0 with no scroll offset, so they match the
    // viewport only while it shows the first row and column.
    const auto widthPx = [&](int32_t col) { return runtime::pixelsFromTwipsX(hosttest::demoWidth(col)); };
    const auto heightPx = [&](int32_t rr) {
        return runtime::pixelsFromTwipsY(get(dispid::GetRowHeight, {Variant(rr)}).toDouble());
    };
    int x = 0;
    for (int32_t i = 0; i < c; ++i)
        x += widthPx(i);
    int y = 0;
    for (int32_t i = 0; i < r; ++i)
        y += heightPx(i);
    // Centre of the cell: the left edge plus half its width, the top edge plus half its height.
    return {x + widthPx(c) / 2, y + heightPx(r) / 2};
}

void InputGridTest::clickCell(int32_t r, int32_t c)
{
    const QPoint at = cellCentre(r, c);
    // The pointer is moved first so that the widget hears where it is before the click.
    QTest::mouseMove(gridViewport(), at);
    QTest::mouseClick(gridViewport(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
}

void InputGridTest::clickTextBox()
{
    QTest::mouseMove(textBox, QPoint(100, 12));
    QTest::mouseClick(textBox, Qt::LeftButton, Qt::NoModifier, QPoint(100, 12));
    QApplication::processEvents();
}

void InputGridTest::typeIntoFocus(const QString& text)
{
    QWidget* target = focused();
    ASSERT_TRUE(target);
    QTest::keyClicks(target, text);
}

void InputGridTest::keyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = focused();
    ASSERT_TRUE(target);
    QTest::keyClick(target, key, modifiers);
}

int InputGridTest::caretOfFocus() const
{
    QWidget* w = focused();
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line->cursorPosition();
    // The focus may rest on a child of a QTextEdit, such as its viewport, so parents are searched
    // too. The result is -1 when no text widget is found.
    for (QWidget* p = w; p; p = p->parentWidget())
        if (auto* text = qobject_cast<QTextEdit*>(p))
            return text->textCursor().position();
    return -1;
}

} // namespace inputtest
