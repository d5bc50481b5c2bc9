// The host moves the cursor, column first as the demo does, on a grid of the demo's size:
// whether the inner grid has to scroll sideways, down or up to show the new cell, or not at
// all, the cell ends with its editor shown over it and focused, and the next key edits it.
#include "InputGridFixture.h"
#include "platform/grid/CellGrid.h"
#include <QApplication>

namespace inputtest {
namespace {

struct Move {
    const char* what;
    int32_t fromRow, fromCol, toRow, toCol;
    bool sideways, vertical; // the inner grid scrolls that way to show the new cell
};

class HostMoveTest : public InputGridTest {
protected:
    HostMoveTest()
    {
        // The demo's grid: too narrow for its ten columns, too low for twenty rows.
        gridWidthTwips = 7575;
        gridHeightTwips = 3495;
        dataRows = 20;
    }

    int32_t topRow() { return cells().topRow(); }
    int32_t leftCol() { return cells().leftCol(); }

    // From the first cell to the second, then one key typed into the focused widget.
    void moveAndType(const Move& m, bool fromOutside)
    {
        SCOPED_TRACE(m.what);
        hostMoveTo(m.fromRow, m.fromCol);
        ASSERT_TRUE(focusedEditor()) << "no editor on the first cell";
        const int32_t top = topRow();
        const int32_t left = leftCol();
        if (fromOutside)
            clickTextBox();

        hostMoveTo(m.toRow, m.toCol);
        QApplication::processEvents();
        ASSERT_EQ(row(), m.toRow);
        ASSERT_EQ(col(), m.toCol);
        EXPECT_EQ(leftCol() != left, m.sideways) << "left column " << left << " -> " << leftCol();
        EXPECT_EQ(topRow() != top, m.vertical) << "top row " << top << " -> " << topRow();

        QWidget* editor = focusedEditor();
        ASSERT_TRUE(editor) << "focus on " << (focused() ? focused()->metaObject()->className() : "nothing");
        EXPECT_TRUE(editor->isVisible());
        EXPECT_TRUE(gridView()->geometry().contains(editor->geometry())) << "the editor stands outside the view";

        if (m.toCol == kButton)
            return; // keys press it
        const QString before = cell(m.toRow, m.toCol);
        keyToFocus(Qt::Key_End);
        typeIntoFocus(QStringLiteral("Z"));
        EXPECT_EQ(cell(m.toRow, m.toCol), before + QStringLiteral("Z"));
    }
};

TEST_F(HostMoveTest, TheNewCellHasItsEditorFocusedWhateverTheGridScrolls)
{
    const Move moves[] = {
        {"left within a row", 3, kPhone, 3, kText, true, false},
        {"right within a row", 1, kText, 1, kPhone, true, false},
        {"right to the rich text", 2, kText, 2, kRich, true, false},
        {"left to the button", 3, kPhone, 3, kButton, true, false},
        {"right within the last row", 20, kText, 20, kPhone, true, false},
        {"left within the last row", 20, kPhone, 20, kText, true, false},
        {"down a column", 1, kText, 20, kText, false, true},
        {"up a column", 20, kText, 1, kText, false, true},
        {"down and right", 1, kText, 19, kPhone, true, true},
        {"up and left", 19, kPhone, 2, kText, true, true},
        {"no scroll", 1, kText, 2, kText, false, false},
        {"no scroll, another editor", 2, kText, 1, kCombo, false, false},
    };
    // The host's move comes while the user works elsewhere on the form (the demo's "Move to"
    // button holds the focus), or while the first cell's editor still has it.
    for (const bool fromOutside : {true, false}) {
        SCOPED_TRACE(fromOutside ? "focus on the form's text box" : "focus in the editor");
        for (const Move& m : moves)
            moveAndType(m, fromOutside);
    }
}

} // namespace
} // namespace inputtest
