/*
 * Exercises the search dialog frmSearch against the demo database copied into DemoTest's folder.
 * SearchDialogTest opens the dialog on that folder and reaches its grid, its two input boxes (ID
 * at index 0, name at index 1) and status panel 1. The tests cover what the dialog loads, which
 * database path it uses, and how typed or committed text looks up the matching row and fills the
 * other box. They also cover how each way of leaving hides the dialog and sets Cancel. Lookups
 * need the grid's SearchCol, so a test is skipped where the dialog reported that member missing.
 */
#include "demo/DBConnect.h"
#include "demo/frmSearch.h"
#include "tests/demo/DemoFixture.h"
#include <QApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

using namespace demotest;

namespace {

class SearchDialogTest : public DemoTest {
protected:
    void TearDown() override
    {
        // The dialog is destroyed before the base TearDown removes the folder and database it was
        // opened on.
        dialog.reset();
        DemoTest::TearDown();
    }
    void open()
    {
        // Opens with no parent; the folder is where the dialog builds its database path when none
        // is set yet.
        dialog = std::make_unique<frmSearch>(nullptr, folder());
        dialog->Show();
    }
    GridControl& grid() { return *dialog->hvgSearch; }
    // Types text into box i key by key, as the user does (each key released raises KeyUp).
    void type(int i, const QString& text) { QTest::keyClicks(dialog->txtInput[i]->lineEdit(), text); }
    QString box(int i) const { return dialog->txtInput[i]->Text(); }
    QString status() const { return dialog->stbMSG->panelText(1); }

    std::unique_ptr<frmSearch> dialog;
};

} // namespace

TEST_F(SearchDialogTest, OpensWithEveryIdAndNameAndRowOneInTheBoxes)
{
    open();
    EXPECT_EQ(dialog->Caption(), QStringLiteral("Search"));
    EXPECT_FALSE(dialog->Cancel);
    EXPECT_EQ(grid().get(dispid::Cols).toLong(), 3);
    // One header row plus one row per staff record.
    EXPECT_EQ(grid().get(dispid::Rows).toLong(), staffCount() + 1);
    EXPECT_EQ(grid().get(dispid::ColumnHeader, {Variant(int32_t(1))}).toString(), QStringLiteral("ID"));
    EXPECT_EQ(grid().get(dispid::ColumnHeader, {Variant(int32_t(2))}).toString(), QStringLiteral("Name"));
    EXPECT_EQ(grid().TextMatrix(2, 1), QStringLiteral("1002"));
    EXPECT_EQ(grid().TextMatrix(2, 2), QStringLiteral("Brisa Tallowmere"));
    EXPECT_FALSE(grid().get(dispid::AllowAddNew).toBool());
    // The boxes start out holding row 1's ID and name.
    EXPECT_EQ(box(0), QStringLiteral("1001"));
    EXPECT_EQ(box(1), QStringLiteral("Arlo Fennimore"));
    // The status panel spans the whole width of the dialog.
    EXPECT_DOUBLE_EQ(dialog->stbMSG->panelWidth(1), dialog->Width());
    EXPECT_EQ(boxes->count(), 0u);
}

TEST_F(SearchDialogTest, UsesAPathBuiltAlreadyAndBuildsOnlyAnEmptyOne)
{
    // A path the main form built is taken as it stands, even where the program folder differs.
    const QString elsewhere = databasePath() + QStringLiteral(".elsewhere");
    // The database is moved away, so a dialog that rebuilt its path from the folder would find no
    // file.
    ASSERT_TRUE(QFile::rename(databasePath(), elsewhere));
    DBConnect::g_DatabasePath = elsewhere;
    open();
    // staffCount always reads the fixture's path, so the file is copied back before counting; the
    // dialog had already loaded from the moved file.
    EXPECT_EQ(grid().get(dispid::Rows).toLong(), 1 + [&] {
        QFile::copy(elsewhere, databasePath());
        return staffCount();
    }());
    EXPECT_EQ(DBConnect::g_DatabasePath, elsewhere);
    dialog.reset();

    // With the global path empty, the dialog builds the path from its folder and stores it in the
    // global.
    DBConnect::g_DatabasePath.clear();
    open();
    EXPECT_EQ(DBConnect::g_DatabasePath, databasePath());
    EXPECT_EQ(boxes->count(), 0u);
}

TEST_F(SearchDialogTest, AMissingDatabaseOpensAnEmptyGrid)
{
    // Without the file, one box is shown and the dialog still opens, with only the header row.
    ASSERT_TRUE(QFile::remove(databasePath()));
    open();
    ASSERT_EQ(boxes->count(), 1u);
    EXPECT_EQ(boxes->last().text, QStringLiteral("Cannot connect to database because demo database is not found!"));
    EXPECT_EQ(grid().get(dispid::Rows).toLong(), 1);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(SearchDialogTest, TypingLooksTheIdOrTheNameUp)
{
    open();
    // The box is cleared first, so the typed keys form exactly 1002.
    dialog->txtInput[0]->setText(QString());
    type(0, QStringLiteral("1002"));
    // The check follows the typing because the dialog reports a missing member only when it first
    // tries a lookup.
    if (reportedMissing("SearchCol"))
        GTEST_SKIP() << "the grid does not offer SearchCol yet; the dialog reported it";
    EXPECT_EQ(box(1), QStringLiteral("Brisa Tallowmere"));
    EXPECT_EQ(grid().Row(), 2);
    EXPECT_EQ(status(), QString());

    // The key is appended, so the box now reads 10029.
    type(0, QStringLiteral("9")); // "10029" is no ID
    EXPECT_EQ(box(1), QString());
    EXPECT_EQ(status(), QStringLiteral("No match record found!"));

    dialog->txtInput[1]->setText(QString());
    type(1, QStringLiteral("Cosmo Quibbleton"));
    EXPECT_EQ(box(0), QStringLiteral("1003"));
    EXPECT_EQ(status(), QString());

    // Emptying a box finds nothing and empties the other one.
    dialog->txtInput[1]->lineEdit()->selectAll();
    // Delete on the full selection empties the box, and the key-up then looks up the empty text.
    QTest::keyClick(dialog->txtInput[1]->lineEdit(), Qt::Key_Delete);
    EXPECT_EQ(box(0), QString());
    EXPECT_EQ(status(), QStringLiteral("No match record found!"));
    EXPECT_EQ(boxes->count(), 0u);
}

// The name box looks the name up at the key-up that ends every way a name gets in: an input
// method's commit (its composing does not look up) and a key without a code of its own.
TEST_F(SearchDialogTest, ANameCommittedByAnInputMethodOrTypedWithoutAKeyCodeIsLookedUp)
{
    open();
    QApplication::setActiveWindow(dialog.get());
    dialog->activateWindow();
    // The window must be active so the mouse click and input-method events reach the name box.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    // Row 4's name is given an accented letter, so it matches only once that letter has been
    // typed.
    grid().setTextMatrix(4, 2, QStringLiteral("Ren\u00e9e Marchbanks"));
    QLineEdit* name = dialog->txtInput[1]->lineEdit();
    QTest::mouseClick(name, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), name);

    name->selectAll();
    // Composing text only previews it: the ID box must still hold what the load put there.
    QInputMethodEvent composing(QStringLiteral("Gideon Raven"), {});
    QApplication::sendEvent(name, &composing);
    EXPECT_EQ(box(0), QStringLiteral("1001")); // row 1's, from the load
    QInputMethodEvent commit;
    // Only the committed text triggers the lookup.
    commit.setCommitString(QStringLiteral("Gideon Ravensgrove"));
    QApplication::sendEvent(name, &commit);
    if (reportedMissing("SearchCol"))
        GTEST_SKIP() << "the grid does not offer SearchCol yet; the dialog reported it";
    EXPECT_EQ(box(1), QStringLiteral("Gideon Ravensgrove"));
    EXPECT_EQ(box(0), QStringLiteral("1007"));
    EXPECT_EQ(status(), QString());

    name->selectAll();
    // The first three letters alone match no name.
    QTest::keyClicks(name, QStringLiteral("Ren"));
    EXPECT_EQ(status(), QStringLiteral("No match record found!"));
    // A key event that carries the accented letter as its text continues the name.
    QTest::sendKeyEvent(QTest::Click, name, Qt::Key_Eacute, QStringLiteral("\u00e9"), Qt::NoModifier);
    QTest::keyClicks(name, QStringLiteral("e Marchbanks"));
    EXPECT_EQ(box(0), QStringLiteral("1004"));
    EXPECT_EQ(status(), QString());
    // The last key typed is the one without a code: its key-up finds the name.
    QTest::keyClick(name, Qt::Key_Home);
    // Deleting the first character leaves a name that matches nothing.
    QTest::keyClick(name, Qt::Key_Delete);
    EXPECT_EQ(status(), QStringLiteral("No match record found!"));
    // A key with Qt::Key_unknown but with text R restores the name; the lookup must run on the
    // release of such a key too.
    QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QStringLiteral("R"), Qt::NoModifier);
    EXPECT_EQ(box(0), QStringLiteral("1004"));
    EXPECT_EQ(status(), QString());
    EXPECT_EQ(boxes->count(), 0u);
}

TEST_F(SearchDialogTest, OkExitAndTheCloseBoxSetCancelAndHide)
{
    struct Case {
        const char* name;
        std::function<void(frmSearch&)> leave;
        bool cancel;
    };
    const Case cases[] = {
        {"OK", [](frmSearch& d) { d.cmdAction[0]->click(); }, false},
        {"Exit", [](frmSearch& d) { d.cmdAction[1]->click(); }, true},
        {"close box", [](frmSearch& d) { d.close(); }, true},
    };
    // Each case opens a fresh dialog, which replaces the previous one.
    for (const Case& c : cases) {
        open();
        c.leave(*dialog);
        EXPECT_EQ(dialog->Cancel, c.cancel) << c.name;
        EXPECT_FALSE(dialog->isVisible()) << c.name;
        EXPECT_TRUE(dialog->isLoaded()) << c.name; // the caller still reads the boxes
    }
}
