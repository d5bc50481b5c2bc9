// A column's editor, whether it has one per column, whether a column can take one, and the
// focus and hide requests that SetObjVisible serves.
#include "NavigationFixture.h"
#include "tests/control/support/DemoColumns.h"

namespace navtest {
namespace {

// Demo columns with three data rows, the same model that cell entry uses.
class EditorLookupTest : public NavigationTest {
protected:
    void SetUp() override
    {
        NavigationTest::SetUp();
        buildColumns(hosttest::demoColumns());
        giveRows(3);
    }
    // Columns count from 1 and the records from 0, so column c's per-column element index is in
    // record c - 1.
    int16_t indexOf(int32_t col) { return g().m_ColDataTypes[size_t(col - 1)].cdControlIndex; }
};

// Command, mask, combo and list editors are per-column arrays picked by the column's element
// index; text, date, check and rich text editors are single and shared; column 10 shares Text1
// with column 2, and column 9 has none.
TEST_F(EditorLookupTest, EachKindFindsItsEditorAndOnlyPerColumnKindsCountAsArrays)
{
    struct Case {
        int32_t col;
        std::function<forms::ContainedControl*()> editor;
        bool perColumn;
    };
    const std::vector<Case> cases = {
        {1, [&] { return &g().Command1->at(indexOf(1)); }, true},
        {2, [&] { return g().Text1.get(); }, false},
        {3, [&] { return g().DTPicker1.get(); }, false},
        {4, [&] { return &g().MaskEdBox1->at(indexOf(4)); }, true},
        {5, [&] { return &g().Combo1->at(indexOf(5)); }, true},
        {6, [&] { return &g().List1->at(indexOf(6)); }, true},
        {7, [&] { return g().Check1.get(); }, false},
        {8, [&] { return g().RichTextBox1.get(); }, false},
        {9, [] { return static_cast<forms::ContainedControl*>(nullptr); }, false},
        {10, [&] { return g().Text1.get(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        EXPECT_EQ(g().GetColControl(c.col), c.editor());
        EXPECT_EQ(g().IsArrayControl(c.col), automation::toVBool(c.perColumn));
    }
    // Every lookup in the table is made without a trapped error.
    EXPECT_EQ(count(eventid::ErrInfo), 0);

    // With only the header row, even a combo column counts as shared.
    giveRows(0); // header row only: every kind counts as shared
    EXPECT_EQ(g().IsArrayControl(5), kFalse);
}

TEST_F(EditorLookupTest, ALookupOutsideTheColumnModelIsTrappedAndGivesNone)
{
    // Column 0 lies outside the model: the lookup traps the failure, reports ErrInfo with code 9
    // and returns no editor.
    EXPECT_EQ(g().GetColControl(0), nullptr);
    EXPECT_EQ(count(eventid::ErrInfo), 1);
    EXPECT_EQ(grid->events().last(eventid::ErrInfo)->args[0].toLong(), 9);
}

// A column can take an editor only when it has width, is not hidden and has an editor kind.
TEST_F(EditorLookupTest, ColumnsWithoutWidthEditorOrVisibilityCannotTakeAnEditor)
{
    EXPECT_EQ(g().IsColEditable(2), kTrue);
    EXPECT_EQ(g().IsColEditable(9), kFalse); // fcNil
    cells().setColWidth(2, 0);
    EXPECT_EQ(g().IsColEditable(2), kFalse);
    // Record 2 is column 3.
    g().m_ColDataTypes[2].cdHidden = kTrue;
    EXPECT_EQ(g().IsColEditable(3), kFalse);
    // Outside the data columns, or without data columns, the answer is True.
    EXPECT_EQ(g().IsColEditable(0), kTrue);
    // Column 11 lies past the last data column, and with no data columns even column 9, which has
    // no editor, gives True.
    EXPECT_EQ(g().IsColEditable(11), kTrue);
    g().m_DataCols = 0;
    EXPECT_EQ(g().IsColEditable(9), kTrue);
}

// One default column and three combo columns, so Combo1 has three elements; every editor starts
// shown and enabled so that each test sees which ones the call hides.
class SetObjVisibleTest : public NavigationTest {
protected:
    void SetUp() override
    {
        NavigationTest::SetUp();
        buildColumns({{},
                      {.type = fcComboBox, .setting = QStringLiteral("a|b")},
                      {.type = fcComboBox, .setting = QStringLiteral("c")},
                      {.type = fcComboBox, .setting = QStringLiteral("d")}});
        giveRows(3);
        for (forms::ContainedControl* e : allEditors()) { // everything shown, to see what gets hidden
            e->setVisible(true);
            e->setEnabled(true);
        }
    }
    // Sets the focus and hide requests that SetObjVisible serves.
    void requests(bool focus, bool hide)
    {
        g().m_PendingEditorFocus = automation::toVBool(focus);
        g().m_PendingEditorHide = automation::toVBool(hide);
    }
    void expectRequests(bool focus, bool hide)
    {
        EXPECT_EQ(g().m_PendingEditorFocus, automation::toVBool(focus));
        EXPECT_EQ(g().m_PendingEditorHide, automation::toVBool(hide));
    }
    // Besides the listed editors being the only ones shown, every other editor must be disabled
    // too.
    void expectOnlyShown(const std::vector<forms::ContainedControl*>& shown)
    {
        EXPECT_EQ(shownEditors(), shown);
        for (forms::ContainedControl* e : allEditors()) {
            if (std::find(shown.begin(), shown.end(), e) == shown.end()) {
                EXPECT_FALSE(e->enabled());
            }
        }
    }
};

TEST_F(SetObjVisibleTest, TheFocusRequestShowsAndFocusesFirstAndLeavesTheHideRequest)
{
    // With both requests pending, the first call serves only the focus request: Text1 is shown,
    // enabled and focused, with its caret moved from 3 to 0.
    requests(true, true);
    g().Text1->setText(QStringLiteral("abc"));
    g().Text1->setSelStart(3);
    g().SetObjVisible(fcTextBox, 0);
    expectOnlyShown({g().Text1.get()});
    EXPECT_TRUE(g().Text1->enabled());
    EXPECT_TRUE(g().Text1->hasFocus());
    EXPECT_EQ(g().Text1->selStart(), 0);
    expectRequests(false, true);

    g().SetObjVisible(fcTextBox, 0); // the hide request waited for this call
    expectOnlyShown({});
    expectRequests(false, false);
}

TEST_F(SetObjVisibleTest, WithoutRequestsTheRequestedEditorStaysAsItIs)
{
    requests(false, false);
    // Even without requests the call hides every other editor and leaves the requested one shown.
    g().SetObjVisible(fcTextBox, 0);
    expectOnlyShown({g().Text1.get()});
    EXPECT_TRUE(g().Text1->enabled());
}

TEST_F(SetObjVisibleTest, TrackingOffOrNoRequestedInstanceHidesEveryEditorAndKeepsTheRequests)
{
    // Tracking off, a kind without an editor, or element 99 of a three-element array each hide
    // every editor and leave both requests pending.
    for (auto [tracking, type, index] : {std::tuple{false, int32_t(fcTextBox), int16_t(0)},
                                         std::tuple{true, int32_t(fcNil), int16_t(0)},
                                         std::tuple{true, int32_t(fcComboBox), int16_t(99)}}) {
        SCOPED_TRACE(type);
        g().m_TrackCellEvents = automation::toVBool(tracking);
        requests(true, true);
        g().Text1->setVisible(true);
        g().SetObjVisible(type, index);
        expectOnlyShown({});
        expectRequests(true, true);
    }
}

TEST_F(SetObjVisibleTest, APerColumnElementIsPickedByItsNumber)
{
    ASSERT_EQ(g().Combo1->count(), 3);
    // A focus request with no hide request ends with both cleared after one call.
    requests(true, false);
    g().SetObjVisible(fcComboBox, 1);
    expectOnlyShown({&g().Combo1->at(1)});
    EXPECT_TRUE(g().Combo1->at(1).hasFocus());
    expectRequests(false, false);
}

} // namespace
} // namespace navtest
