#pragma once
// A hosted grid on a shown, active form (so that focus moves for real), read from an empty
// property bag as a form's grid is, with helpers to place the cursor the way the user's cell
// events leave it and to list the editors.
#include "tests/control/support/GridHost.h"
#include "platform/editors/CheckBox.h"
#include "platform/editors/ComboBox.h"
#include "platform/editors/CommandButton.h"
#include "platform/editors/DatePicker.h"
#include "platform/editors/ListBox.h"
#include "platform/editors/MaskedEdit.h"
#include "platform/editors/RichTextBox.h"
#include "platform/editors/TextBox.h"
#include "platform/forms/PropertyBag.h"
#include "platform/grid/CellGrid.h"
#include <vector>

namespace navtest {

using automation::Args;
using automation::kFalse;
using automation::kTrue;
using automation::Variant;
using hosttest::ColumnSpec;
using namespace HalvernGridCtl;

class NavigationTest : public hosttest::GridHostTest {
protected:
    void SetUp() override
    {
        GridHostTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(activateForm());
        grid = createStoredGrid(bag, 9000, 3000);
    }

    // The cursor on (row, col) as the control's own moves leave it: tracking off, every editor
    // hidden and the focus on the grid, so that no editor is entered yet.
    void placeCursor(int32_t row, int32_t col)
    {
        g().m_TrackCellEvents = kFalse;
        g().SetAllDisable();
        cells().setFocus();
        cells().setRow(row);
        cells().setCol(col);
        g().m_TrackCellEvents = kTrue;
        g().m_CurrentRow = row;
        g().m_CurrentCol = col;
    }

    // Every editor instance of the control, per-column elements included.
    std::vector<forms::ContainedControl*> allEditors() const
    {
        std::vector<forms::ContainedControl*> all{g().Text1.get(), g().Check1.get(), g().DTPicker1.get(),
                                                  g().RichTextBox1.get()};
        g().Combo1->each([&](int, editors::ComboBox& e) { all.push_back(&e); });
        g().List1->each([&](int, editors::ListBox& e) { all.push_back(&e); });
        g().MaskEdBox1->each([&](int, editors::MaskedEdit& e) { all.push_back(&e); });
        g().Command1->each([&](int, editors::CommandButton& e) { all.push_back(&e); });
        return all;
    }
    // The editors shown, in the order of allEditors.
    std::vector<forms::ContainedControl*> shownEditors() const
    {
        std::vector<forms::ContainedControl*> shown;
        for (forms::ContainedControl* e : allEditors())
            if (e->visible())
                shown.push_back(e);
        return shown;
    }

    int count(automation::DispId id) const { return grid->events().count(id); }

    forms::PropertyBag bag;
};

} // namespace navtest
