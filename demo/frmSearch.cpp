/*
 * Lets the user pick a staff record. The grid lists id and name from the demo database, moving in
 * the grid copies the current row into the two text boxes, and typing in either box searches its
 * column and fills the other. OK and Exit both only hide the form, leaving Cancel false or true
 * for the caller to read. Closing from the control menu acts as Exit. The grid is created in the
 * Load event, so any code touching hvgSearch must run after Load.
 */
#include "demo/frmSearch.h"
#include "demo/DBConnect.h"
#include "demo/LoadQuery.h"
#include "demo/ReportFailures.h"
#include "platform/runtime/Text.h"

using automation::Variant;
using namespace HalvernGridCtl;

frmSearch::frmSearch(QWidget* owner, QString programFolder) : forms::Form(owner), programFolder_(std::move(programFolder))
{
    setCaption(QStringLiteral("Search"));
    setSizeTwips(7815, 5970);

    fraContent = std::make_unique<forms::Frame>(this, QStringLiteral("Select information"));
    fraContent->move(120, 120, 7575, 4695);
    fraAction = std::make_unique<forms::Frame>(this);
    fraAction->move(5160, 4820, 2535, 735);

    // Index 0 is the ID box and the OK button, and index 1 is the Name box and the Exit button. A
    // box's grid column is its index plus one.
    const double inputLeft[2] = {120, 2640}, inputWidth[2] = {2415, 4815};
    const QString actionCaption[2] = {QStringLiteral("&OK"), QStringLiteral("E&xit")};
    const double actionLeft[2] = {120, 1320};
    for (int16_t i = 0; i < 2; ++i) {
        txtInput[i] = std::make_unique<forms::TextBox>(fraContent->inner());
        txtInput[i]->move(inputLeft[i], 240, inputWidth[i], 285);
        // Each handler captures its index, so one method serves both controls of a pair.
        txtInput[i]->events.KeyUp = [this, i](int16_t& keyCode, int16_t shift) {
            reportFailures([&] { txtInput_KeyUp(i, keyCode, shift); });
        };
        txtInput[i]->events.LostFocus = [this, i] { reportFailures([&] { txtInput_LostFocus(i); }); };

        cmdAction[i] = std::make_unique<forms::CommandButton>(fraAction->inner(), actionCaption[i]);
        cmdAction[i]->move(actionLeft[i], 240, 1095, 375);
        cmdAction[i]->events.Click = [this, i] { reportFailures([&] { cmdAction_Click(i); }); };
    }
    stbMSG = std::make_unique<forms::StatusBar>(this, 375);

    // Closing the window is leaving without a choice, as "E&xit" is: the caller takes nothing.
    events.QueryUnload = [this](int16_t& cancel, int16_t unloadMode) {
        // Only a close from the control menu is redirected; other unload modes unload as usual.
        if (unloadMode != forms::ufFormControlMenu)
            return;
        // The unload is cancelled and the form hidden through Exit, so the form survives for the
        // caller to read Cancel as true.
        cancel = 1;
        cmdAction_Click(1);
    };
    events.Load = [this] {
        // The stored font is 9.75 point, and the ambient font comes from the form's own Font().
        hvgSearch = std::make_unique<GridControl>(fraContent->inner(), GridPlacement{120, 600, 7335, 3975},
                                                  automation::Font::create(QStringLiteral("MS Sans Serif"), 9.75), Font());
        hvgSearch->on(eventid::RowColChange, [this](automation::Args&) { hvgSearch_RowColChange(); });
        Form_Load();
    };
}

frmSearch::~frmSearch() = default;

void frmSearch::Form_Load()
{
    // Cancel is reset on every load so a previous Exit does not carry over.
    Cancel = false;
    InitializeSearchGrid();
    LoadSearchData();
    stbMSG->setPanelWidth(1, Width());
    centerOnOwner();
}

void frmSearch::InitializeSearchGrid()
{
    hvgSearch->put(dispid::AllowAddNew, {Variant::fromBool(false)});
    // Two columns, ID at grid column 1 and Name at column 2, so Cols becomes 3.
    defineColumns(*hvgSearch, {
                                  {QStringLiteral("ID"), fcNil, QString(), fcLeft, 0, faContent, false},
                                  {QStringLiteral("Name"), fcNil, QString(), fcLeft, 0, faContent, false},
                              });
    // Set before the build, which keeps them.
    setColumnWidths(*hvgSearch, {245, 1400, 3000});
    hvgSearch->call(dispid::RowHeight, {Variant(300.0f), Variant::fromBool(true), Variant::fromBool(true)});
    // The build runs after the columns, widths and row height are set.
    hvgSearch->call(dispid::BuildGridColumns);
}

void frmSearch::LoadSearchData()
{
    // A path the main form built already is used as it stands.
    if (DBConnect::g_DatabasePath.isEmpty())
        DBConnect::g_DatabasePath = DBConnect::DemoDatabasePath(programFolder_);
    // The query's column order, id then name, matches grid columns 1 and 2.
    LoadQuery(DBConnect::g_DatabasePath, QStringLiteral("select id, name from staff order by id asc"), *hvgSearch);
}

void frmSearch::cmdAction_Click(int16_t Index)
{
    // An index other than 0 or 1 leaves Cancel as it was but still hides the form.
    if (Index == 0)
        Cancel = false;
    else if (Index == 1)
        Cancel = true;
    Hide();
}

void frmSearch::hvgSearch_RowColChange()
{
    // Columns 1 and 2 of the current row go into the ID box and the Name box.
    const int32_t row = hvgSearch->Row();
    txtInput[0]->setText(hvgSearch->TextMatrix(row, 1));
    txtInput[1]->setText(hvgSearch->TextMatrix(row, 2));
}

void frmSearch::txtInput_KeyUp(int16_t Index, int16_t&, int16_t)
{
    // Every key release clears the previous message before the search runs again.
    stbMSG->setPanelText(1, QString());
    if (Index != 0 && Index != 1)
        return;
    const int16_t other = Index == 0 ? 1 : 0;
    // Box 0 searches column 1 (ID) and fills from column 2. Box 1 does the reverse.
    const int32_t searchCol = Index + 1, otherCol = other + 1;
    const int32_t r = hvgSearch->call(dispid::SearchCol, {Variant(searchCol), Variant(txtInput[Index]->Text())}).toLong();
    txtInput[other]->setText(hvgSearch->TextMatrix(r, otherCol));
    // SearchCol answering 0 is read as no match.
    if (r == 0)
        stbMSG->setPanelText(1, QStringLiteral("No match record found!"));
}

void frmSearch::txtInput_LostFocus(int16_t Index)
{
    // The text is trimmed when the box loses focus, not while the user types, so KeyUp searches
    // the untrimmed text.
    txtInput[Index]->setText(runtime::trim(txtInput[Index]->Text()));
}
