// Combo1 and List1: typing and choosing write the trimmed text or the first selected item
// without an event; the combo moves on at every second Left or Right; the list writes before
// Up and Down, swallows the click its own answer to Left and Right causes, and writes on
// Enter only in the grid's last cell.
#include "EditorGridFixture.h"
#include "platform/editors/ComboBox.h"
#include "platform/editors/ListBox.h"
#include "tests/runtime/QStringPrinter.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QWheelEvent>
#include <functional>
#include <tuple>

namespace editortest {
namespace {

class ComboListEditorTest : public EditorGridTest {
protected:
    int16_t index(int32_t col) { return g().m_ColDataTypes[size_t(col - 1)].cdControlIndex; }
    editors::ComboBox& combo() { return g().Combo1->at(index(kCombo)); }
    editors::ListBox& list() { return g().List1->at(index(kList)); }
    void listKey(int16_t keyCode)
    {
        int16_t shift = 0;
        g().List1_KeyDown(index(kList), keyCode, shift);
    }
};

TEST_F(ComboListEditorTest, TypingIntoTheComboWritesAfterEveryKeystrokeWithoutAnEvent)
{
    enter(1, kCombo, QString());
    QTest::keyClick(editorWidget(), Qt::Key_H);
    EXPECT_EQ(cell(1, kCombo), QStringLiteral("h"));
    QTest::keyClicks(editorWidget(), QStringLiteral("k "));
    EXPECT_EQ(cell(1, kCombo), QStringLiteral("hk"));
    combo().setListIndex(2);
    EXPECT_EQ(cell(1, kCombo), QStringLiteral("KLN Branch"));
    EXPECT_EQ(grid->events().count(eventid::EditorChange), 0);
    EXPECT_EQ(grid->events().count(eventid::KeyDown), 0);
}

TEST_F(ComboListEditorTest, AComboOfAnotherColumnWritesNothing)
{
    g().Combo1->load(5); // wired as it is created
    enter(1, kCombo, QStringLiteral("MainBranch"));
    g().Combo1->at(5).setText(QStringLiteral("elsewhere"));
    EXPECT_EQ(cell(1, kCombo), QStringLiteral("MainBranch"));
    EXPECT_EQ(grid->events().count(eventid::ErrInfo), 0);
}

TEST_F(ComboListEditorTest, TheComboMovesOnAtEverySecondLeftOrRight)
{
    enter(1, kCombo, QStringLiteral("HK Branch"));
    ASSERT_EQ(g().m_ComboArrowCount, 0);
    key(Qt::Key_Right);
    EXPECT_EQ(g().m_CurrentCol, kCombo);
    EXPECT_TRUE(combo().visible());
    key(Qt::Key_Right);
    EXPECT_EQ(g().m_CurrentCol, kList);
    EXPECT_EQ(g().m_ComboArrowCount, 1); // the focus loss during the move reset it first
}

TEST_F(ComboListEditorTest, ComboKeysWriteTheTextEscRestoresAndEnterMovesWithoutWriting)
{
    enter(2, kCombo, QStringLiteral("MainBranch"));
    combo().setText(QStringLiteral(" typed "));
    setCell(2, kCombo, QStringLiteral("sentinel"));
    int16_t keyCode = 40, shift = 0;
    g().Combo1_KeyDown(index(kCombo), keyCode, shift);
    EXPECT_EQ(cell(2, kCombo), QStringLiteral("typed"));
    EXPECT_EQ(keyCode, 40);

    key(Qt::Key_Escape);
    EXPECT_EQ(cell(2, kCombo), QStringLiteral("MainBranch"));
    EXPECT_FALSE(combo().visible());

    enter(2, kCombo, QStringLiteral("no item"));
    setCell(2, kCombo, QStringLiteral("sentinel"));
    key(Qt::Key_Return);
    EXPECT_EQ(cell(2, kCombo), QStringLiteral("sentinel"));
    EXPECT_EQ(g().m_CurrentCol, kList);
}

// A key pressed in an editor laid over a cell after another: the earlier cell's text, this
// cell's text, the key, and what this cell holds afterwards.
struct StepCase {
    const char* earlier;
    const char* text;
    Qt::Key key;
    const char* want;
};

// The combo's items are "MainBranch|HK Branch|KLN Branch". Laid over a cell after another
// one, it steps and opens from the item of its own cell's text (none for a text that is no
// item), never from the item it showed over the earlier cell.
TEST_F(ComboListEditorTest, TheComboStepsFromItsOwnCellsItem)
{
    const StepCase cases[] = {
        {"KLN Branch", "MainBranch", Qt::Key_Down, "HK Branch"},
        {"MainBranch", "KLN Branch", Qt::Key_Up, "HK Branch"},
        {"KLN Branch", "hk branch", Qt::Key_Up, "MainBranch"}, // its item, whatever the letter case
        {"KLN Branch", "Head Office", Qt::Key_Down, "MainBranch"}, // no item: from before the first
        {"KLN Branch", "Head Office", Qt::Key_Up, "Head Office"},
        {"HK Branch", "", Qt::Key_Down, "MainBranch"},
        {"KLN Branch", "MainBranch", Qt::Key_PageDown, "HK Branch"},
        {"KLN Branch", "Head Office", Qt::Key_PageDown, "MainBranch"},
        {"KLN Branch", "Head Office", Qt::Key_unknown, "MainBranch"}, // the wheel turned down a notch
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.text);
        enter(1, kCombo, QString::fromLatin1(c.earlier));
        key(Qt::Key_Down, Qt::AltModifier); // the earlier cell's item shown and closed again
        key(Qt::Key_Escape);
        enter(2, kCombo, QString::fromLatin1(c.text));
        if (c.key != Qt::Key_unknown) {
            key(c.key);
        } else {
            QWidget* box = editorWidget();
            const QPointF at = box->rect().center();
            QWheelEvent wheel(at, box->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(box, &wheel);
        }
        EXPECT_EQ(cell(2, kCombo), QString::fromLatin1(c.want));
        EXPECT_EQ(cell(1, kCombo), QString::fromLatin1(c.earlier));
    }
}

// However the list is opened, its current item is the one of the text in the box: the cell's
// own, or what has been typed since; Enter on a list without one keeps the text.
TEST_F(ComboListEditorTest, TheComboListOpensOnTheItemOfTheTextInTheBox)
{
    QComboBox* box = nullptr;
    const auto current = [&] {
        const QModelIndex index = box->view()->currentIndex();
        return index.isValid() ? index.data().toString() : QStringLiteral("(none)");
    };
    const std::pair<const char*, std::function<void()>> openings[] = {
        {"Alt+Down", [&] { key(Qt::Key_Down, Qt::AltModifier); }},
        {"F4", [&] { key(Qt::Key_F4); }},
        {"a click on the arrow", [&] { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2)); }},
    };
    for (const auto& [how, open] : openings) {
        SCOPED_TRACE(how);
        for (const auto& [text, typed, want] : {std::tuple{"KLN Branch", "", "KLN Branch"},
                                                std::tuple{"HK Branch", "", "HK Branch"},
                                                std::tuple{"Head Office", "", "(none)"},
                                                std::tuple{"", "mainbranch", "MainBranch"},
                                                std::tuple{"HK Branch", " East", "(none)"}}) {
            SCOPED_TRACE(text + std::string("|") + typed);
            enter(1, kCombo, QString::fromLatin1(text));
            box = qobject_cast<QComboBox*>(editorWidget());
            ASSERT_TRUE(box);
            QTest::keyClick(box, Qt::Key_End);
            QTest::keyClicks(box, QString::fromLatin1(typed));
            const QString inBox = box->currentText();
            open();
            ASSERT_TRUE(box->view()->isVisible());
            EXPECT_EQ(current(), QString::fromLatin1(want));
            QTest::keyClick(box->view(), Qt::Key_Return);
            EXPECT_FALSE(box->view()->isVisible());
            EXPECT_EQ(cell(1, kCombo), QString::fromLatin1(want) == QLatin1String("(none)") ? inBox.trimmed() : QString::fromLatin1(want));
            key(Qt::Key_Escape);
        }
    }
}

TEST_F(ComboListEditorTest, DownInTheListWritesTheSelectedItemThenTheNextOne)
{
    enter(1, kList, QStringLiteral("senior"));
    ASSERT_TRUE(list().selected(0));
    setCell(1, kList, QStringLiteral("sentinel"));
    std::vector<QString> written;
    list().events.Click = [&, click = list().events.Click] {
        written.push_back(cell(1, kList));
        click();
        written.push_back(cell(1, kList));
    };
    key(Qt::Key_Down);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0], QStringLiteral("Senior")); // written at key-down, before the list moved
    EXPECT_EQ(written[1], QStringLiteral("General"));
    EXPECT_EQ(g().m_CurrentCol, kList);
}

// The list's items are "Senior|General|Junior". Laid over a cell after another one, its keys
// start from the item of its own cell; with a text that is no item, from before the first.
TEST_F(ComboListEditorTest, TheListStepsFromItsOwnCellsItem)
{
    const StepCase cases[] = {
        {"Junior", "Senior", Qt::Key_Down, "General"},
        {"Senior", "junior", Qt::Key_Up, "General"},
        {"General", "Head Office", Qt::Key_Down, "Senior"},
        {"General", "Head Office", Qt::Key_Up, "Senior"},
        {"Junior", "Head Office", Qt::Key_Space, "Head Office"}, // no item is chosen by itself
        {"General", "", Qt::Key_Down, "Senior"},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.text);
        enter(1, kList, QString::fromLatin1(c.earlier));
        enter(2, kList, QString::fromLatin1(c.text));
        key(c.key);
        EXPECT_EQ(cell(2, kList), QString::fromLatin1(c.want));
    }
}

TEST_F(ComboListEditorTest, RightInTheListMovesOnAndTheListsOwnAnswerIsNotWritten)
{
    enter(1, kList, QStringLiteral("General"));
    const QString next = cell(1, kCheck);
    listKey(39);
    EXPECT_EQ(g().m_CurrentCol, kCheck);
    EXPECT_EQ(g().m_SkipListClick, automation::kTrue);
    list().setListIndex(2); // the list answering the key
    EXPECT_EQ(g().m_SkipListClick, automation::kFalse);
    EXPECT_EQ(cell(1, kCheck), next);
    EXPECT_EQ(cell(1, kList), QStringLiteral("General"));
}

TEST_F(ComboListEditorTest, EnterInTheListWritesOnlyInTheGridsLastCell)
{
    grid->put(dispid::Cols, {Variant(int32_t(kList + 1))});
    g().m_Cols = kList + 1;
    for (const int32_t row : {1, kDataRows}) {
        SCOPED_TRACE(row);
        enter(row, kList, QStringLiteral("Junior"));
        setCell(row, kList, QStringLiteral("sentinel"));
        listKey(13);
        EXPECT_EQ(cell(row, kList), row == kDataRows ? QStringLiteral("Junior") : QStringLiteral("sentinel"));
        EXPECT_FALSE(list().visible());
        EXPECT_EQ(grid->events().count(eventid::AdvanceToNextCell), 1);
    }
}

TEST_F(ComboListEditorTest, AListWithoutASelectionWritesNothing)
{
    enter(2, kList, QStringLiteral("none of them"));
    ASSERT_EQ(list().listIndex(), -1);
    setCell(2, kList, QStringLiteral("sentinel"));
    for (int16_t keyCode : {38, 40})
        listKey(keyCode);
    g().List1_Click(index(kList));
    EXPECT_EQ(cell(2, kList), QStringLiteral("sentinel"));
}

TEST_F(ComboListEditorTest, EscInTheListRestoresTheTrimmedEntryTextAndWithoutRowsOnlyHides)
{
    enter(1, kList, QStringLiteral("Senior"));
    list().setTag(QStringLiteral(" Senior "));
    list().setListIndex(1);
    listKey(27);
    EXPECT_EQ(cell(1, kList), QStringLiteral("Senior"));
    EXPECT_FALSE(list().visible());

    enter(1, kList, QStringLiteral("Senior"));
    list().setTag(QStringLiteral("other"));
    g().m_Rows = 0;
    listKey(27);
    EXPECT_EQ(cell(1, kList), QStringLiteral("Senior"));
    EXPECT_FALSE(list().visible());
}

} // namespace
} // namespace editortest
