// When rows or columns go, Row and Col follow the inner grid's current cell to a cell that
// still exists, so that they never name a cell the grid no longer has.
#include "DataGridFixture.h"

namespace datatest {
namespace {

class CurrentCellTest : public DataGridTest {
protected:
    // Thirteen text columns over the given data rows.
    void build(int32_t dataRows)
    {
        cells().setRows(dataRows + 1);
        buildTextColumns(13);
    }
    int32_t row() { return grid->get(dispid::Row).toLong(); }
    int32_t col() { return grid->get(dispid::Col).toLong(); }
    int32_t rows() { return grid->get(dispid::Rows).toLong(); }
    int32_t cols() { return grid->get(dispid::Cols).toLong(); }
};

// The case: Col on the thirteenth column, then Cols lowered below it. A change that
// leaves data columns puts the cursor home (row 1, column 1), one without leaves column 0.
TEST_F(CurrentCellTest, LoweringColsBelowColLeavesColOnAColumnThatExists)
{
    build(3);
    for (int32_t newCols : {9, 2, 1}) {
        SCOPED_TRACE(newCols);
        grid->put(dispid::Row, {Variant(int32_t(2))});
        grid->put(dispid::Col, {Variant(cols() - 1)});
        grid->put(dispid::Cols, {Variant(newCols)});
        EXPECT_EQ(cols(), newCols);
        EXPECT_LT(col(), newCols);
        EXPECT_EQ(col(), cells().col());
        EXPECT_EQ(row(), cells().row());
    }
    EXPECT_EQ(col(), 0);
    EXPECT_EQ(grid->events().count(eventid::ErrInfo), 0);
}

struct Deletion {
    const char* name;
    int32_t dataRows;
    int32_t current;
    int32_t deleted;
    int32_t rowsAfter;
    int32_t rowAfter;
};

class CurrentRowAfterDelete : public CurrentCellTest, public testing::WithParamInterface<Deletion> {};

TEST_P(CurrentRowAfterDelete, NamesARowThatExists)
{
    const Deletion& c = GetParam();
    build(c.dataRows);
    grid->put(dispid::Row, {Variant(c.current)});
    grid->call(dispid::Delete, {Variant(c.deleted)});
    EXPECT_EQ(rows(), c.rowsAfter);
    EXPECT_EQ(row(), c.rowAfter);
    EXPECT_LT(row(), rows());
    EXPECT_EQ(row(), cells().row());
    EXPECT_EQ(grid->events().count(eventid::ErrInfo), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CurrentRowAfterDelete,
                         testing::Values(Deletion{"TheOnlyDataRow", 1, 1, 1, 1, 0},
                                         Deletion{"TheLastRowWhileOnIt", 3, 3, 3, 3, 2},
                                         Deletion{"ARowAboveTheCurrentOne", 3, 3, 1, 3, 2},
                                         Deletion{"TheFirstOfTwo", 2, 1, 1, 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace datatest
