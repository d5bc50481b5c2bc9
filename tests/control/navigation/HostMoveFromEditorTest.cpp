// The host moves the cursor while one of the cell editors holds the focus (from its own code or
// from inside the button's ButtonClick): the cell it moves to ends with its editor shown and
// focused, every other editor hidden, and the next key the user types lands in that editor.
#include "NavigationFixture.h"
#include "platform/runtime/Screen.h"
#include <QAbstractScrollArea>
#include <QApplication>
#include <QTest>

namespace navtest {
namespace {

enum Column : int32_t { kFind = 1, kName, kPick, kExempt, kBranch, kPhone };
constexpr int32_t kDataRows = 3;

enum class Write { Col, Row, ColThenRow };

struct Move {
    const char* what;
    int32_t fromRow, fromCol;
    Write write;
    int32_t toRow, toCol;
};

void hostMove(hosttest::HostedGrid& grid, const Move& m)
{
    if (m.write != Write::Row)
        grid.put(dispid::Col, {Variant(m.toCol)});
    if (m.write != Write::Col)
        grid.put(dispid::Row, {Variant(m.toRow)});
}

class HostMoveFromEditorTest : public NavigationTest {
protected:
    void SetUp() override
    {
        NavigationTest::SetUp();
        buildColumns({{.name = "Find", .type = fcCommandButton, .setting = "Find"},
                      {.name = "Name"},
                      {.name = "Pick", .type = fcCommandButton, .setting = "Pick"},
                      {.name = "Exempt", .type = fcCheckBox},
                      {.name = "Branch", .type = fcComboBox, .setting = "MainBranch|HK Branch"},
                      {.name = "Phone"}});
        grid->put(dispid::AllowAddNew, {Variant::fromBool(true)});
        grid->call(dispid::Add, {Variant(int32_t(0)), Variant(kDataRows)});
        for (int32_t c = 1; c <= kPhone; ++c)
            grid->put(dispid::ColWidth, {Variant(c), Variant(1200.0f)});
        for (int32_t r = 1; r <= kDataRows; ++r) {
            setCell(r, kName, QStringLiteral("Name %1").arg(r));
            setCell(r, kExempt, QStringLiteral("False"));
            setCell(r, kPhone, QStringLiteral("555 %1").arg(r));
        }
        grid->events().clear();
    }

    QString cell(int32_t r, int32_t c) { return grid->get(dispid::TextMatrix, {Variant(r), Variant(c)}).toString(); }
    void setCell(int32_t r, int32_t c, const QString& text)
    {
        grid->put(dispid::TextMatrix, {Variant(r), Variant(c), Variant(text)});
    }
    int32_t row() { return grid->get(dispid::Row).toLong(); }
    int32_t col() { return grid->get(dispid::Col).toLong(); }

    static QWidget* focused() { return QApplication::focusWidget(); }
    // The editor of a cell of the grid.
    forms::ContainedControl* editorOf(int32_t c) const { return g().GetColControl(c); }
    int16_t elementOf(int32_t c) const { return g().m_ColDataTypes[size_t(c - 1)].cdControlIndex; }

    // The user clicks the cell (the view shows every column from the first one).
    void clickCell(int32_t r, int32_t c)
    {
        int x = 0, y = 0;
        for (int32_t i = 0; i < c; ++i)
            x += runtime::pixelsFromTwipsX(cells().colWidth(i));
        for (int32_t i = 0; i < r; ++i)
            y += runtime::pixelsFromTwipsY(cells().rowHeight(i));
        const QPoint at(x + runtime::pixelsFromTwipsX(cells().colWidth(c)) / 2,
                        y + runtime::pixelsFromTwipsY(cells().rowHeight(r)) / 2);
        QWidget* viewport = static_cast<QAbstractScrollArea*>(cells().view())->viewport();
        QTest::mouseMove(viewport, at);
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
    }

    // The user enters the cell with a click; its editor takes the focus.
    void enterByClick(int32_t r, int32_t c)
    {
        clickCell(r, c);
        ASSERT_EQ(row(), r);
        ASSERT_EQ(col(), c);
        ASSERT_TRUE(editorOf(c)->hasFocus()) << "the focus is on "
                                             << (focused() ? focused()->metaObject()->className() : "nothing");
    }

    // The cell (r, c) is current, its editor alone is shown and holds the focus, and a key typed
    // into the focused widget lands in it.
    void expectEditorTakesKeys(int32_t r, int32_t c)
    {
        ASSERT_EQ(row(), r);
        ASSERT_EQ(col(), c);
        forms::ContainedControl* editor = editorOf(c);
        EXPECT_EQ(shownEditors(), std::vector<forms::ContainedControl*>{editor});
        ASSERT_TRUE(editor->hasFocus()) << "the focus is on "
                                        << (focused() ? focused()->metaObject()->className() : "nothing");
        grid->events().clear();
        const QString before = cell(r, c);
        switch (g().m_ColDataTypes[size_t(c - 1)].cdControlType) {
        case fcCommandButton:
            QTest::keyClick(focused(), Qt::Key_Space);
            ASSERT_EQ(count(eventid::ButtonClick), 1);
            EXPECT_EQ(grid->events().last(eventid::ButtonClick)->args[0].toLong(), elementOf(c));
            break;
        case fcCheckBox:
            QTest::keyClick(focused(), Qt::Key_Space);
            EXPECT_EQ(cell(r, c), before == QLatin1String("True") ? QStringLiteral("False") : QStringLiteral("True"));
            break;
        default:
            QTest::keyClick(focused(), Qt::Key_End);
            QTest::keyClicks(focused(), QStringLiteral("Z"));
            EXPECT_EQ(cell(r, c), before + QStringLiteral("Z"));
            break;
        }
    }

    // The user clicks the move's first cell, the host's code moves on; the new cell's editor
    // takes the next key.
    void clickThenHostMoves(const Move& m)
    {
        ASSERT_NO_FATAL_FAILURE(enterByClick(m.fromRow, m.fromCol));
        hostMove(*grid, m);
        QApplication::processEvents();
        expectEditorTakesKeys(m.toRow, m.toCol);
    }
};

const Move kMovesFromAButton[] = {
    {"to a text cell", 1, kFind, Write::Col, 1, kName},
    {"to another button", 1, kFind, Write::Col, 1, kPick},
    {"to a check box", 2, kPick, Write::Col, 2, kExempt},
    {"to a combo box", 2, kPick, Write::Col, 2, kBranch},
    {"back to the first button", 2, kPick, Write::Col, 2, kFind},
    {"within the last row", kDataRows, kFind, Write::Col, kDataRows, kPhone},
    {"to another row", 1, kPick, Write::Row, 2, kPick},
    {"to another row and column", 1, kFind, Write::ColThenRow, 3, kName},
};

// The host's own code moves the cursor while the button has the focus.
TEST_F(HostMoveFromEditorTest, AMoveFromAFocusedButtonKeepsTheNewCellsEditor)
{
    for (const Move& m : kMovesFromAButton) {
        SCOPED_TRACE(m.what);
        ASSERT_NO_FATAL_FAILURE(clickThenHostMoves(m));
    }
}

// The host moves the cursor from its ButtonClick handler, whichever way the user pressed it.
TEST_F(HostMoveFromEditorTest, AMoveFromInsideButtonClickKeepsTheNewCellsEditor)
{
    const struct {
        const char* how;
        std::function<void(QWidget*)> press;
    } presses[] = {
        {"Space", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Space); }},
        {"Enter", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }},
        {"click", [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center()); }},
    };
    for (const auto& p : presses) {
        for (const Move& m : kMovesFromAButton) {
            SCOPED_TRACE(testing::Message() << p.how << ", " << m.what);
            ASSERT_NO_FATAL_FAILURE(enterByClick(m.fromRow, m.fromCol));
            bool moved = false;
            grid->events().on(eventid::ButtonClick, [&](Args&) {
                if (!moved) {
                    moved = true;
                    hostMove(*grid, m);
                }
            });
            p.press(focused());
            QApplication::processEvents();
            grid->events().on(eventid::ButtonClick, [](Args&) {});
            ASSERT_TRUE(moved);
            expectEditorTakesKeys(m.toRow, m.toCol);
        }
    }
}

// On the last row of a grid that overflows both ways, the button's decision may enter its cell
// again when it loses the focus; a move from there keeps the new cell's editor all the same.
TEST_F(HostMoveFromEditorTest, AMoveFromTheLastRowOfAnOverflowingGridKeepsTheNewCellsEditor)
{
    grid->call(dispid::Add, {Variant(int32_t(0)), Variant(int32_t(12))});
    for (int32_t c = 1; c <= kPhone; ++c)
        grid->put(dispid::ColWidth, {Variant(c), Variant(2500.0f)});
    const int32_t last = grid->get(dispid::Rows).toLong() - 1;
    for (const int32_t to : {kPick, kName, kExempt}) {
        SCOPED_TRACE(to);
        // The host brings the row into view, then the user clicks the button there.
        grid->put(dispid::Col, {Variant(int32_t(kFind))});
        grid->put(dispid::Row, {Variant(last)});
        const QPoint at(runtime::pixelsFromTwipsX(cells().cellLeft() + cells().cellWidth() / 2),
                        runtime::pixelsFromTwipsY(cells().cellTop() + cells().cellHeight() / 2));
        QWidget* viewport = static_cast<QAbstractScrollArea*>(cells().view())->viewport();
        QTest::mouseMove(viewport, at);
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
        ASSERT_EQ(row(), last);
        ASSERT_TRUE(editorOf(kFind)->hasFocus());
        ASSERT_TRUE(g().IsBothScroll());
        ASSERT_EQ(g().m_RowSelChanged, kTrue) << "the click leaves the flag that re-enters the cell";

        grid->put(dispid::Col, {Variant(to)});
        QApplication::processEvents();
        expectEditorTakesKeys(last, to);
    }
}

// The other editors hand over to the cell the host moves to as well.
TEST_F(HostMoveFromEditorTest, AMoveFromAnyFocusedEditorKeepsTheNewCellsEditor)
{
    const Move moves[] = {
        {"check box to a button", 1, kExempt, Write::Col, 1, kPick},
        {"check box to a text cell", 1, kExempt, Write::Col, 1, kPhone},
        {"check box to another row's button", 1, kExempt, Write::ColThenRow, 2, kFind},
        {"text to a button", 2, kName, Write::Col, 2, kFind},
        {"text to a check box", 2, kName, Write::Col, 2, kExempt},
        {"combo box to a button", 3, kBranch, Write::Col, 3, kPick},
        {"combo box to a text cell", 3, kBranch, Write::ColThenRow, 1, kName},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        ASSERT_NO_FATAL_FAILURE(clickThenHostMoves(m));
    }
}

} // namespace
} // namespace navtest
