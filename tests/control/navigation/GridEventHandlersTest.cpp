// The inner grid's events as the host receives them, and what the grid's clicks, presses,
// scrolls and cell changes do to the editors.
#include "NavigationFixture.h"
#include "platform/runtime/Screen.h"
#include <QAbstractScrollArea>
#include <QTest>

namespace navtest {
namespace {

class GridEventHandlersTest : public NavigationTest {
protected:
    void SetUp() override
    {
        NavigationTest::SetUp();
        buildTextColumns(3);
        giveRows(4);
        g().m_ShowPicture = kTrue;
        placeCursor(2, 2);
        g().MSFlexGrid1_EnterCell(); // an editor has been loaded
        grid->events().clear();
    }
    grid::CellGridEvents& raise() const { return cells().events; }
};

TEST_F(GridEventHandlersTest, EventsReachTheHostAndItsAnswersGoBackToTheGrid)
{
    grid->events().on(eventid::Compare, [](Args& args) { args[2].assign(Variant(int16_t(-1))); });
    int16_t cmp = 0;
    raise().Compare(3, 1, cmp);
    EXPECT_EQ(cmp, -1);
    EXPECT_EQ(grid->events().last(eventid::Compare)->args[0].toLong(), 3);

    int16_t enter = 13, letter = 65, code = 13, shift = 1;
    raise().KeyPress(enter);
    raise().KeyPress(letter);
    raise().KeyUp(code, shift);
    raise().DblClick();
    raise().MouseMove(1, 2, 500, 900);
    raise().MouseUp(1, 2, 500, 900);
    EXPECT_EQ(enter, 0); // the grid gets no Enter character
    EXPECT_EQ(letter, 65);
    const auto& events = grid->events().events();
    ASSERT_EQ(events.size(), 7u);
    EXPECT_EQ(events[1].args[0].toLong(), 0); // KeyPress
    EXPECT_EQ(events[2].args[0].toLong(), 65);
    EXPECT_EQ(events[3].id, eventid::KeyUp);
    EXPECT_EQ(events[3].args[0].toLong(), 13);
    EXPECT_EQ(events[4].id, eventid::DblClick);
    EXPECT_EQ(events[5].id, eventid::MouseMove);
    EXPECT_EQ(events[5].args[3].toDouble(), 900);
    EXPECT_EQ(grid->events().last(eventid::MouseUp)->args[2].toDouble(), 500);
}

TEST_F(GridEventHandlersTest, F2EntersTheCellAgain)
{
    placeCursor(2, 3);
    grid->events().clear();
    int16_t code = 113, shift = 0;
    raise().KeyDown(code, shift);
    EXPECT_EQ(shownEditors(), std::vector<forms::ContainedControl*>{g().Text1.get()});
    EXPECT_TRUE(g().Text1->hasFocus());
    EXPECT_EQ(g().m_PendingEditorHide, kFalse);
    EXPECT_EQ(count(eventid::EnterCell), 1);
    EXPECT_EQ(grid->events().last(eventid::KeyDown)->args[0].toLong(), 113);
}

TEST_F(GridEventHandlersTest, AClickMovesTheMarkerEntersTheCellAndRaisesNoClick)
{
    placeCursor(4, 1);
    grid->events().clear();
    raise().Click();
    EXPECT_EQ(g().m_PictureRow, 4);
    EXPECT_EQ(count(eventid::Click), 0);
    EXPECT_GE(count(eventid::EnterCell), 1);
    EXPECT_EQ(shownEditors(), std::vector<forms::ContainedControl*>{g().Text1.get()});
    EXPECT_EQ(g().m_GridClicked, kTrue);
    EXPECT_EQ(g().m_RowSelChanged, kTrue);
}

TEST_F(GridEventHandlersTest, APressInTheHeaderBandHidesTheEditorsUntilTheNextCellChange)
{
    raise().MouseDown(1, 0, 100, float(g().m_DefaultRowHeight)); // the bound belongs to the band
    EXPECT_EQ(shownEditors(), std::vector<forms::ContainedControl*>{});
    EXPECT_EQ(g().m_ClickOutsideCells, kTrue);
    g().MSFlexGrid1_EnterCell();
    EXPECT_EQ(shownEditors(), std::vector<forms::ContainedControl*>{});
    cells().setCol(3); // the user's next cell change ends it and asks for the editor again
    EXPECT_EQ(g().m_ClickOutsideCells, kFalse);
    EXPECT_EQ(g().m_PendingEditorFocus, kTrue);
    EXPECT_EQ(count(eventid::MouseDown), 1);
}

TEST_F(GridEventHandlersTest, APressInTheRowHeaderStripGoesToTheFirstVisibleColumn)
{
    g().m_ColDataTypes[0].cdHidden = kTrue;
    g().m_FirstVisibleCol = 2;
    placeCursor(3, 3);
    raise().MouseDown(1, 0, 10, float(g().m_DefaultRowHeight) + 400);
    EXPECT_EQ(cells().col(), 2);
    EXPECT_EQ(cells().colSel(), 2);
    EXPECT_EQ(g().m_ClickOutsideCells, kFalse);
}

TEST_F(GridEventHandlersTest, PointingAtTheHeaderBandHidesTheEditors)
{
    ASSERT_FALSE(shownEditors().empty());
    raise().MouseMove(0, 0, 50, 0);
    EXPECT_EQ(shownEditors(), std::vector<forms::ContainedControl*>{});
    EXPECT_EQ(g().m_PendingEditorHide, kFalse); // served by the editor's focus loss
    EXPECT_EQ(count(eventid::MouseMove), 1);
}

TEST_F(GridEventHandlersTest, OnlyAPredictedScrollLeavesTheShowRequest)
{
    ASSERT_FALSE(shownEditors().empty());
    raise().Scroll();
    EXPECT_EQ(shownEditors(), std::vector<forms::ContainedControl*>{});
    EXPECT_EQ(g().m_ScrolledWhileEditing, kTrue);
    // After an advance the editor is already hidden and the grid has the focus.
    for (auto [advance, predicted, focus] : {std::tuple{true, true, kTrue}, std::tuple{true, false, kFalse},
                                             std::tuple{false, true, kFalse}}) {
        SCOPED_TRACE(testing::Message() << advance << predicted);
        placeCursor(2, 2);
        g().m_AdvanceActive = automation::toVBool(advance);
        g().m_ExpectVScroll = automation::toVBool(predicted);
        raise().Scroll();
        EXPECT_EQ(g().m_PendingEditorFocus, focus);
        EXPECT_EQ(g().m_PendingEditorHide, automation::toVBool(!focus));
        EXPECT_EQ(g().m_ExpectVScroll, automation::toVBool(predicted && !advance)); // used up by an advance only
    }
    EXPECT_EQ(count(eventid::Scroll), 4);
}

TEST_F(GridEventHandlersTest, ACellChangeServesTheRequestsLeftForTheEditorJustLeft)
{
    g().m_PendingEditorFocus = kFalse;
    g().m_PendingEditorHide = kTrue;
    cells().setCol(3);
    // The text box is hidden for the old cell, then cell entry shows it over the new one.
    EXPECT_EQ(g().m_CurrentCol, 3);
    EXPECT_NEAR(g().Text1->left(), cells().cellLeft(), 15);
    EXPECT_EQ(g().m_LeaveCol, 2);
    EXPECT_EQ(count(eventid::LeaveCell), 1);
    EXPECT_EQ(count(eventid::RowColChange), 1);

    cells().setColWidth(1, 0);
    cells().setCol(1);
    EXPECT_EQ(g().m_PendingEditorFocus, kFalse);
    EXPECT_EQ(g().m_PendingEditorHide, kTrue);
}

// After Clear no data column is visible: a click in the row-marker strip or in the header has
// no column to go to and does nothing but reach the host, without an error.
TEST_F(GridEventHandlersTest, AClickAfterClearInTheMarkerStripOrHeaderIsNoError)
{
    grid->call(dispid::Clear);
    grid->events().clear();
    QWidget* viewport = static_cast<QAbstractScrollArea*>(cells().view())->viewport();
    const int headerBottom = runtime::pixelsFromTwipsY(cells().rowHeight(0));
    const int markerRight = runtime::pixelsFromTwipsX(cells().colWidth(0));
    for (const QPoint at : {QPoint(markerRight / 2, headerBottom + 5), QPoint(markerRight / 2, headerBottom / 2),
                            QPoint(markerRight + 20, headerBottom / 2)}) {
        SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_EQ(boxes->count(), 0u);
        EXPECT_EQ(count(eventid::ErrInfo), 0);
    }
    EXPECT_EQ(count(eventid::MouseDown), 3);
    EXPECT_EQ(grid->get(dispid::Col).toLong(), cells().col());
}

} // namespace
} // namespace navtest
