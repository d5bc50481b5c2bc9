// A grid created by ProgID and sited on a form: its state after start-up, the per-thread
// error options, resizing, the persisted properties, focus exit and the dispatch interface.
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
#include "platform/runtime/Rounding.h"

using namespace HalvernGridCtl;
using namespace hosttest;
using automation::InvokeKind;
using automation::kFalse;
using automation::kTrue;

namespace {

// Adds nothing of its own: the grid, form, boxes and registry members and helpers such as
// createGrid and createStoredGrid come from GridHostTest.
class GridLifecycleTest : public GridHostTest {};

// Gathers one of each editor the grid holds, eight in all, taking element 0 of the indexed members
// (Combo1, List1, MaskEdBox1, Command1) and the single ones directly, so that one loop can check
// them all.
std::vector<forms::ContainedControl*> editorsOf(GridInternals& g)
{
    return {g.Text1.get(), g.Check1.get(), &g.Combo1->at(0), &g.List1->at(0), g.DTPicker1.get(),
            &g.MaskEdBox1->at(0), g.RichTextBox1.get(), &g.Command1->at(0)};
}

} // namespace

// A freshly sited grid with no columns defined and nothing built holds only the fixed cell at row
// 0, column 0, shows error messages and does not raise them.
TEST_F(GridLifecycleTest, NewInstanceHoldsOnlyTheFixedCellAndTheStartValues)
{
    EXPECT_EQ(grid->get(dispid::Rows).toLong(), 1);
    EXPECT_EQ(grid->get(dispid::Row).toLong(), 0);
    EXPECT_EQ(grid->get(dispid::Col).toLong(), 0);
    EXPECT_EQ(grid->get(dispid::Cols).toLong(), 1);
    EXPECT_TRUE(grid->get(dispid::ShowErrMessage).toBool());
    EXPECT_FALSE(grid->get(dispid::RaiseError).toBool());

    // The GridInternals value follows the live control rather than a frozen snapshot: the resize
    // test reads new sizes through one taken before the move.
    GridInternals g = grid->internals();
    EXPECT_EQ(g.MSFlexGrid1->rows(), 1);
    EXPECT_EQ(g.MSFlexGrid1->cols(), 1);
    EXPECT_EQ(g.MSFlexGrid1->focusRect(), 1);
    EXPECT_EQ(g.m_Cols, 1);
    EXPECT_EQ(g.m_DataCols, 0);
    // These four fields start at -1, meaning no row or column has been chosen yet; after a build
    // with data rows m_PictureRow becomes 1, as the row painting tests show.
    EXPECT_EQ(g.m_PictureRow, -1);
    EXPECT_EQ(g.m_LeaveCol, -1);
    EXPECT_EQ(g.m_FirstEditCol, -1);
    EXPECT_EQ(g.m_FirstVisibleCol, -1);
    EXPECT_EQ(g.m_MaskCellHadText, kTrue);
    EXPECT_EQ(g.m_TrackCellEvents, kFalse);
    EXPECT_EQ(g.m_ShowPicture, kFalse);
    EXPECT_EQ(g.m_DateFormat, QStringLiteral("dd/MM/yyyy"));
    // Index 0 is the colour of even data rows and index 1 that of odd ones; the cast lets the
    // comparison take the unsigned constant whatever the sign of the stored value.
    EXPECT_EQ(g.m_BackColors[0], 0xFFFF00);
    EXPECT_EQ(uint32_t(g.m_BackColors[1]), 0x80000018u);
    EXPECT_EQ(g.m_ComboCount, 1);
    EXPECT_EQ(g.m_CommandCount, 1);
    // The date picker starts with format kind 3 and with the same pattern as m_DateFormat in both
    // its custom format and its data format.
    EXPECT_EQ(g.DTPicker1->formatKind(), 3);
    EXPECT_EQ(g.DTPicker1->customFormat(), QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(g.DTPicker1->dataFormat().format(), QStringLiteral("dd/MM/yyyy"));

    // One column data type entry exists before any build, matching m_Cols of 1 while m_DataCols is
    // still 0.
    ASSERT_EQ(g.m_ColDataTypes.size(), 1u);
    EXPECT_EQ(g.m_ColDataTypes[0].cdAlign, fcLeft);
    EXPECT_EQ(g.m_ColDataTypes[0].cdObjectIndex, 1);

    // Created without stored properties: the default sizes come from the inner grid's font,
    // as a reading of an empty property bag takes them.
    EXPECT_GT(g.m_RowHeight, 0.0f);
    // Each size is the inner grid's own row 0 height or column 0 width passed through
    // runtime::wholeTwips and held as float; the default and header sizes then start equal to
    // them.
    EXPECT_EQ(g.m_RowHeight, float(runtime::wholeTwips(g.MSFlexGrid1->rowHeight(0))));
    EXPECT_EQ(g.m_ColWidth, float(runtime::wholeTwips(g.MSFlexGrid1->colWidth(0))));
    EXPECT_EQ(g.m_DefaultRowHeight, g.m_RowHeight);
    EXPECT_EQ(g.m_DefaultColWidth, g.m_ColWidth);
    EXPECT_EQ(g.m_HeaderRowHeight, g.m_RowHeight);

    // Every editor starts hidden and disabled; the streamed type name tells which one failed.
    for (forms::ContainedControl* editor : editorsOf(g)) {
        EXPECT_FALSE(editor->visible()) << editor->typeName().toStdString();
        EXPECT_FALSE(editor->enabled()) << editor->typeName().toStdString();
    }
    // Start-up made no calls on the boxes member.
    EXPECT_TRUE(boxes->calls().empty());
}

// RaiseError and ShowErrMessage live once per thread: creating a second grid puts them back to
// False and True for the first grid too.
TEST_F(GridLifecycleTest, ErrorOptionsAreSharedByTheThreadAndResetByEveryNewGrid)
{
    grid->put(dispid::RaiseError, {Variant::fromBool(true)});
    grid->put(dispid::ShowErrMessage, {Variant::fromBool(false)});
    auto second = createGrid();
    for (HostedGrid* g : {grid.get(), second.get()}) {
        EXPECT_FALSE(g->get(dispid::RaiseError).toBool());
        EXPECT_TRUE(g->get(dispid::ShowErrMessage).toBool());
    }
    // A put through the second grid is read back through the first, so there is no per-instance
    // copy of the setting.
    second->put(dispid::ShowErrMessage, {Variant::fromBool(false)});
    EXPECT_FALSE(grid->get(dispid::ShowErrMessage).toBool());
}

TEST_F(GridLifecycleTest, ResizeFillsTheControlWithTheInnerGrid)
{
    GridInternals g = grid->internals();
    // Before any move the scale width and the inner grid's width are equal, and the moves below
    // show that both follow the extender.
    EXPECT_FLOAT_EQ(g.m_ScaleWidth, 5340);
    EXPECT_FLOAT_EQ(g.m_ScaleHeight, 3945);
    EXPECT_DOUBLE_EQ(g.MSFlexGrid1->width(), 5340);

    // The third and fourth arguments are width and height, and the inner grid takes the whole new
    // size.
    grid->site().extender().move(0, 0, 3000, 1500);
    EXPECT_FLOAT_EQ(g.m_ScaleWidth, 3000);
    EXPECT_DOUBLE_EQ(g.MSFlexGrid1->height(), 1500);

    // A zero size is accepted, and the scale and the inner grid both drop to zero.
    grid->site().extender().move(0, 0, 0, 0);
    EXPECT_EQ(g.m_ScaleWidth, 0.0f);
    EXPECT_EQ(g.m_ScaleHeight, 0.0f);
    EXPECT_EQ(g.MSFlexGrid1->width(), 0.0);
    EXPECT_EQ(g.MSFlexGrid1->height(), 0.0);
}

TEST_F(GridLifecycleTest, StoredFontAndEnabledAreReadAndSavedAgain)
{
    forms::PropertyBag stored;
    stored.WriteProperty(QStringLiteral("Font"), Variant(automation::Font::create(QStringLiteral("Arial"), 12).get()));
    stored.WriteProperty(QStringLiteral("Enabled"), Variant::fromBool(false));
    // The grid reads the bag while it is being sited, so the stored font sets the measured sizes
    // from the start.
    auto loaded = createStoredGrid(stored);
    GridInternals g = loaded->internals();

    EXPECT_EQ(g.MSFlexGrid1->font()->name(), QStringLiteral("Arial"));
    EXPECT_FALSE(loaded->get(dispid::Enabled).toBool());
    // Default and header heights come from the stored Arial font, not from the ambient one.
    EXPECT_GT(g.m_DefaultRowHeight, 0.0f);
    EXPECT_EQ(g.m_RowHeight, float(runtime::wholeTwips(g.MSFlexGrid1->rowHeight(0))));
    EXPECT_EQ(g.m_HeaderRowHeight, g.m_DefaultRowHeight);
    EXPECT_EQ(g.m_DefaultColWidth, float(runtime::wholeTwips(g.MSFlexGrid1->colWidth(0))));

    forms::PropertyBag saved;
    loaded->site().save(saved);
    EXPECT_EQ(saved.readFont(QStringLiteral("Font"), nullptr)->name(), QStringLiteral("Arial"));
    // The read's fallback is True, so getting False proves that Enabled False was written to the
    // bag.
    EXPECT_FALSE(saved.ReadProperty(QStringLiteral("Enabled"), Variant::fromBool(true)).toBool());

    // Setting Font later changes the grid's font but measures nothing again.
    const float rowHeight = g.m_RowHeight, defaultRow = g.m_DefaultRowHeight, header = g.m_HeaderRowHeight;
    auto big = automation::Font::create(QStringLiteral("Arial"), 24);
    loaded->putRef(dispid::Font, {Variant(big.get())});
    // putRef keeps the very object passed in: both the inner grid's font and the Font property
    // return big itself, and the Dispatch cast lets the two pointer types be compared.
    EXPECT_EQ(g.MSFlexGrid1->font().get(), big.get());
    EXPECT_EQ(loaded->get(dispid::Font).toObject().get(), static_cast<automation::Dispatch*>(big.get()));
    EXPECT_EQ(g.m_RowHeight, rowHeight);
    EXPECT_EQ(g.m_DefaultRowHeight, defaultRow);
    EXPECT_EQ(g.m_HeaderRowHeight, header);
    // Font is still marked changed even though nothing was measured again.
    EXPECT_TRUE(g.changedProperties().contains(QStringLiteral("Font")));
}

// A grid a host creates at run time shows its header row after the build, as high as that
// of a grid read from an empty property bag with the same font.
TEST_F(GridLifecycleTest, ANewInstanceShowsItsHeaderRowAfterTheBuild)
{
    // Two columns are defined and built on the fixture's grid, which was created with no stored
    // properties.
    defineColumns(*grid, {{"Name"}, {"Grade"}});
    grid->call(dispid::BuildGridColumns);
    const float header = grid->get(dispid::GetRowHeight, {Variant(int32_t(0))}).toSingle();
    EXPECT_GT(header, 0.0f);
    EXPECT_GT(grid->internals().MSFlexGrid1->rowHeight(0), 0);

    // A second grid, read from an empty bag with the first grid's font as its ambient font, must
    // reach exactly the same header height after the same build.
    forms::PropertyBag empty;
    forms::SiteOptions options;
    options.storedProperties = &empty;
    options.ambientFont = grid->internals().MSFlexGrid1->font();
    auto stored = createGrid(options);
    defineColumns(*stored, {{"Name"}, {"Grade"}});
    stored->call(dispid::BuildGridColumns);
    EXPECT_EQ(stored->get(dispid::GetRowHeight, {Variant(int32_t(0))}).toSingle(), header);
}

// Enabled is the grid's own setting: a disabled container around it changes what the user
// can do, not what the property reads or what is saved.
TEST_F(GridLifecycleTest, EnabledReadsAndSavesTheGridsOwnSetting)
{
    // Disabling the form around the grid leaves the grid's own Enabled reading True.
    form->setEnabled(false);
    EXPECT_TRUE(grid->get(dispid::Enabled).toBool());
    forms::PropertyBag saved;
    grid->site().save(saved);
    EXPECT_TRUE(saved.ReadProperty(QStringLiteral("Enabled"), Variant::fromBool(true)).toBool()); // True or left out

    // Once Enabled is set False, enabling the form again does not bring it back.
    grid->put(dispid::Enabled, {Variant::fromBool(false)});
    form->setEnabled(true);
    EXPECT_FALSE(grid->get(dispid::Enabled).toBool());
    forms::PropertyBag savedOff;
    grid->site().save(savedOff);
    // With a fallback of True, reading False means the setting was stored.
    EXPECT_FALSE(savedOff.ReadProperty(QStringLiteral("Enabled"), Variant::fromBool(true)).toBool());
}

TEST_F(GridLifecycleTest, SavingDefaultsStoresNothingBeyondTheDefaults)
{
    forms::PropertyBag stored; // empty: the ambient font and Enabled True
    forms::SiteOptions options;
    options.storedProperties = &stored;
    // The ambient font equals what an empty bag would give, so the loaded grid differs from its
    // defaults in nothing.
    options.ambientFont = automation::Font::create(QStringLiteral("DejaVu Sans"), 10);
    auto loaded = createGrid(options);
    EXPECT_TRUE(loaded->get(dispid::Enabled).toBool());

    forms::PropertyBag saved;
    loaded->site().save(saved);
    // Saving unchanged defaults leaves the bag empty; on failure its text shows what was written.
    EXPECT_TRUE(saved.isEmpty()) << saved.toText().toStdString();

    // Setting Enabled reaches the inner grid and marks Enabled changed, so the next save will
    // write it.
    loaded->put(dispid::Enabled, {Variant::fromBool(false)});
    EXPECT_FALSE(loaded->internals().MSFlexGrid1->enabled());
    EXPECT_TRUE(loaded->internals().changedProperties().contains(QStringLiteral("Enabled")));
}

TEST_F(GridLifecycleTest, SettingFontToNothingIsTheCallsError)
{
    // A null Dispatch is passed by reference: the call fails with kException, carries
    // errObjectNotSet in lastException and raises no ErrInfo event, so the caller gets the error.
    Args args{Variant(static_cast<automation::Dispatch*>(nullptr))};
    EXPECT_EQ(grid->invoke(dispid::Font, InvokeKind::PropertyPutRef, args), automation::status::kException);
    EXPECT_EQ(grid->lastException().number, runtime::errObjectNotSet);
    EXPECT_EQ(grid->events().count(eventid::ErrInfo), 0);
}

TEST_F(GridLifecycleTest, CancelledFocusExitKeepsEditorsAndRequests)
{
    GridInternals g = grid->internals();
    g.Text1->setEnabled(true);
    g.Text1->setVisible(true);
    g.m_PendingEditorFocus = kTrue;
    g.m_PendingEditorHide = kFalse;
    // The handler writes True into argument 0 through assign, and the grid reads that argument
    // back after raising the event; True cancels the exit.
    grid->events().on(eventid::ExitFocus, [](Args& a) { a[0].assign(Variant::fromBool(true)); });

    // The handler is called directly, as the host would on losing focus.
    g.UserControl_ExitFocus();

    // A cancelled exit still raises the event once but leaves the editor visible and both pending
    // flags as they were.
    EXPECT_EQ(grid->events().count(eventid::ExitFocus), 1);
    EXPECT_TRUE(g.Text1->visible());
    EXPECT_EQ(g.m_PendingEditorFocus, kTrue);
    EXPECT_EQ(g.m_PendingEditorHide, kFalse);
}

TEST_F(GridLifecycleTest, FocusExitHidesEveryEditorAndRequestsHiding)
{
    GridInternals g = grid->internals();
    g.Text1->setEnabled(true);
    g.Text1->setVisible(true);
    g.m_PendingEditorFocus = kTrue;

    // No handler is attached here, so the argument stays False and the exit goes ahead.
    g.UserControl_ExitFocus();

    const automation::RecordedEvent* exit = grid->events().last(eventid::ExitFocus);
    ASSERT_NE(exit, nullptr);
    EXPECT_FALSE(exit->args[0].toBool());
    // Going ahead hides the editor, clears the pending focus request and sets the pending hide
    // request.
    EXPECT_FALSE(g.Text1->visible());
    EXPECT_EQ(g.m_PendingEditorFocus, kFalse);
    EXPECT_EQ(g.m_PendingEditorHide, kTrue);
}

TEST_F(GridLifecycleTest, MembersAnswerByNameAndConversionFailuresAreTheCallsError)
{
    // Lookup ignores case; ErrInfo names an event rather than a member, so it has no dispatch id.
    EXPECT_EQ(grid->idOf(QStringLiteral("buildgridcolumns")), dispid::BuildGridColumns);
    EXPECT_EQ(grid->idOf(QStringLiteral("CreateColumnDataType")), dispid::CreateColumnDataType);
    EXPECT_EQ(grid->idOf(QStringLiteral("ErrInfo")), automation::kDispIdUnknown);

    Args none;
    // An unknown id and a property put on ColumnHeader both come back as kMemberNotFound rather
    // than as an exception.
    EXPECT_EQ(grid->invoke(0x12345, InvokeKind::Method, none), automation::status::kMemberNotFound);
    EXPECT_EQ(grid->invoke(dispid::ColumnHeader, InvokeKind::PropertyPut, none), automation::status::kMemberNotFound);

    // A text that cannot convert to Cols fails with errTypeMismatch before anything changes:
    // m_DataCols stays 0 and no ErrInfo event is raised.
    Args bad{Variant("eleven")};
    EXPECT_EQ(grid->invoke(dispid::Cols, InvokeKind::PropertyPut, bad), automation::status::kException);
    EXPECT_EQ(grid->lastException().number, runtime::errTypeMismatch);
    EXPECT_EQ(grid->internals().m_DataCols, 0);
    EXPECT_EQ(grid->events().count(eventid::ErrInfo), 0);
}
