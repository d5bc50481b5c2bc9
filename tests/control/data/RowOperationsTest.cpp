// Add, Delete, Clear and SearchCol through the dispatch interface: the rows they leave, the
// cursor, the alternating colours, the row marker and the requests to the editors.
#include "DataGridFixture.h"
#include "tests/ado/ScratchDatabase.h"
#include "platform/editors/ComboBox.h"
#include "platform/editors/ListBox.h"
#include "platform/editors/TextBox.h"

namespace datatest {
namespace {

using automation::kFalse;
using automation::kTrue;

// Twelve data rows make 13 grid rows with the header, so the last data row is 12.
constexpr int32_t kDataRows = 12;

// Designated initialisers leave every ColumnSpec field not named at its default.
ColumnSpec column(const char* name, int32_t type, const char* setting = "", bool hidden = false)
{
    return {.name = QString::fromUtf8(name), .type = type, .setting = QString::fromUtf8(setting), .hidden = hidden};
}

// A key column without an editor, a text column and a hidden text column; twelve data rows
// whose text column names the row ("r1" ...), 300 twips high; the cursor on row 4.
class RowOperationsTest : public DataGridTest {
protected:
    void SetUp() override
    {
        DataGridTest::SetUp();
        form->show(); // the grid's view takes its size, which scrolling into view depends on
        setUpRows();
    }
    // Key is fcNil and Note is hidden, so the first editable column is 2, Name.
    static std::vector<ColumnSpec> standardColumns()
    {
        return {column("Key", fcNil), column("Name", fcTextBox), column("Note", fcTextBox, "", true)};
    }
    // Rows come before columns; RowHeight without flags sets only the data height to 300, and
    // AllowAddNew lets Add insert rows.
    void setUpRows(int32_t dataRows = kDataRows, const std::vector<ColumnSpec>& columns = standardColumns())
    {
        giveRows(dataRows);
        buildColumns(columns);
        grid->call(dispid::RowHeight, {Variant(300.0f), Variant::fromBool(false), Variant::fromBool(false)});
        grid->put(dispid::AllowAddNew, {Variant::fromBool(true)});
        for (int32_t r = 1; r <= dataRows; ++r)
            setText(r, 2, QStringLiteral("r%1").arg(r));
        // Row 4 becomes current, and the event log is cleared afterwards so each test counts only
        // the events of its own operation.
        grid->put(dispid::Row, {Variant(int32_t(4))});
        grid->events().clear();
    }
    // A grid of its own for a case that needs one untouched.
    void freshGrid(int32_t dataRows = kDataRows, const std::vector<ColumnSpec>& columns = standardColumns())
    {
        // The old grid is released before another is created from bag, which freshGrid then sets
        // up like the first one.
        grid.reset();
        grid = createStoredGrid(bag, 9000, 3000);
        setUpRows(dataRows, columns);
    }

    int32_t rows() { return grid->get(dispid::Rows).toLong(); }
    int32_t row() { return grid->get(dispid::Row).toLong(); }
    int32_t col() { return grid->get(dispid::Col).toLong(); }
    void add(int32_t at) { grid->call(dispid::Add, {Variant(at)}); } // Count left to its default
    void add(int32_t at, int32_t count) { grid->call(dispid::Add, {Variant(at), Variant(count)}); }
    void remove(int32_t at) { grid->call(dispid::Delete, {Variant(at)}); }
    int32_t search(int32_t c, const QString& text)
    {
        return grid->call(dispid::SearchCol, {Variant(c), Variant(text)}).toLong();
    }
    // Reads column 2 of every data row, so a new blank row shows as an empty string.
    std::vector<QString> names()
    {
        std::vector<QString> texts;
        for (int32_t r = 1; r < rows(); ++r)
            texts.push_back(cells().textMatrix(r, 2));
        return texts;
    }
    // 0 stands for a blank new row, and any other n stands for the text rn.
    static std::vector<QString> numbered(const std::vector<int>& rowsOrBlank)
    {
        std::vector<QString> texts;
        for (int r : rowsOrBlank)
            texts.push_back(r ? QStringLiteral("r%1").arg(r) : QString());
        return texts;
    }

    // Reads the grid's painting by moving its cursor: call only after the other checks.
    void expectAlternationAndMarkerOn(int32_t markedRow)
    {
        g().m_TrackCellEvents = kFalse;
        for (int32_t r = 1; r < g().m_Rows; ++r) {
            cells().setRow(r);
            cells().setCol(0);
            // Column 0 carries a picture on the marked row and on no other row.
            EXPECT_EQ(!cells().cellPicture().isNull(), r == markedRow) << "marker of row " << r;
            for (int32_t c = 1; c < g().m_Cols; ++c) {
                cells().setCol(c);
                // Data cells alternate by row parity: row 5 takes m_BackColors[1] and row 6 takes
                // m_BackColors[0].
                EXPECT_EQ(cells().cellBackColor(), uint32_t(g().m_BackColors[size_t(r % 2)])) << r << "," << c;
            }
        }
    }
    // Scrolled as far as the grid goes: the last row at the bottom of the view, not at its top.
    void expectLastRowAtTheBottom()
    {
        const int32_t top = cells().topRow();
        EXPECT_GT(top, 1);
        // Asking for the last row as the top leaves the top unchanged only if the grid is already
        // scrolled to its limit.
        cells().setTopRow(g().m_Rows - 1);
        EXPECT_EQ(cells().topRow(), top);
    }
    // Only the text box and the combo instance at index 0 are checked.
    bool anyEditorShown() const { return g().Text1->visible() || g().Combo1->at(0).visible(); }
};

// ---- Add ----

struct AddCase {
    // row is the position passed to Add and count the number of rows inserted.
    int32_t row, count;
    int32_t first;                     // the first inserted row
    std::vector<int> after;            // the names column afterwards, 0 for a new row
};

class AddTest : public RowOperationsTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddTest, InsertsBlankRowsMarksAndEntersTheFirst)
{
    const AddCase& c = GetParam();
    // A count of 1 goes through the one-argument call, so the default Count is exercised as well.
    if (c.count == 1)
        add(c.row);
    else
        add(c.row, c.count);

    // Rows grows by exactly count, from 13.
    EXPECT_EQ(rows(), kDataRows + 1 + c.count);
    EXPECT_EQ(names(), numbered(c.after));
    for (int32_t k = 0; k < c.count; ++k)
        EXPECT_EQ(cells().rowHeight(c.first + k), 300);
    EXPECT_EQ(row(), c.first);
    EXPECT_EQ(col(), 2); // the first editable column
    // The marker moves to the first inserted row.
    EXPECT_EQ(g().m_PictureRow, c.first);
    EXPECT_TRUE(g().m_TrackCellEvents);
    EXPECT_TRUE(g().m_ReshowOnLastRow);
    EXPECT_FALSE(g().m_Adding);
    EXPECT_GT(grid->events().count(eventid::EnterCell), 0);
    EXPECT_EQ(grid->events().count(eventid::ErrInfo), 0);
    // A single row appended at the end scrolls the last row to the bottom; any other insertion
    // puts the first new row at the top.
    if (c.first == g().m_Rows - 1 && c.count == 1) {
        expectLastRowAtTheBottom();
    } else {
        EXPECT_EQ(cells().topRow(), c.first);
    }
    expectAlternationAndMarkerOn(c.first);
}

// Row 0 inserts at the top, row 5 inserts at 6, row 12 or any larger row such as 40 appends as 13,
// and row 2 with count 3 inserts rows 3 to 5.
INSTANTIATE_TEST_SUITE_P(
    RowOperations, AddTest,
    ::testing::Values(AddCase{0, 1, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                      AddCase{5, 1, 6, {1, 2, 3, 4, 5, 0, 6, 7, 8, 9, 10, 11, 12}},
                      AddCase{kDataRows, 1, 13, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0}},
                      AddCase{40, 1, 13, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0}},
                      AddCase{2, 3, 3, {1, 2, 0, 0, 0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}));

TEST_F(RowOperationsTest, AddOfSeveralRowsScrollsTheFirstToTheTop)
{
    // Three rows after row 6 start at 7; the selection covers only that row's cell in column 2.
    add(6, 3);
    EXPECT_EQ(cells().topRow(), 7);
    EXPECT_EQ(row(), 7);
    EXPECT_EQ(cells().rowSel(), 7);
    EXPECT_EQ(cells().colSel(), 2);
}

TEST_F(RowOperationsTest, AddIsRefusedButStillHidesTheEditors)
{
    const struct {
        const char* what;
        std::function<void(hosttest::HostedGrid&)> prepare;
        int32_t row, count;
    } cases[] = {
        {"negative row", [](hosttest::HostedGrid&) {}, -1, 1},
        {"no rows to add", [](hosttest::HostedGrid&) {}, 3, 0},
        {"AllowAddNew False", [](hosttest::HostedGrid& h) { h.put(dispid::AllowAddNew, {Variant::fromBool(false)}); }, 3, 1},
        {"no data columns", [](hosttest::HostedGrid& h) { h.put(dispid::Cols, {Variant(int32_t(1))}); }, 3, 1},
    };
    // Each case gets a fresh grid so that one refusal leaves no state behind for the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshGrid();
        c.prepare(*grid);
        const int32_t before = rows();
        // Both editors are shown first, to prove each refusal still hides them.
        g().Text1->setVisible(true);
        g().Combo1->at(0).setVisible(true);
        add(c.row, c.count);
        EXPECT_EQ(rows(), before);
        EXPECT_FALSE(anyEditorShown());
        // No EnterCell means the cursor never moved.
        EXPECT_EQ(grid->events().count(eventid::EnterCell), 0);
    }
}

TEST_F(RowOperationsTest, AddWithoutAnEditableColumnIsTrappedAfterTheRowsGoIn)
{
    freshGrid(kDataRows, {column("ID", fcNil), column("Name", fcNil)}); // the search dialog's kind
    grid->put(dispid::ShowErrMessage, {Variant::fromBool(false)});
    grid->events().clear();
    // The row is inserted before the missing editable column fails: Rows reaches 14, one ErrInfo
    // is raised, and m_Adding is still reset.
    add(1);
    EXPECT_EQ(rows(), kDataRows + 2);
    EXPECT_EQ(grid->events().count(eventid::ErrInfo), 1);
    EXPECT_FALSE(g().m_Adding);
}

// ---- Delete ----

struct DeleteCase {
    const char* what;
    int32_t current, removed;
    int32_t currentAfter;
};

TEST_F(RowOperationsTest, DeleteRemovesTheRowAndMarksTheCurrentOne)
{
    // Deleting above the current row moves it up one (7 to 6), deleting below leaves it, and
    // deleting the current last row moves it to the new last row, 11.
    const DeleteCase cases[] = {
        {"the current row", 4, 4, 4},
        {"a row above the current one", 7, 2, 6},
        {"a row below the current one", 3, 9, 3},
        {"the last row, current", kDataRows, kDataRows, kDataRows - 1},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.what);
        freshGrid();
        grid->put(dispid::Row, {Variant(c.current)});
        // A pending editor focus and a shown text box are set, so the test sees Delete cancel the
        // focus and hide the editor.
        g().m_PendingEditorFocus = kTrue;
        g().Text1->setVisible(true);
        remove(c.removed);

        std::vector<QString> expected;
        for (int32_t r = 1; r <= kDataRows; ++r)
            if (r != c.removed)
                expected.push_back(QStringLiteral("r%1").arg(r));
        EXPECT_EQ(names(), expected);
        // Rows drops from 13 to 12.
        EXPECT_EQ(rows(), kDataRows);
        EXPECT_EQ(row(), c.currentAfter);
        EXPECT_EQ(g().m_PictureRow, c.currentAfter);
        EXPECT_FALSE(g().m_PendingEditorFocus);
        EXPECT_TRUE(g().m_PendingEditorHide);
        EXPECT_FALSE(anyEditorShown());
        if (c.currentAfter == g().m_Rows - 1)
            expectLastRowAtTheBottom();
        EXPECT_EQ(grid->events().count(eventid::ErrInfo), 0);
        expectAlternationAndMarkerOn(c.currentAfter);
    }
}

TEST_F(RowOperationsTest, DeleteOfTheOnlyRowLeavesTheHeaderRow)
{
    // Deleting the only data row leaves the header alone, Rows 1 both as the property and in the
    // inner grid.
    freshGrid(1);
    remove(1);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(cells().rows(), 1);
    EXPECT_TRUE(g().m_PendingEditorHide);
    EXPECT_EQ(grid->events().count(eventid::ErrInfo), 0);
}

TEST_F(RowOperationsTest, DeleteOutOfRangeOnlyHidesTheEditors)
{
    // Row 0 is the header and 13 lies past the last data row; each call leaves rows, cursor and
    // marker unchanged but still hides the editors.
    for (int32_t ignored : {0, -1, kDataRows + 1}) {
        SCOPED_TRACE(ignored);
        g().Text1->setVisible(true);
        remove(ignored);
        EXPECT_EQ(rows(), kDataRows + 1);
        EXPECT_EQ(row(), 4);
        EXPECT_EQ(g().m_PictureRow, 4);
        EXPECT_FALSE(anyEditorShown());
    }
    // An empty grid has no row 1, and Delete returns without an ErrInfo.
    freshGrid(0);
    remove(1);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(grid->events().count(eventid::ErrInfo), 0);
}

// ---- Clear ----

TEST_F(RowOperationsTest, ClearGoesBackToTheEmptyControl)
{
    // A one-record table gives DataSource a recordset and connection to bind, so Clear has a
    // recordset to drop.
    ScratchDatabase db("CREATE TABLE t (k INTEGER, v VARCHAR(10), w VARCHAR(10)); INSERT INTO t VALUES (1, 'a', 'b');");
    // Two combo and two list columns make two instances of each editor before Clear, which leaves
    // one of each.
    buildColumns({column("Combo", fcComboBox, "a|b"), column("Combo2", fcComboBox, "c|d"),
                  column("List", fcListBox, "x|y"), column("List2", fcListBox, "z")});
    const automation::ComPtr<ado::Connection> connection = db.connect();
    const automation::ComPtr<ado::Recordset> rs = db.query(*connection, QStringLiteral("select * from t"));
    Variant rsArg(static_cast<automation::Dispatch*>(rs.get()));
    Variant cnArg(static_cast<automation::Dispatch*>(connection.get()));
    // Both arguments go by reference, the way a host assigns DataSource.
    grid->putRef(dispid::DataSource, {Variant::byRef(rsArg), Variant::byRef(cnArg)});
    // A custom width on column 0 shows that Clear restores m_DefaultColWidth.
    grid->put(dispid::ColWidth, {Variant(int32_t(0)), Variant(777.0f)});
    ASSERT_EQ(g().m_Recordset.get(), rs.get());
    ASSERT_EQ(col(), 1); // the cursor rests in a combo cell, whose loaded instance Clear empties
    ASSERT_EQ(g().Combo1->count(), 2);
    ASSERT_EQ(g().List1->count(), 2);

    grid->call(dispid::Clear);

    // Clear leaves only the fixed column and the header row.
    EXPECT_EQ(grid->get(dispid::Cols).toLong(), 1);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(cells().textMatrix(0, 0), QString());
    EXPECT_EQ(cells().colWidth(0), g().m_DefaultColWidth);
    EXPECT_EQ(g().m_RowHeight, g().m_DefaultRowHeight);
    EXPECT_EQ(grid->get(dispid::GetRowHeight, {Variant(int32_t(0))}).toSingle(), g().m_DefaultRowHeight);
    EXPECT_EQ(g().m_DataCols, 0);
    EXPECT_EQ(g().m_ColDataTypes.size(), 1u);
    // -1 marks that there is no editable column, no visible column and no marker row.
    EXPECT_EQ(g().m_FirstEditCol, -1);
    EXPECT_EQ(g().m_FirstVisibleCol, -1);
    EXPECT_EQ(g().m_PictureRow, -1);
    EXPECT_EQ(g().m_Recordset.get(), nullptr);
    EXPECT_EQ(g().Combo1->count(), 1);
    EXPECT_EQ(g().List1->count(), 1);
    EXPECT_TRUE(g().m_AllowAddNew); // kept for the next set-up
    EXPECT_EQ(grid->events().count(eventid::ErrInfo), 0);

    // Until columns are defined again the row operations find nothing to work on.
    add(0);
    remove(1);
    EXPECT_EQ(search(1, QStringLiteral("a")), 0);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(grid->events().count(eventid::ErrInfo), 0);
}

// ---- SearchCol ----

TEST_F(RowOperationsTest, SearchColFindsTheFirstEqualTrimmedCell)
{
    // Row 5 is padded, row 8 is exact, row 9 differs only in case, and row 10 extends the name;
    // row 11 gets text in the hidden column.
    setText(5, 2, QStringLiteral("  Smith "));
    setText(8, 2, QStringLiteral("Smith"));
    setText(9, 2, QStringLiteral("smith"));
    setText(10, 2, QStringLiteral("Smithson"));
    setText(11, 3, QStringLiteral("hidden note"));
    // Both sides are trimmed and compared case-sensitively, so padded Smith finds row 5 first and
    // a prefix finds nothing; blank text, column 0 and columns past the last answer 0.
    const struct { int32_t col; const char* text; int32_t found; } cases[] = {
        {2, "Smith", 5},      {2, "  Smith  ", 5}, {2, "smith", 9},  {2, "Smit", 0}, {2, "r12", 12},
        {3, "hidden note", 11}, // a hidden column is searched as well
        {2, "", 0},           {2, "   ", 0},       {0, "r1", 0},     {4, "r1", 0},   {-1, "r1", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The cursor goes back to (4,1) and the focus flag is cleared on every pass, so each case
        // starts alike.
        grid->put(dispid::Row, {Variant(int32_t(4))});
        grid->put(dispid::Col, {Variant(int32_t(1))});
        g().m_PendingEditorFocus = kFalse;
        EXPECT_EQ(search(c.col, QString::fromUtf8(c.text)), c.found);
        const int32_t expectedRow = c.found ? c.found : 4;
        EXPECT_EQ(row(), expectedRow);
        EXPECT_EQ(col(), 1); // only the row changes
        EXPECT_EQ(g().m_PictureRow, expectedRow);
        // Only a hit requests editor focus; a miss leaves the cursor and the marker on row 4.
        EXPECT_EQ(g().m_PendingEditorFocus != 0, c.found != 0);
    }
    EXPECT_EQ(grid->events().count(eventid::ErrInfo), 0);
    // The last case misses, so the marker ends on row 4, where the loop put the cursor.
    expectAlternationAndMarkerOn(4);
}

TEST_F(RowOperationsTest, SearchColMovesTheMarkerOffTheOldRow)
{
    // The marker leaves row 4 for row 9, and every row still carries its parity colour.
    EXPECT_EQ(search(2, QStringLiteral("r9")), 9);
    expectAlternationAndMarkerOn(9);
}

} // namespace
} // namespace datatest
