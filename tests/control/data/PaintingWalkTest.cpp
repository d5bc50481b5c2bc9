// Painting rows moves the cursor through each of them while a host listens: the host hears
// every painted row's cell events in order, with Row and Col reading that row inside them.
// Without a listener the same operations end in the same state.
#include "DataGridFixture.h"
#include "tests/ado/ScratchDatabase.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/editors/CheckBox.h"
#include "platform/editors/ComboBox.h"
#include "platform/editors/TextBox.h"
#include <QApplication>
#include <functional>
#include <string>

namespace datatest {
namespace {

using automation::ComPtr;
using automation::kFalse;

// A cell event as the host heard it, with the control's Row and Col read inside it.
struct Heard {
    char event; // 'L'eaveCell, 'E'nterCell, 'R'owColChange
    int32_t row, col;
};

class PaintingWalkTest : public DataGridTest {
public:
    // What the cases below reach.
    hosttest::HostedGrid& host() { return *grid; }
    grid::CellGrid& inner() { return cells(); }
    GridInternals state() { return g(); }
    void load(const char* sql)
    {
        const ComPtr<ado::Recordset> rs = db.query(*connection, QString::fromUtf8(sql));
        Variant r(static_cast<automation::Dispatch*>(rs.get()));
        Variant c(static_cast<automation::Dispatch*>(connection.get()));
        grid->putRef(dispid::DataSource, {Variant::byRef(r), Variant::byRef(c)});
    }

protected:
    void SetUp() override
    {
        DataGridTest::SetUp();
        activateForm(); // the editors' focus is part of the end state
        connection = db.connect();
    }

    // A fresh grid on the form, as the fixture's first one is.
    void newGrid()
    {
        grid.reset();
        grid = createStoredGrid(bag, 9000, 3000);
        heard.clear();
        const std::pair<automation::DispId, char> kinds[] = {
            {eventid::LeaveCell, 'L'}, {eventid::EnterCell, 'E'}, {eventid::RowColChange, 'R'}};
        for (const auto& [id, kind] : kinds)
            grid->events().on(id, [this, tag = kind](automation::Args&) {
                heard.push_back({tag, int32_t(grid->get(dispid::Row).toLong()), int32_t(grid->get(dispid::Col).toLong())});
            });
    }

    // What an operation leaves: the grid's cursor, view and fill style, the control's cached
    // cell, flags and requests, the editors' visibility, the focus, every cell's text, colour
    // and marker. The colours and markers are read last, by moves with tracking off.
    std::string endState()
    {
        QString s;
        grid::CellGrid& c = cells();
        GridInternals i = g();
        s += QStringLiteral("cursor %1,%2 sel %3,%4 top %5 left %6 fill %7\n")
                 .arg(c.row()).arg(c.col()).arg(c.rowSel()).arg(c.colSel()).arg(c.topRow()).arg(c.leftCol())
                 .arg(c.fillStyle());
        s += QStringLiteral("cached %1,%2 rows %3 cols %4 leave %5 marker %6 saved top %7\n")
                 .arg(i.m_CurrentRow).arg(i.m_CurrentCol).arg(i.m_Rows).arg(i.m_Cols).arg(i.m_LeaveCol)
                 .arg(i.m_PictureRow).arg(i.m_SavedTopRow);
        s += QStringLiteral("track %1 focus %2 hide %3 beyond %4 reshow %5 click-outside %6 scrolled %7 active %8\n")
                 .arg(i.m_TrackCellEvents).arg(i.m_PendingEditorFocus).arg(i.m_PendingEditorHide)
                 .arg(i.m_RowsBeyondView).arg(i.m_ReshowOnLastRow).arg(i.m_ClickOutsideCells)
                 .arg(i.m_ScrolledWhileEditing).arg(i.m_ActiveEditor ? i.m_ActiveEditor->typeName() : QString());
        const QWidget* focused = QApplication::focusWidget();
        const auto holds = [focused](const QWidget* w) { return focused && w && (focused == w || w->isAncestorOf(focused)); };
        const std::pair<const char*, const forms::ContainedControl*> editors[] = {
            {"text1", i.Text1.get()}, {"check1", i.Check1.get()}, {"combo1", &i.Combo1->at(0)}};
        QString focus = focused ? QStringLiteral("elsewhere") : QStringLiteral("none");
        if (holds(c.view()))
            focus = QStringLiteral("grid");
        for (const auto& [name, editor] : editors) {
            s += QStringLiteral("%1 %2/%3 ").arg(QLatin1String(name)).arg(editor->visible()).arg(editor->enabled());
            if (holds(editor->widget()))
                focus = QLatin1String(name);
        }
        s += QStringLiteral("'%1' focus %2\n").arg(i.Text1->text(), focus);
        i.m_TrackCellEvents = kFalse;
        grid->site().disconnectEvents();
        for (int32_t r = 0; r < c.rows(); ++r) {
            for (int32_t col = 0; col < c.cols(); ++col) {
                c.setRow(r);
                c.setCol(col);
                s += QStringLiteral("%1:%2:%3 ").arg(c.textMatrix(r, col)).arg(c.cellBackColor(), 0, 16)
                         .arg(c.cellPicture().isNull() ? "" : "arrow");
            }
            s += QLatin1Char('\n');
        }
        return s.toStdString();
    }

    // The rows the painting moved onto, each heard as LeaveCell, EnterCell and RowColChange
    // one after the other and the rows in this order: the entry and the change read (row, 1),
    // the leave of every row after the first reads the row before. A row the cursor stood on
    // already is painted without a move, so it is heard of only when the cursor comes back.
    void expectEntered(const std::vector<int32_t>& rows)
    {
        std::vector<size_t> entries;
        for (size_t k = 0; k < heard.size(); ++k)
            if (heard[k].event == 'E')
                entries.push_back(k);
        size_t first = 0;
        const auto runAt = [&](size_t at) {
            for (size_t i = 0; i < rows.size(); ++i) {
                const Heard& e = heard[entries[at + i]];
                if (e.row != rows[i] || e.col != 1)
                    return false;
            }
            return true;
        };
        while (first + rows.size() <= entries.size() && !runAt(first))
            ++first;
        std::string entered;
        for (size_t k : entries)
            entered += std::to_string(heard[k].row) + "," + std::to_string(heard[k].col) + " ";
        ASSERT_LE(first + rows.size(), entries.size()) << "the painted rows are not entered in a run: " << entered;
        for (size_t i = 0; i < rows.size(); ++i) {
            const size_t k = entries[first + i];
            SCOPED_TRACE(rows[i]);
            ASSERT_TRUE(k > 0 && k + 1 < heard.size());
            EXPECT_EQ(heard[k - 1].event, 'L');
            if (i > 0) {
                EXPECT_EQ(heard[k - 1].row, rows[i - 1]);
                EXPECT_EQ(heard[k - 1].col, 1);
            }
            EXPECT_EQ(heard[k + 1].event, 'R');
            EXPECT_EQ(heard[k + 1].row, rows[i]);
            EXPECT_EQ(heard[k + 1].col, 1);
        }
    }

    ScratchDatabase db{"CREATE TABLE t (a VARCHAR(9), b VARCHAR(9), c INTEGER);"
                       "INSERT INTO t VALUES ('a1',' b1 ',1),('a2','b2',2),('a3','b3',3),('a4','b4',4),"
                       "('a5','b5',5),('a6','b6',6),('a7','b7',7),('a8','b8',8),('a9','b9',9),('a10','b10',10),"
                       "('a11','b11',11),('a12','b12',12);"
                       "CREATE TABLE bad (a VARCHAR(9), b YESNO);"
                       "INSERT INTO bad VALUES ('x', 1), ('y', 0), ('z', 1), ('w', 'maybe'), ('v', 1);"};
    ComPtr<ado::Connection> connection;
    std::vector<Heard> heard;
};

struct PaintingCase {
    const char* name;
    std::function<void(PaintingWalkTest&)> setUp;
    std::function<void(PaintingWalkTest&)> operation;
    std::vector<int32_t> entered; // the painted rows the cursor moved onto
    int32_t errors = 0; // ErrInfo events the operation raises
};

// The three columns of the table. The first is a check box, whose cell entry writes the
// cell's trimmed text back: with tracking on, a walk over the rows leaves that trace.
void defineColumns3(PaintingWalkTest& t)
{
    hosttest::defineColumns(t.host(), {{"A", fcCheckBox}, {"B", fcTextBox}, {"C", fcComboBox, "1|2|3"}});
}
void buildAndLoad(PaintingWalkTest& t)
{
    defineColumns3(t);
    t.host().call(dispid::BuildGridColumns);
    t.host().put(dispid::AllowAddNew, {Variant::fromBool(true)});
    t.load("select * from t");
    t.host().put(dispid::TextMatrix, {Variant(int32_t(6)), Variant(int32_t(1)), Variant(" a6 ")});
}
// Rows of the inner grid without a build: cell tracking is still off.
void unbuiltRows(PaintingWalkTest& t)
{
    defineColumns3(t);
    t.inner().setRows(8);
    t.state().m_Rows = 8;
}
std::vector<int32_t> range(int32_t first, int32_t last, int32_t step = 1)
{
    std::vector<int32_t> rows;
    for (int32_t r = first; r <= last; r += step)
        rows.push_back(r);
    return rows;
}

TEST_F(PaintingWalkTest, TheHostHearsEveryPaintedRowAndTheStateIsTheSameWithoutIt)
{
    const auto none = [](PaintingWalkTest&) {};
    const std::vector<PaintingCase> cases = {
        {"load", defineColumns3 /* no build: the load alone */,
         [](PaintingWalkTest& t) { t.load("select * from t"); }, range(1, 12)},
        {"load that fails at its fourth record", defineColumns3,
         [](PaintingWalkTest& t) { t.load("select * from bad"); }, range(1, 3), 1},
        {"load after the build", [](PaintingWalkTest& t) { defineColumns3(t); t.host().call(dispid::BuildGridColumns); },
         [](PaintingWalkTest& t) { t.load("select * from t"); }, range(1, 12)},
        {"Add three rows in the middle", buildAndLoad,
         [](PaintingWalkTest& t) { t.host().call(dispid::Add, {Variant(int32_t(4)), Variant(int32_t(3))}); }, range(5, 15)},
        {"Add one row before the first", buildAndLoad,
         [](PaintingWalkTest& t) { t.host().call(dispid::Add, {Variant(int32_t(0))}); }, range(1, 13)},
        {"Add one row at the end", buildAndLoad,
         [](PaintingWalkTest& t) { t.host().call(dispid::Add, {Variant(int32_t(12))}); }, {13}},
        {"Delete the current row", [](PaintingWalkTest& t) { buildAndLoad(t); t.host().put(dispid::Row, {Variant(int32_t(5))}); },
         [](PaintingWalkTest& t) { t.host().call(dispid::Delete, {Variant(int32_t(5))}); }, range(6, 11)},
        {"Delete a row above the current row",
         [](PaintingWalkTest& t) { buildAndLoad(t); t.host().put(dispid::Row, {Variant(int32_t(8))}); },
         [](PaintingWalkTest& t) { t.host().call(dispid::Delete, {Variant(int32_t(3))}); }, range(3, 11)},
        {"BackColor of the even rows, loaded", buildAndLoad,
         [](PaintingWalkTest& t) { t.host().put(dispid::BackColor, {Variant(int16_t(0)), Variant(int32_t(0xFF))}); },
         range(2, 12, 2)},
        {"BackColor of the odd rows, unbuilt", unbuiltRows,
         [](PaintingWalkTest& t) { t.host().put(dispid::BackColor, {Variant(int16_t(1)), Variant(int32_t(0xFF00))}); },
         range(1, 7, 2)},
        {"BackColor the grid refuses, unbuilt", unbuiltRows,
         [](PaintingWalkTest& t) { t.host().put(dispid::BackColor, {Variant(int16_t(1)), Variant(int32_t(0x1000000))}); },
         {1}, 1},
        {"Cols on rows, unbuilt", unbuiltRows,
         [](PaintingWalkTest& t) { t.host().put(dispid::Cols, {Variant(int32_t(3))}); }, range(1, 7)},
        {"Cols on a loaded grid", buildAndLoad,
         [](PaintingWalkTest& t) { t.host().put(dispid::Cols, {Variant(int32_t(5))}); }, range(2, 12)},
        {"BuildGridColumns on rows", unbuiltRows,
         [](PaintingWalkTest& t) { t.host().call(dispid::BuildGridColumns); }, range(1, 7)},
        {"BuildGridColumns on a loaded grid", buildAndLoad,
         [](PaintingWalkTest& t) { t.host().call(dispid::BuildGridColumns); }, range(1, 12)},
        {"nothing to paint", none, [](PaintingWalkTest& t) { t.host().put(dispid::Cols, {Variant(int32_t(2))}); }, {}},
    };
    for (const PaintingCase& c : cases) {
        SCOPED_TRACE(c.name);
        newGrid();
        c.setUp(*this);
        heard.clear();
        grid->events().clear();
        c.operation(*this);
        expectEntered(c.entered);
        EXPECT_EQ(grid->events().count(eventid::ErrInfo), c.errors);
        const std::string heardState = endState();

        newGrid();
        c.setUp(*this);
        grid->site().disconnectEvents();
        c.operation(*this);
        EXPECT_EQ(endState(), heardState) << "without a listener";
    }
}

} // namespace
} // namespace datatest
