// Cell entry as a host and a user meet it on a shown form: entering a cell leaves its text as
// it is (dates in any date format, empty date cells, very long texts), the date picker fits its
// cell, and a host handler that rebuilds the column model while a cell is entered is safe.
#include "tests/control/support/DemoColumns.h"
#include "tests/control/support/GridHost.h"
#include "platform/forms/PropertyBag.h"
#include "platform/grid/CellGrid.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Screen.h"
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace navtest {
namespace {

using automation::Args;
using automation::Variant;
using namespace HalvernGridCtl;

// The demo's columns: 2 Name (text), 3 Date of birth (date), 4 HKID (mask), 8 Remark (rich
// text, 255 characters).
constexpr int32_t kName = 2, kBorn = 3, kHkid = 4, kRemark = 8;

class CellEntryHostTest : public hosttest::GridHostTest {
protected:
    void SetUp() override
    {
        GridHostTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(activateForm());
        grid = createStoredGrid(bag, 9000, 3000);
        buildColumns(hosttest::demoColumns());
        grid->put(dispid::AllowAddNew, {Variant::fromBool(true)});
        grid->call(dispid::RowHeight, {Variant(290.0f), Variant::fromBool(false), Variant::fromBool(false)});
        grid->call(dispid::Add, {Variant(int32_t(0)), Variant(int32_t(40))});
        grid->events().clear();
    }

    QString cell(int32_t row, int32_t col) { return grid->get(dispid::TextMatrix, {Variant(row), Variant(col)}).toString(); }
    void setCell(int32_t row, int32_t col, const QString& text)
    {
        grid->put(dispid::TextMatrix, {Variant(row), Variant(col), Variant(text)});
    }
    // The host moves the cursor, column first; the control enters the cell and focuses its editor.
    void moveTo(int32_t row, int32_t col)
    {
        grid->put(dispid::Col, {Variant(col)});
        grid->put(dispid::Row, {Variant(row)});
    }
    void enter(int32_t row, int32_t col)
    {
        moveTo(row, col);
        ASSERT_EQ(grid->get(dispid::Row).toLong(), row);
        ASSERT_EQ(grid->get(dispid::Col).toLong(), col);
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
    static void key(Qt::Key k)
    {
        ASSERT_TRUE(focused());
        QTest::keyClick(focused(), k);
    }
    QLineEdit* focusedLine()
    {
        auto* line = qobject_cast<QLineEdit*>(focused());
        EXPECT_TRUE(line) << "the focus is on " << (focused() ? focused()->metaObject()->className() : "nothing");
        return line;
    }

    forms::PropertyBag bag;
};

// A host handler that sets Cols while a cell is being entered replaces the column records; cell
// entry goes on with the new ones (run under AddressSanitizer, a kept reference reads freed memory).
TEST_F(CellEntryHostTest, AHostThatSetsColsDuringCellEntryLeavesTheEntryWhole)
{
    struct Case {
        int32_t col;
        automation::DispId during; // the event whose handler sets Cols
        int32_t row;               // below the view, so that placing the editor scrolls the grid
    };
    const std::vector<Case> cases = {
        {kName, eventid::Scroll, 30},
        {kHkid, eventid::Scroll, 34},
        {kRemark, eventid::EditorChange, 2},
        {kRemark, eventid::Scroll, 38},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.col << ", row " << c.row);
        setCell(c.row, c.col, QStringLiteral("ABC(D)"));
        int32_t cols = grid->get(dispid::Cols).toLong();
        bool done = false;
        grid->events().on(c.during, [&](Args&) {
            if (done)
                return;
            done = true;
            grid->put(dispid::Cols, {Variant(++cols)});
        });
        moveTo(c.row, c.col);
        grid->events().on(c.during, [](Args&) {});
        EXPECT_TRUE(done);
        EXPECT_EQ(grid->get(dispid::Cols).toLong(), cols);
        EXPECT_EQ(grid->events().count(eventid::ErrInfo), 0);
        EXPECT_EQ(boxes->count(), 0u) << (boxes->count() ? boxes->last().text.toStdString() : "");
        EXPECT_EQ(cell(c.row, c.col), QStringLiteral("ABC(D)"));
        grid->events().clear();
    }
}

// A date written in the control's date format reads back as the same date whatever the order
// of day and month, so visiting it (and Esc) leaves the text alone; 5 March is ambiguous.
TEST_F(CellEntryHostTest, DateCellsKeepTheirDateInEveryDateFormat)
{
    const std::vector<std::pair<QString, QString>> formats = {
        {"dd/MM/yyyy", "05/03/2021"}, {"MM/dd/yyyy", "03/05/2021"}, {"yyyy/MM/dd", "2021/03/05"}};
    for (const auto& [format, text] : formats) {
        SCOPED_TRACE(format.toStdString());
        grid->put(dispid::DateFormat, {Variant(format)});
        setCell(3, kBorn, text);
        for (int visit = 0; visit < 2; ++visit) {
            enter(3, kBorn);
            QLineEdit* picker = focusedLine();
            ASSERT_TRUE(picker);
            EXPECT_EQ(picker->text(), text);
            enter(3, kName);
            EXPECT_EQ(cell(3, kBorn), text) << "visit " << visit;
        }
        enter(3, kBorn);
        key(Qt::Key_Escape);
        EXPECT_EQ(cell(3, kBorn), text) << "after Esc";
        enter(3, kName);
    }
}

// A cell without a date shows today in the picker, but only a date the user picks is written:
// not a visit, not Esc, not Enter on the date that merely stands in.
TEST_F(CellEntryHostTest, ADateCellWithoutADateIsWrittenOnlyWhenTheUserPicksADate)
{
    const QString today = runtime::formatDate(runtime::today(), QStringLiteral("dd/MM/yyyy"));
    for (const QString& text : {QString(), QStringLiteral("not yet")}) {
        SCOPED_TRACE(text.toStdString());
        setCell(5, kBorn, text);
        enter(5, kBorn);
        QLineEdit* picker = focusedLine();
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->text(), today);
        EXPECT_EQ(cell(5, kBorn), text) << "entered";
        enter(5, kName);
        EXPECT_EQ(cell(5, kBorn), text) << "left";

        enter(5, kBorn);
        key(Qt::Key_Escape);
        EXPECT_EQ(cell(5, kBorn), text) << "Esc";
        enter(5, kName);

        enter(5, kBorn);
        key(Qt::Key_Return);
        EXPECT_EQ(cell(5, kBorn), text) << "Enter";
        EXPECT_EQ(grid->get(dispid::Col).toLong(), kBorn + 1) << "Enter still advances";

        enter(5, kBorn);
        key(Qt::Key_Up); // the day field moves on: the user's own date
        EXPECT_NE(picker->text(), today);
        EXPECT_EQ(cell(5, kBorn), picker->text());
        key(Qt::Key_Down); // back to today: the user's choice now, written too
        EXPECT_EQ(cell(5, kBorn), today);
        enter(5, kName);
    }
}

// The picker lies within its cell and shows its whole text at the grid's font.
TEST_F(CellEntryHostTest, ThePickerFitsItsCellWithItsTextWhole)
{
    grid->put(dispid::DateFormat, {Variant(QStringLiteral("yyyy/MM/dd"))});
    setCell(2, kBorn, QStringLiteral("2099/01/03"));
    enter(2, kBorn);
    QLineEdit* picker = focusedLine();
    ASSERT_TRUE(picker);
    grid::CellGrid& cells = *g().MSFlexGrid1;
    const QRect cellRect(cells.view()->mapTo(form.get(), QPoint(0, 0)) +
                             QPoint(runtime::pixelsFromTwipsX(cells.cellLeft()), runtime::pixelsFromTwipsY(cells.cellTop())),
                         QSize(runtime::pixelsFromTwipsX(cells.cellWidth()), runtime::pixelsFromTwipsY(cells.cellHeight())));
    const QRect pickerRect(picker->mapTo(form.get(), QPoint(0, 0)), picker->size());
    EXPECT_TRUE(cellRect.contains(pickerRect)) << "cell " << cellRect.y() << "+" << cellRect.height() << ", picker "
                                               << pickerRect.y() << "+" << pickerRect.height();
    EXPECT_EQ(picker->text(), QStringLiteral("2099/01/03"));
    // Neither end of the text is scrolled out of the space left of the drop-down button.
    picker->setCursorPosition(int(picker->text().size()));
    const int end = picker->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    const int start = end - picker->fontMetrics().horizontalAdvance(picker->text());
    EXPECT_GE(start, 0);
    int buttonLeft = picker->width();
    for (const QToolButton* button : picker->findChildren<QToolButton*>())
        if (button->isVisible())
            buttonLeft = std::min(buttonLeft, button->x());
    EXPECT_LE(end, buttonLeft);
}

// A program-set text is never shortened: not to the text box's own default limit, not to the
// column's FieldLength, and leaving the cell writes it back whole. (Columns that do not widen
// to their content, so that the long cells stay in view.)
TEST_F(CellEntryHostTest, LongCellTextsStayWhole)
{
    buildColumns({{.name = "Name", .type = fcTextBox},
                  {.name = "Remark", .type = fcRichTextBox, .length = 255},
                  {.name = "Phone", .type = fcTextBox, .length = 30},
                  {.name = "Born", .type = fcDatePicker}});
    grid->call(dispid::Add, {Variant(int32_t(0)), Variant(int32_t(5))});
    constexpr int32_t name = 1, remark = 2, phone = 3, born = 4;
    const QString longText = QString(40000, QLatin1Char('x')) + QStringLiteral("END");
    for (const int32_t col : {name, remark, phone}) {
        SCOPED_TRACE(col);
        setCell(4, col, longText);
        enter(4, col);
        ASSERT_TRUE(focused());
        if (auto* line = qobject_cast<QLineEdit*>(focused()))
            EXPECT_EQ(line->text(), longText);
        else if (auto* rich = qobject_cast<QTextEdit*>(focused()))
            EXPECT_EQ(rich->toPlainText(), longText);
        else
            ADD_FAILURE() << "the focus is on " << focused()->metaObject()->className();
        EXPECT_EQ(cell(4, col), longText) << "entered";
        enter(4, born);
        EXPECT_EQ(cell(4, col), longText) << "left";
    }
    // Without a FieldLength the user may add to it; with one the user cannot lengthen it.
    enter(4, name);
    key(Qt::Key_A);
    EXPECT_EQ(cell(4, name).size(), longText.size() + 1);
    for (const int32_t col : {remark, phone}) {
        enter(4, col);
        key(Qt::Key_A);
        EXPECT_EQ(cell(4, col), longText) << col;
    }
}

} // namespace
} // namespace navtest
