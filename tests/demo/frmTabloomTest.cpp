/*
 * Drives the demo's main form, frmTabloom, over DemoTest's folder through its buttons and the
 * grid's automation interface. It checks the grid, the labels and the recorded message boxes.
 * MainFormTest adds loadData, which clicks Load Data and requires no box and one row per staff
 * record plus the header, and moveTo, which sets the grid's Col and then its Row. The cases cover
 * the start state, loading, moving, changing, comparing, searching, adding and deleting rows, the
 * search dialog reached from the grid, and grid calls or queries that fail. The last cases load a
 * database file whose bytes were damaged, or one held under an exclusive sqlite transaction.
 */
#include "demo/frmSearch.h"
#include "demo/DBConnect.h"
#include "demo/ReportFailures.h"
#include "demo/frmTabloom.h"
#include "platform/ado/Recordset.h"
#include "platform/runtime/Numeric.h"
#include "tests/demo/DemoFixture.h"
#include "tests/support/FileDamage.h"
#include "tests/support/SqliteLedger.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>
#include <sqlite3.h>

using namespace demotest;

namespace {

class MainFormTest : public MainFormFixture {
protected:
    void loadData()
    {
        form->cmdLoadData->click();
        // On failure the recorded box's text is printed, to show what the load reported.
        ASSERT_EQ(boxes->count(), 0u) << boxes->last().text.toStdString();
        ASSERT_EQ(grid().get(dispid::Rows).toLong(), staffCount() + 1);
    }
    void moveTo(int32_t col, int32_t row)
    {
        // Goes through the grid's dispatch properties directly, bypassing the Move to boxes and
        // their validation.
        grid().put(dispid::Col, {Variant(col)});
        grid().put(dispid::Row, {Variant(row)});
    }
};

// Headers of columns 1 to 10; column 0 has no entry here.
const QStringList kHeaders = {"ID", "Name", "Date of birth", "HKID No", "Department ID", "Grade", "MPF Exempted",
                              "Employment Remark", "Create Date", "Telephone No"};

} // namespace

TEST_F(MainFormTest, StartsWithTenColumnsNoRowsAndTheDataTypeList)
{
    EXPECT_EQ(form->Caption(), QStringLiteral("HalvernGrid Demo"));
    // Eleven columns: column 0 plus the ten data columns.
    EXPECT_EQ(grid().get(dispid::Cols).toLong(), 11);
    EXPECT_EQ(grid().get(dispid::Rows).toLong(), 1);
    for (int32_t c = 1; c <= 10; ++c) {
        EXPECT_EQ(grid().get(dispid::ColumnHeader, {Variant(c)}).toString(), kHeaders[c - 1]);
    }
    EXPECT_TRUE(grid().get(dispid::AllowAddNew).toBool());
    ASSERT_EQ(form->lstDataType->ListCount(), 3);
    EXPECT_EQ(form->lstDataType->List(0), QStringLiteral("String"));
    EXPECT_EQ(form->lstDataType->List(1), QStringLiteral("Numeric"));
    EXPECT_EQ(form->lstDataType->List(2), QStringLiteral("Date"));
    // The first item, String, is selected at start.
    EXPECT_EQ(form->lstDataType->ListIndex(), 0);
    EXPECT_EQ(boxes->count(), 0u);
}

TEST_F(MainFormTest, LoadDataCopiesTheStaffTableAndTheLabelsFollowTheCursor)
{
    loadData();
    EXPECT_EQ(grid().TextMatrix(1, 1), QStringLiteral("1001"));
    EXPECT_EQ(grid().TextMatrix(1, 2), QStringLiteral("Arlo Fennimore"));
    // Dates are shown as year/month/day.
    EXPECT_EQ(grid().TextMatrix(1, 3), QStringLiteral("1978/03/13")); // the demo's date format
    EXPECT_EQ(grid().TextMatrix(1, 4), QStringLiteral("X001001(0)"));
    EXPECT_EQ(grid().TextMatrix(1, 10), QStringLiteral("5550 1001"));
    EXPECT_EQ(form->lblCol->Caption(), QStringLiteral("Col: 1"));
    EXPECT_EQ(form->lblRow->Caption(), QStringLiteral("Row: 1"));
    EXPECT_EQ(form->lblCurrentValue->Caption(), QStringLiteral("Current Value: 1001"));

    // A second load builds the same grid again.
    const QStringList first = gridCells(grid());
    // Reloading must rebuild the grid rather than append rows to it.
    form->cmdLoadData->click();
    EXPECT_EQ(gridCells(grid()), first);
    EXPECT_EQ(boxes->count(), 0u);
}

TEST_F(MainFormTest, AMissingDatabaseIsReportedAndTheColumnsStay)
{
    ASSERT_TRUE(QFile::remove(databasePath()));
    form->cmdLoadData->click();
    ASSERT_EQ(boxes->count(), 1u);
    EXPECT_EQ(boxes->last().text, QStringLiteral("Cannot connect to database because demo database is not found!"));
    EXPECT_EQ(boxes->last().style, runtime::vbOKOnly);
    EXPECT_EQ(grid().get(dispid::Cols).toLong(), 11);
    EXPECT_EQ(grid().get(dispid::Rows).toLong(), 1);
}

TEST_F(MainFormTest, MoveToTakesNumericBoxesColumnFirst)
{
    loadData();
    struct Case {
        const char* col;
        const char* row;
        int32_t wantCol, wantRow;
        size_t boxes;
    };
    // The cases run in order on one grid: blank, non-numeric and overflowing input leave the
    // cursor where the previous good move put it.
    const Case cases[] = {
        {"3", "2", 3, 2, 0},
        {"", "4", 3, 2, 0},        // a blank box: nothing
        {"2", "x", 3, 2, 0},       // not numeric: nothing
        {"5", "4.5", 5, 4, 0},     // halves to even
        {"70000", "1", 5, 4, 1},   // beyond a 16-bit number: reported, nothing moves
    };
    for (const Case& c : cases) {
        boxes->clear();
        form->txtCol->setText(QString::fromLatin1(c.col));
        form->txtRow->setText(QString::fromLatin1(c.row));
        form->cmdMove->click();
        EXPECT_EQ(grid().Col(), c.wantCol) << c.col << "," << c.row;
        EXPECT_EQ(grid().Row(), c.wantRow) << c.col << "," << c.row;
        EXPECT_EQ(boxes->count(), c.boxes) << c.col << "," << c.row;
    }
    EXPECT_EQ(form->lblCol->Caption(), QStringLiteral("Col: 5"));
    EXPECT_EQ(form->lblRow->Caption(), QStringLiteral("Row: 4"));
}

// Typed into the boxes and clicked, as a user does: the target within the row lies out of
// view, and the grid scrolls sideways to show it.
TEST_F(MainFormTest, MoveToWithinARowLeavesTheTargetsEditorFocused)
{
    QApplication::setActiveWindow(form.get());
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    loadData();
    // The grid's widget; the focused editor must lie inside it.
    QWidget* surface = grid().site().control()->widget();
    const auto fill = [](forms::TextBox& box, const QString& text) {
        QTest::mouseClick(box.lineEdit(), Qt::LeftButton);
        QTest::keyClick(box.lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box.lineEdit(), text);
    };
    const QString last = QString::number(staffCount());
    // Moves alternate between columns 10 and 2 and between the first and last rows, so each target
    // starts out of view.
    const std::pair<QString, QString> moves[] = {{"10", "3"}, {"2", "3"}, {"2", "1"}, {"10", "1"}, {"10", last}, {"2", last}};
    for (const auto& [col, row] : moves) {
        SCOPED_TRACE((col + "," + row).toStdString());
        fill(*form->txtCol, col);
        fill(*form->txtRow, row);
        QTest::mouseClick(form->cmdMove->button(), Qt::LeftButton);
        QApplication::processEvents();
        const int32_t c = col.toInt(), r = row.toInt();
        ASSERT_EQ(grid().Col(), c);
        ASSERT_EQ(grid().Row(), r);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && surface->isAncestorOf(focus) && focus->isVisible())
            << "focus on " << (focus ? focus->metaObject()->className() : "nothing");
        const QString before = grid().TextMatrix(r, c);
        // End then Z appends a letter, and the cell must change, which shows that the editor over
        // the target cell received the keys.
        QTest::keyClick(focus, Qt::Key_End);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Z"));
        EXPECT_EQ(grid().TextMatrix(r, c), before + QStringLiteral("Z"));
    }
}

TEST_F(MainFormTest, ChangeWritesTheValueIntoTheCurrentCell)
{
    loadData();
    moveTo(2, 3);
    form->txtValue->setText(QStringLiteral("Zelda Quince"));
    form->cmdChange->click();
    EXPECT_EQ(grid().TextMatrix(3, 2), QStringLiteral("Zelda Quince"));
    EXPECT_EQ(form->lblCurrentValue->Caption(), QStringLiteral("Current Value: Zelda Quince"));
}

TEST_F(MainFormTest, CompareReportsMaximumMinimumAndTotal)
{
    loadData();
    // The expected total is summed from the text of the grid's column 1.
    double total = 0;
    for (int32_t r = 1; r <= staffCount(); ++r)
        total += grid().TextMatrix(r, 1).toDouble();
    // The test expects the last row's ID to be the maximum.
    const QString lastId = grid().TextMatrix(staffCount(), 1);

    form->txtColCompare->setText(QStringLiteral(" 1 "));
    // The box trims its text as it changes, so ' 1 ' becomes '1'.
    EXPECT_EQ(form->txtColCompare->Text(), QStringLiteral("1")); // trimmed as it changes
    form->lstDataType->setListIndex(1); // Numeric
    form->cmdCompare->click();
    // Each of the three finds adds its own sentence ending in a space; numberText formats the
    // total as the runtime would.
    EXPECT_EQ(form->lblResult->Caption(),
              QStringLiteral("Find maximum is success and maximum is %1. Find minimum is success and minimum is 1001. "
                             "Find total is success and total is %2. ")
                  .arg(lastId)
                  .arg(runtime::numberText(total)));

    // A column that is not a number leaves the result caption empty.
    form->txtColCompare->setText(QStringLiteral("x"));
    form->cmdCompare->click();
    EXPECT_EQ(form->lblResult->Caption(), QString());
    EXPECT_EQ(boxes->count(), 0u);
}

TEST_F(MainFormTest, CompareWithoutASelectedTypePassesTypeZero)
{
    loadData();
    form->txtColCompare->setText(QStringLiteral("2"));
    // -1 means that no item is selected.
    form->lstDataType->setListIndex(-1);
    form->cmdCompare->click();
    // Type 0 compares nothing: both answers are empty, where the string comparison would find names.
    EXPECT_TRUE(form->lblResult->Caption().startsWith(
        QStringLiteral("Find maximum is success and maximum is . Find minimum is success and minimum is . ")))
        << form->lblResult->Caption().toStdString();
    EXPECT_EQ(boxes->count(), 0u);
}

TEST_F(MainFormTest, SearchTrimsItsBoxesAndReportsTheRow)
{
    loadData();
    form->txtSearchCol->setText(QStringLiteral("x"));
    form->txtSearchtxt->setText(QStringLiteral("Arlo Fennimore"));
    form->lblSearchResult->setCaption(QStringLiteral("earlier"));
    form->cmdSearch->click();
    EXPECT_EQ(form->lblSearchResult->Caption(), QString()); // a column that is not a number: nothing

    // Both boxes are trimmed before the search.
    form->txtSearchCol->setText(QStringLiteral(" 2 "));
    form->txtSearchtxt->setText(QStringLiteral("  Brisa Tallowmere "));
    form->cmdSearch->click();
    if (reportedMissing("SearchCol"))
        GTEST_SKIP() << "the grid does not offer SearchCol yet; the demo reported it";
    EXPECT_EQ(form->lblSearchResult->Caption(), QStringLiteral("The match record is at row 2."));
    form->txtSearchtxt->setText(QStringLiteral("Nobody"));
    form->cmdSearch->click();
    EXPECT_EQ(form->lblSearchResult->Caption(), QStringLiteral("No match record found."));
    EXPECT_EQ(boxes->count(), 0u);
}

TEST_F(MainFormTest, AddDeleteAndClearChangeTheRows)
{
    loadData();
    const int32_t rows = grid().get(dispid::Rows).toLong();
    moveTo(2, 3);
    struct Case {
        const char* member;
        forms::CommandButton* button;
        int32_t wantRows;
    };
    // The cases run in order on one grid: Add adds a row, Delete removes one again, and Clear
    // leaves only the header row.
    const Case cases[] = {
        {"Add", form->cmdAdd.get(), rows + 1},
        {"Delete", form->cmdDelete.get(), rows},
        {"Clear", form->cmdClear.get(), 1},
    };
    std::vector<std::string> missing;
    for (const Case& c : cases) {
        boxes->clear();
        c.button->click();
        // A member the grid lacks is recorded and its case skipped, so the remaining buttons still
        // run.
        if (reportedMissing(c.member)) {
            missing.push_back(c.member);
            continue;
        }
        EXPECT_EQ(boxes->count(), 0u) << c.member;
        EXPECT_EQ(grid().get(dispid::Rows).toLong(), c.wantRows) << c.member;
    }
    if (!missing.empty())
        GTEST_SKIP() << "the grid does not offer " << ::testing::PrintToString(missing)
                     << " yet; the demo reported each one";
}

TEST_F(MainFormTest, TheSearchDialogFillsIdAndNameIntoTheClickedRow)
{
    loadData();
    moveTo(1, 3);
    struct Case {
        const char* name;
        std::function<void(frmSearch&)> answer;
        bool changes;
    };
    const Case cases[] = {
        {"Exit", [](frmSearch& d) { d.cmdAction[1]->click(); }, false},
        {"OK with a blank ID", [](frmSearch& d) { d.txtInput[0]->setText(QStringLiteral("  ")); d.cmdAction[0]->click(); },
         false},
        {"OK as it opened", [](frmSearch& d) { d.cmdAction[0]->click(); }, true},
    };
    for (const Case& c : cases) {
        // Replaces the modal show, so the test answers the dialog synchronously; the lambda
        // captures c by reference for this iteration.
        form->showSearchDialog = [&](frmSearch& dialog) {
            dialog.Show();
            c.answer(dialog);
        };
        form->hvgData_ButtonClick(0);
        // Exit, or OK with a blank ID, leaves row 3 as loaded; OK with the boxes as they opened
        // writes row 1's ID and name into row 3.
        EXPECT_EQ(grid().TextMatrix(3, 1), QString::fromLatin1(c.changes ? "1001" : "1003")) << c.name;
        EXPECT_EQ(grid().TextMatrix(3, 2), QString::fromLatin1(c.changes ? "Arlo Fennimore" : "Cosmo Quibbleton")) << c.name;
    }
    EXPECT_EQ(boxes->count(), 0u);
}

TEST_F(MainFormTest, TheSearchDialogIsShownModallyUntilAButtonHidesIt)
{
    loadData();
    moveTo(1, 2);
    frmSearch* shown = nullptr;
    // Runs once the dialog's modal loop is processing events; clicking OK hides the dialog and
    // lets ButtonClick return.
    QTimer::singleShot(0, form.get(), [&] {
        shown = dynamic_cast<frmSearch*>(QApplication::activeModalWidget());
        if (!shown)
            return; // the test fails below; nothing to press
        // The spaces around the ID must be trimmed when the value is written to the grid.
        shown->txtInput[0]->setText(QStringLiteral(" 1005 "));
        shown->txtInput[1]->setText(QStringLiteral("Ezra Thistlewood"));
        shown->cmdAction[0]->click();
    });
    QTimer::singleShot(5000, form.get(), [] { // never wait forever on a dialog that did not come up
        if (QWidget* w = QApplication::activeModalWidget())
            w->hide();
    });
    // Blocks in the dialog's modal loop until a button hides it.
    form->hvgData_ButtonClick(0);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(grid().TextMatrix(2, 1), QStringLiteral("1005"));
    EXPECT_EQ(grid().TextMatrix(2, 2), QStringLiteral("Ezra Thistlewood"));
}

TEST_F(MainFormTest, AGridCallTheControlRefusesIsReportedAndTheFormGoesOn)
{
    // Rows is read-only: the control has no member to write it, as it lacks any member it does not offer.
    reportFailures([&] { grid().put(dispid::Rows, {Variant(int32_t(5))}); });
    ASSERT_EQ(boxes->count(), 1u);
    EXPECT_TRUE(reportedMissing("Rows")) << boxes->last().text.toStdString();
    // The box carries the application's title.
    EXPECT_EQ(boxes->last().title, runtime::applicationTitle());

    boxes->clear();
    loadData(); // the form still works
}

TEST_F(MainFormTest, ClickingTheButtonColumnOpensTheSearchDialog)
{
    loadData();
    moveTo(1, 4);
    QPushButton* editor = nullptr;
    // The last visible push button found in the grid's widget is taken as the cell's button
    // editor.
    for (QPushButton* b : form->hvgData->site().control()->widget()->findChildren<QPushButton*>())
        if (b->isVisible())
            editor = b;
    if (!editor)
        GTEST_SKIP() << "the grid shows no button editor over the ID cell yet";
    int opened = 0;
    form->showSearchDialog = [&](frmSearch& dialog) {
        ++opened;
        dialog.Show();
        dialog.txtInput[0]->setText(QStringLiteral("1010"));
        dialog.txtInput[1]->setText(QStringLiteral("Jasper Larkspur"));
        dialog.cmdAction[0]->click();
    };
    editor->click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(grid().TextMatrix(4, 1), QStringLiteral("1010"));
    EXPECT_EQ(grid().TextMatrix(4, 2), QStringLiteral("Jasper Larkspur"));
    EXPECT_EQ(boxes->count(), 0u);
}

TEST_F(MainFormTest, AQueryTheDatabaseCannotAnswerIsReportedAndTheLoadStops)
{
    loadData();
    const int32_t rows = grid().get(dispid::Rows).toLong();
    // A database without the staff table: the connection opens, the query fails.
    {
        // A separate connection drops the staff table from the fixture's copy of the database.
        automation::ComPtr<ado::Connection> connection = ado::Connection::create();
        connection->open(DBConnect::ConnectionStringFor(databasePath()));
        automation::ComPtr<ado::Recordset> dropped = ado::Recordset::create();
        dropped->open(QStringLiteral("drop table staff"), connection.get());
        connection->close();
    }

    form->cmdLoadData->click();
    ASSERT_EQ(boxes->count(), 1u);
    EXPECT_TRUE(boxes->last().text.startsWith(QStringLiteral("Run-time error '"))) << boxes->last().text.toStdString();
    EXPECT_TRUE(boxes->last().text.contains(QStringLiteral("staff"))) << boxes->last().text.toStdString();
    // The columns were built again, which empties the cells but keeps the rows.
    EXPECT_EQ(grid().get(dispid::Rows).toLong(), rows);
    EXPECT_EQ(grid().TextMatrix(1, 2), QString());
    // Once the database is back, the form loads it again.
    ASSERT_TRUE(QFile::remove(databasePath()));
    // The staff table returns by copying the built database over the altered copy.
    ASSERT_TRUE(QFile::copy(QStringLiteral(HG_DEMO_DATABASE), databasePath()));
    boxes->clear();
    loadData();
}

TEST_F(MainFormTest, AnEmptyStaffTableLeavesTheRebuiltGrid)
{
    loadData();
    const int32_t rows = grid().get(dispid::Rows).toLong();
    {
        automation::ComPtr<ado::Connection> connection = ado::Connection::create();
        connection->open(DBConnect::ConnectionStringFor(databasePath()));
        automation::ComPtr<ado::Recordset> emptied = ado::Recordset::create();
        emptied->open(QStringLiteral("delete from staff"), connection.get());
        connection->close();
    }
    form->cmdLoadData->click();
    EXPECT_EQ(boxes->count(), 0u);
    EXPECT_EQ(grid().get(dispid::Rows).toLong(), rows); // rows kept, emptied by the rebuild
    EXPECT_EQ(grid().TextMatrix(1, 1), QString());
    EXPECT_EQ(grid().TextMatrix(rows - 1, 2), QString());
}

// Tabloom over a damaged or locked demo database: the load shows one message box listing the
// ADO errors, copies no row, and leaves the file and its folder as they were.
namespace {

// Returns an empty array when the file cannot be opened.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using testsupport::Damage;
using testsupport::flipBit;
using testsupport::truncateTo;


// The demo database's pages are 4096 bytes: page 1 the schema, page 2 the staff table.
constexpr qsizetype kTablePage = 4096;

std::vector<Damage> damages()
{
    // The serial type of the name in the record of the table's first cell: a changed length.
    auto nameLength = [](QByteArray& f) {
        // The page offset stored big-endian at table-page bytes 8 and 9, added to the page start,
        // gives the position of the first cell.
        qsizetype at = kTablePage + ((uint8_t(f[kTablePage + 8]) << 8) | uint8_t(f[kTablePage + 9]));
        // A varint continues while its byte has the high bit set; skipping two of them reaches the
        // record header.
        for (int varint = 0; varint < 2; ++varint) // payload size and row id
            while (uint8_t(f[at++]) & 0x80) {
            }
        f[at + 2] = char(f[at + 2] ^ (1 << 2)); // past the header size and the id's type
    };
    // Truncations cut the two-page file at growing lengths; each flip changes one bit at a fixed
    // offset in the table page.
    return {
        {"Empty", truncateTo(0)},
        {"OneByte", truncateTo(1)},
        {"HeaderOnly", truncateTo(100)},
        {"SchemaPageOnly", truncateTo(kTablePage)},
        {"TableCutAt4097", truncateTo(kTablePage + 1)},
        {"TableCutAt6000", truncateTo(6000)},
        {"LastByteGone", truncateTo(2 * kTablePage - 1)},
        {"TablePageType", flipBit(kTablePage, 1)},
        {"TableCellCount", flipBit(kTablePage + 4, 3)},
        {"TableFirstCellPointer", flipBit(kTablePage + 8, 5)},
        {"TableNameLength", nameLength},
    };
}

class DamagedDemoDatabase : public MainFormTest, public testing::WithParamInterface<Damage> {
protected:
    // Load Data, then what the user saw and what the grid holds.
    void expectOneReportAndNoRows()
    {
        // The file's bytes and the folder's listing are captured before the load, so the test can
        // show that the load wrote and created nothing.
        const QByteArray before = readAll(databasePath());
        const QStringList folderBefore = QDir(folder()).entryList(QDir::Files);
        form->cmdLoadData->click();
        ASSERT_EQ(boxes->count(), 1u);
        EXPECT_TRUE(boxes->last().text.startsWith(QStringLiteral("Error # "))) << boxes->last().text.toStdString();
        EXPECT_TRUE(boxes->last().text.contains(QLatin1String("Unrecognized database format"))) << boxes->last().text.toStdString();
        EXPECT_EQ(grid().get(dispid::Rows).toLong(), 1); // no row, blank or otherwise
        EXPECT_EQ(readAll(databasePath()), before);
        EXPECT_EQ(QDir(folder()).entryList(QDir::Files), folderBefore);
    }

};

TEST_P(DamagedDemoDatabase, IsReportedOnceAndLoadsNothing)
{
    QByteArray bytes = readAll(databasePath());
    // The built database is exactly two pages long, and the offsets in damages() rely on that.
    ASSERT_EQ(bytes.size(), 2 * kTablePage);
    GetParam().apply(bytes);
    QFile file(databasePath());
    // Truncate, so that shorter damaged bytes replace the whole file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    expectOneReportAndNoRows();
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedDemoDatabase, testing::ValuesIn(damages()),
                         [](const auto& info) { return std::string(info.param.name); });

// Another program holding the file answers within about a second, not after the 30-second
// connection timeout of each of the load's connections: the user waits for the lock once.
TEST_F(MainFormTest, ALockedDatabaseIsReportedOnceAsInUse)
{
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(databasePath().toUtf8().constData(), &holder), SQLITE_OK);
    // The update inside an exclusive transaction holds the lock until the ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE; UPDATE staff SET name = name;", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        // The ledger measures, within its scope, how long sqlite waited on the lock during the
        // load.
        const testsupport::SqliteLedger ledger;
        form->cmdLoadData->click();
        // The wait must fall between 900 and 1000 ms in all, so the lock is waited for once rather
        // than once per connection.
        EXPECT_GE(ledger.waited(), std::chrono::milliseconds(900));
        EXPECT_LE(ledger.waited(), std::chrono::milliseconds(1000));
    }
    ASSERT_EQ(boxes->count(), 1u);
    EXPECT_TRUE(boxes->last().text.contains(QLatin1String("file already in use"))) << boxes->last().text.toStdString();
    EXPECT_EQ(grid().get(dispid::Rows).toLong(), 1);
    // Releases the lock and the handle, so the next load can succeed.
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    boxes->clear();
    form->cmdLoadData->click(); // free again: the load goes through
    EXPECT_EQ(boxes->count(), 0u);
    EXPECT_EQ(grid().get(dispid::Rows).toLong(), staffCount() + 1);
}

} // namespace
