#pragma once
// A hosted grid on a shown, active form (editors only get focus events in the active window)
// with one column of every editor kind and three data rows. Tests enter a cell as the user's
// click does, then drive the cell's editor with Qt key and mouse events.
#include "tests/control/support/GridHost.h"
#include "platform/forms/PropertyBag.h"
#include "platform/grid/CellGrid.h"
#include <QTest>
#include <gtest/gtest.h>

namespace editortest {

using automation::Args;
using automation::Variant;
using namespace HalvernGridCtl;

// The grid columns of the fixture.
enum Column : int32_t {
    kText = 1,    // fcTextBox
    kRich,        // fcRichTextBox
    kMasked,      // fcMaskedEditBox with the input mask "&&&&&&&(&)"
    kFormatted,   // fcMaskedEditBox with the display format ">"
    kCombo,       // fcComboBox "MainBranch|HK Branch|KLN Branch"
    kList,        // fcListBox "Senior|General|Junior"
    kCheck,       // fcCheckBox
    kDate,        // fcDatePicker
    kButton,      // fcCommandButton "Search"
    kLastText,    // fcTextBox
    kColumnCount = kLastText
};
constexpr int32_t kDataRows = 3;

class EditorGridTest : public hosttest::GridHostTest {
protected:
    void SetUp() override
    {
        GridHostTest::SetUp();
        form->resize(1000, 400);
        ASSERT_NO_FATAL_FAILURE(activateForm());
        grid = createStoredGrid(bag, 14000, 5000);
        buildColumns({
            {.name = "Name", .type = fcTextBox},
            {.name = "Remark", .type = fcRichTextBox},
            {.name = "HKID", .type = fcMaskedEditBox, .setting = "&&&&&&&(&)", .useMask = true},
            {.name = "Code", .type = fcMaskedEditBox, .setting = ">"},
            {.name = "Branch", .type = fcComboBox, .setting = "MainBranch|HK Branch|KLN Branch"},
            {.name = "Grade", .type = fcListBox, .setting = "Senior|General|Junior"},
            {.name = "Exempted", .type = fcCheckBox},
            {.name = "Born", .type = fcDatePicker},
            {.name = "ID", .type = fcCommandButton, .setting = "Search"},
            {.name = "Phone", .type = fcTextBox},
        });
        giveRows(kDataRows);
        for (int32_t c = 0; c <= kColumnCount; ++c)
            grid->put(dispid::ColWidth, {Variant(c), Variant(1000.0f)});
        grid->events().clear();
    }

    QString cell(int32_t row, int32_t col) const { return cells().textMatrix(row, col); }
    void setCell(int32_t row, int32_t col, const QString& text) { cells().setTextMatrix(row, col, text); }

    // The user clicks the cell: the grid moves its cursor and cell entry lays the editor over it.
    void enter(int32_t row, int32_t col)
    {
        cells().setRow(row);
        cells().setCol(col);
        if (g().m_CurrentRow != row || g().m_CurrentCol != col || !g().m_ActiveEditor ||
            !g().m_ActiveEditor->visible())
            g().MSFlexGrid1_EnterCell();
        ASSERT_EQ(g().m_CurrentRow, row);
        ASSERT_EQ(g().m_CurrentCol, col);
        grid->events().clear();
    }
    void enter(int32_t row, int32_t col, const QString& text)
    {
        setCell(row, col, text);
        enter(row, col);
    }
    // The widget of the current cell's editor, where the keys go.
    QWidget* editorWidget() const { return g().m_ActiveEditor ? g().m_ActiveEditor->widget() : nullptr; }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = editorWidget();
        ASSERT_TRUE(target);
        QTest::keyClick(target, k, modifiers);
    }

    // The host answers every UseAdvanceToNextCell with Use.
    void answerUse(bool use)
    {
        grid->events().on(eventid::UseAdvanceToNextCell, [use](Args& a) { a[0].assign(Variant::fromBool(use)); });
    }

    forms::PropertyBag bag;
};

} // namespace editortest
