// The demo under the keyboard: with the staff table loaded in a shown, active window, a user
// moves with the "Move to" boxes and works the cell's editor with real key presses, sent to
// whatever holds the keyboard (the open drop-down list while there is one).
#include "demo/frmSearch.h"
#include "demo/frmTabloom.h"
#include "tests/demo/DemoFixture.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace demotest;

namespace {

class MainFormKeysTest : public MainFormFixture {
protected:
    void SetUp() override
    {
        MainFormFixture::SetUp();
        if (HasFatalFailure())
            return;
        QApplication::setActiveWindow(form.get());
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->cmdLoadData->click();
        ASSERT_EQ(boxes->count(), 0u) << boxes->last().text.toStdString();
    }
    // Where a key press goes: the open popup, else the focused widget.
    static QWidget* keyboard()
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup->focusWidget() ? popup->focusWidget() : popup;
        return QApplication::focusWidget();
    }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = keyboard();
        ASSERT_TRUE(target);
        QTest::keyClick(target, key, modifiers);
        QApplication::processEvents(); // as between two presses: a popup's activation lands while it is open
    }
    static void typeInto(forms::TextBox& box, const QString& text)
    {
        QTest::mouseClick(box.lineEdit(), Qt::LeftButton);
        QTest::keyClick(box.lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box.lineEdit(), text);
    }
    // Column and row typed into the boxes, then "Move to" clicked.
    void moveByUser(int32_t col, int32_t row)
    {
        typeInto(*form->txtCol, QString::number(col));
        typeInto(*form->txtRow, QString::number(row));
        QTest::mouseClick(form->cmdMove->button(), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(grid().Col(), col);
        ASSERT_EQ(grid().Row(), row);
    }
    // The combo that has the focus, and the item its open list shows as current ("" for none).
    static QComboBox* focusedCombo()
    {
        QWidget* w = QApplication::focusWidget();
        while (w && !qobject_cast<QComboBox*>(w))
            w = w->parentWidget();
        return qobject_cast<QComboBox*>(w);
    }
    static QString highlighted(QComboBox& combo)
    {
        const QModelIndex current = combo.view()->currentIndex();
        return current.isValid() ? current.data().toString() : QString();
    }
};

constexpr int32_t kDepartment = 5;

} // namespace

// The list opens on the item of the cell the combo stands over, never on the one of a cell it
// stood over before; Enter on it then writes what the cell held already.
TEST_F(MainFormKeysTest, TheDepartmentListOpensOnItsOwnCellsValue)
{
    grid().setTextMatrix(6, kDepartment, QStringLiteral("Head Office")); // no item of the list
    struct Visit {
        int32_t row;
        const char* current; // "" for no current item
    };
    const Visit visits[] = {{2, "HK Branch"}, {4, "NT Branch"}, {2, "HK Branch"}, {6, ""}, {3, "KLN Branch"},
                            {6, ""},          {1, "MainBranch"}};
    for (const Visit& v : visits) {
        SCOPED_TRACE(v.row);
        ASSERT_NO_FATAL_FAILURE(moveByUser(kDepartment, v.row));
        QComboBox* combo = focusedCombo();
        ASSERT_TRUE(combo);
        const QString before = grid().TextMatrix(v.row, kDepartment);
        press(Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(combo->view()->isVisible());
        EXPECT_EQ(highlighted(*combo), QString::fromLatin1(v.current));
        press(Qt::Key_Escape); // closes the list only
        ASSERT_FALSE(combo->view()->isVisible());
        press(Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(combo->view()->isVisible());
        EXPECT_EQ(highlighted(*combo), QString::fromLatin1(v.current));
        press(Qt::Key_Return);
        EXPECT_FALSE(combo->view()->isVisible());
        EXPECT_EQ(grid().TextMatrix(v.row, kDepartment), before);
        EXPECT_TRUE(combo->isVisible());
        press(Qt::Key_Escape); // leaves the editor
    }
}

// The Grade list, a row high, shows the item of the cell it stands over, chosen; over a cell
// that holds none (a new row's) it shows its first item with nothing chosen, never the item of
// the list cell visited before, and Down then chooses that first item.
TEST_F(MainFormKeysTest, TheGradeListShowsItsOwnCellsItemOrItsFirst)
{
    constexpr int32_t kGrade = 6;
    QTest::mouseClick(form->cmdAdd->button(), Qt::LeftButton);
    QApplication::processEvents();
    const auto rowOf = [&](const QString& grade) {
        for (int32_t r = 1; r < grid().get(dispid::Rows).toLong(); ++r)
            if (grid().TextMatrix(r, kGrade) == grade)
                return r;
        return int32_t(0);
    };
    const int32_t added = rowOf(QString());
    ASSERT_GT(added, 0);
    const char* const visits[] = {"Jounior", "", "General", "", "Senior", "", "Jounior"};
    for (const char* grade : visits) {
        const int32_t row = rowOf(QString::fromLatin1(grade));
        SCOPED_TRACE(testing::Message() << "row " << row << " \"" << grade << "\"");
        ASSERT_GT(row, 0);
        ASSERT_NO_FATAL_FAILURE(moveByUser(kGrade, row));
        auto* list = qobject_cast<QListWidget*>(keyboard());
        ASSERT_TRUE(list);
        const QListWidgetItem* top = list->itemAt(2, 2);
        ASSERT_TRUE(top);
        EXPECT_EQ(top->text(), *grade ? QString::fromLatin1(grade) : QStringLiteral("Senior"));
        EXPECT_EQ(top->isSelected(), *grade != 0);
        EXPECT_EQ(list->selectedItems().size(), *grade ? 1 : 0);
        press(Qt::Key_Escape); // leaves the editor
    }
    ASSERT_NO_FATAL_FAILURE(moveByUser(kGrade, added));
    press(Qt::Key_Down);
    EXPECT_EQ(grid().TextMatrix(added, kGrade), QStringLiteral("Senior"));
    auto* list = qobject_cast<QListWidget*>(keyboard());
    ASSERT_TRUE(list && list->itemAt(2, 2));
    EXPECT_EQ(list->itemAt(2, 2)->text(), QStringLiteral("Senior"));
}

// The HKID column's mask "&&&&&&&(&)": an ID typed or pasted whole, its brackets included,
// is stored as it was typed.
TEST_F(MainFormKeysTest, AnHkidTypedOrPastedWithItsBracketsIsStoredAsTyped)
{
    constexpr int32_t kHkid = 4;
    for (const bool pasted : {false, true}) {
        SCOPED_TRACE(pasted ? "pasted" : "typed");
        const int32_t row = pasted ? 3 : 2;
        ASSERT_NO_FATAL_FAILURE(moveByUser(kHkid, row));
        press(Qt::Key_A, Qt::ControlModifier);
        if (pasted) {
            QApplication::clipboard()->setText(QStringLiteral("Z123456(7)"));
            press(Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(keyboard(), QStringLiteral("Z123456(7)"));
        }
        press(Qt::Key_Return);
        EXPECT_EQ(grid().TextMatrix(row, kHkid), QStringLiteral("Z123456(7)"));
        EXPECT_EQ(grid().Col(), kHkid + 1);
    }
}

// On the demo's forms an Alt combination is a command: its access keys work from a text box
// and from a cell's editor, and Alt with a letter no caption marks types nothing.
TEST_F(MainFormKeysTest, AltWithALetterThatIsNoAccessKeyTypesNothing)
{
    const auto altKeys = [] {
        press(Qt::Key_Z, Qt::AltModifier);
        press(Qt::Key_Q, Qt::AltModifier);
        press(Qt::Key_Q, Qt::AltModifier | Qt::ShiftModifier);
    };
    // The Cell Action box, then its "&Change" from there.
    typeInto(*form->txtValue, QStringLiteral("Zelda"));
    ASSERT_EQ(keyboard(), form->txtValue->lineEdit());
    altKeys();
    EXPECT_EQ(form->txtValue->Text(), QStringLiteral("Zelda"));
    const int32_t row = grid().Row(), col = grid().Col();
    press(Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid().TextMatrix(row, col) == QLatin1String("Zelda"); }, 5000));

    // An open Name editor, then "&Change" from there.
    constexpr int32_t kName = 2;
    ASSERT_NO_FATAL_FAILURE(moveByUser(kName, 3));
    const QString name = grid().TextMatrix(3, kName);
    QWidget* editor = keyboard();
    ASSERT_TRUE(editor && grid().site().control()->widget()->isAncestorOf(editor));
    altKeys();
    EXPECT_EQ(grid().TextMatrix(3, kName), name);
    EXPECT_EQ(keyboard(), editor);
    press(Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid().TextMatrix(3, kName) == QLatin1String("Zelda"); }, 5000));
}

TEST_F(MainFormKeysTest, AltWithALetterTypesNothingInTheSearchDialogAndItsAccessKeysWork)
{
    frmSearch dialog(form.get(), folder());
    dialog.Show();
    QApplication::setActiveWindow(&dialog);
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        QLineEdit* box = dialog.txtInput[size_t(i)]->lineEdit();
        QTest::mouseClick(box, Qt::LeftButton);
        const QString before = box->text();
        ASSERT_FALSE(before.isEmpty());
        press(Qt::Key_End);
        press(Qt::Key_D, Qt::AltModifier);
        press(Qt::Key_Z, Qt::AltModifier);
        EXPECT_EQ(box->text(), before);
        EXPECT_FALSE(dialog.txtInput[size_t(1 - i)]->Text().isEmpty()); // the lookup still finds the row
    }
    press(Qt::Key_X, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 5000));
    EXPECT_TRUE(dialog.Cancel);
}
