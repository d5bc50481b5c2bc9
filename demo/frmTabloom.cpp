/*
 * Builds the main demo window in code and drives the grid through late-bound call and put on
 * dispid members. createControls lays out every frame, button, box and label when the form is
 * constructed, but the grid is created only when the Load event fires, followed by Form_Load. Each
 * button click runs its handler inside reportFailures. The ID column's button opens the search
 * dialog, and the dialog's answer is written back into the current row.
 */
#include "demo/frmTabloom.h"
#include "demo/DBConnect.h"
#include "demo/LoadQuery.h"
#include "demo/ReportFailures.h"
#include "demo/frmSearch.h"
#include "platform/runtime/Numeric.h"
#include "platform/runtime/Rounding.h"
#include "platform/runtime/Text.h"

using automation::Args;
using automation::ComPtr;
using automation::Variant;
using namespace HalvernGridCtl;

namespace {

// Constructs the control inside container, forwarding any extra constructor arguments such as a
// caption, and then positions it with left, top, width and height in that order.
template <class Control, class... Extra>
std::unique_ptr<Control> placed(QWidget* container, double left, double top, double width, double height,
                                Extra&&... extra)
{
    auto control = std::make_unique<Control>(container, std::forward<Extra>(extra)...);
    control->move(left, top, width, height);
    return control;
}

// Counts a string of only spaces as blank, just like an empty one.
bool isBlank(const QString& text) { return runtime::trim(text).isEmpty(); }

// Returns the 8.25-point font that the labels showing cell text use.
ComPtr<automation::Font> arialUnicode() { return automation::Font::create(QStringLiteral("Arial Unicode MS"), 8.25); }

// The ten columns of the main grid, each with its width after the build.
struct MainColumn {
    // The arguments that defineColumns passes on for this column: caption, editor kind, editor
    // data such as a mask or a "|"-separated item list, alignment, a length, and two further
    // flags.
    ColumnSpec spec;
    // Applied by setColumnWidths only after BuildGridColumns has run.
    float width;
};
// Built once, on the first call, and shared by every later InitializeGrid.
const std::vector<MainColumn>& mainColumns()
{
    static const std::vector<MainColumn> columns = {
        {{QStringLiteral("ID"), fcCommandButton, QStringLiteral("ID Search"), fcCenter, 0, faContent, false}, 1400},
        {{QStringLiteral("Name"), fcTextBox, QString(), fcLeft, 0, faContent, false}, 2000},
        {{QStringLiteral("Date of birth"), fcDatePicker, QString(), fcLeft, 0, faHeader, false}, 1200},
        {{QStringLiteral("HKID No"), fcMaskedEditBox, QStringLiteral("&&&&&&&(&)"), fcRight, 11, faContent, true}, 1200},
        {{QStringLiteral("Department ID"), fcComboBox, QStringLiteral("MainBranch|HK Branch|KLN Branch|NT Branch"),
          fcLeft, 0, faContent, false},
         1200},
        {{QStringLiteral("Grade"), fcListBox, QStringLiteral("Senior|General|Jounior"), fcLeft, 0, faContent, false}, 1200},
        {{QStringLiteral("MPF Exempted"), fcCheckBox, QString(), fcCenter, 0, faHeader, false}, 1200},
        {{QStringLiteral("Employment Remark"), fcRichTextBox, QString(), fcLeft, 255, faHeader, false}, 3000},
        {{QStringLiteral("Create Date"), fcNil, QString(), fcLeft, 0, faNil, false}, 1200},
        {{QStringLiteral("Telephone No"), fcTextBox, QString(), fcRight, 30, faContent, false}, 1200},
    };
    return columns;
}

} // namespace

// Sets up the caption, the size and the default modal dialog display, then creates every control
// except the grid, whose creation waits for Load.
frmTabloom::frmTabloom(QString programFolder) : programFolder_(std::move(programFolder))
{
    setCaption(QStringLiteral("HalvernGrid Demo"));
    setSizeTwips(8070, 8670);
    showSearchDialog = [](frmSearch& dialog) { dialog.ShowModal(); };
    createControls();
    // siteGrid must run before Form_Load, because InitializeGrid and everything after it
    // dereference hvgData.
    events.Load = [this] {
        siteGrid();
        Form_Load();
    };
}

frmTabloom::~frmTabloom() = default;

void frmTabloom::createControls()
{
    using namespace forms;
    // The seven action frames are placed inside fraContent's inner area, and the grid joins them
    // there later.
    fraContent = placed<Frame>(this, 120, 0, 7815, 7905, QStringLiteral("Manual Input"));
    ComPtr<automation::Font> captionFont = automation::Font::create();
    captionFont->setBold(true);
    fraContent->setFont(captionFont);
    QWidget* content = fraContent->inner();

    fraRecordAction = placed<Frame>(content, 120, 3720, 2295, 615, QStringLiteral("Record Actions"));
    cmdAdd = placed<CommandButton>(fraRecordAction->inner(), 120, 200, 975, 300, QStringLiteral("&Add"));
    cmdDelete = placed<CommandButton>(fraRecordAction->inner(), 1200, 200, 975, 300, QStringLiteral("&Delete"));

    fraCellAction = placed<Frame>(content, 2520, 3720, 2655, 615, QStringLiteral("Cell Action"));
    txtValue = placed<TextBox>(fraCellAction->inner(), 120, 200, 1335, 300);
    cmdChange = placed<CommandButton>(fraCellAction->inner(), 1560, 200, 975, 300, QStringLiteral("&Change"));

    fraGridAction = placed<Frame>(content, 5280, 3720, 2415, 615, QStringLiteral("Grid Action"));
    cmdClear = placed<CommandButton>(fraGridAction->inner(), 120, 200, 975, 300, QStringLiteral("Cl&ear"));
    cmdLoadData = placed<CommandButton>(fraGridAction->inner(), 1200, 200, 1095, 300, QStringLiteral("&Load Data"));

    fraCellNatvigation = placed<Frame>(content, 120, 4380, 2895, 855, QStringLiteral("Cell Movement"));
    lblColMove = placed<Label>(fraCellNatvigation->inner(), 120, 200, 555, 255, QStringLiteral("Column"));
    lblRowMove = placed<Label>(fraCellNatvigation->inner(), 960, 200, 555, 255, QStringLiteral("Row"));
    txtCol = placed<TextBox>(fraCellNatvigation->inner(), 120, 440, 735, 300);
    txtRow = placed<TextBox>(fraCellNatvigation->inner(), 960, 440, 735, 300);
    cmdMove = placed<CommandButton>(fraCellNatvigation->inner(), 1800, 440, 975, 300, QStringLiteral("&Move to"));

    fraCurrentLoc = placed<Frame>(content, 3120, 4380, 4575, 855, QStringLiteral("Current Location"));
    lblCol = placed<Label>(fraCurrentLoc->inner(), 120, 195, 2140, 270, QStringLiteral("Col:"));
    lblRow = placed<Label>(fraCurrentLoc->inner(), 2310, 195, 2140, 270, QStringLiteral("Row:"));
    lblCurrentValue = placed<Label>(fraCurrentLoc->inner(), 120, 480, 4335, 270, QStringLiteral("Current Value:"));
    // The three labels get a border and the Arial Unicode font because they echo cell text back to
    // the user.
    for (Label* label : {lblCol.get(), lblRow.get(), lblCurrentValue.get()}) {
        label->setBorderStyle(1);
        label->setFont(arialUnicode());
    }

    fraCompare = placed<Frame>(content, 120, 5280, 7575, 1335, QStringLiteral("Data Manipulation"));
    lblColCompare = placed<Label>(fraCompare->inner(), 120, 200, 615, 255, QStringLiteral("Column"));
    txtColCompare = placed<TextBox>(fraCompare->inner(), 720, 200, 855, 300);
    lstDataType = placed<ListBox>(fraCompare->inner(), 1680, 200, 1215, 300);
    lstDataType->setFont(automation::Font::create(QStringLiteral("MS Sans Serif"), 9.75));
    cmdCompare = placed<CommandButton>(fraCompare->inner(), 3000, 200, 975, 300, QStringLiteral("C&ompare"));
    lblResult = placed<Label>(fraCompare->inner(), 120, 600, 7335, 615);
    lblResult->setBorderStyle(1);
    lblResult->setWordWrap(true);
    lblResult->setFont(arialUnicode());

    fraSearch = placed<Frame>(content, 120, 6660, 7575, 1095, QStringLiteral("Search Column"));
    lblColumnSearch = placed<Label>(fraSearch->inner(), 120, 240, 615, 255, QStringLiteral("Column"));
    txtSearchCol = placed<TextBox>(fraSearch->inner(), 720, 240, 855, 285);
    lblSearchfor = placed<Label>(fraSearch->inner(), 1680, 240, 975, 255, QStringLiteral("Search for"));
    txtSearchtxt = placed<TextBox>(fraSearch->inner(), 2760, 240, 3615, 285);
    cmdSearch = placed<CommandButton>(fraSearch->inner(), 6480, 240, 975, 300, QStringLiteral("&Search"));
    lblSearchResult = placed<Label>(fraSearch->inner(), 120, 600, 7335, 375);
    lblSearchResult->setBorderStyle(1);
    lblSearchResult->setWordWrap(true);

    fraAction = placed<Frame>(this, 6720, 7920, 1215, 615);
    cmdExit = placed<CommandButton>(fraAction->inner(), 120, 200, 975, 300, QStringLiteral("E&xit"));

    // The bold caption font is the content frame's alone; what it holds keeps the form's font.
    for (Frame* frame : {fraRecordAction.get(), fraCellAction.get(), fraGridAction.get(), fraCellNatvigation.get(),
                         fraCurrentLoc.get(), fraCompare.get(), fraSearch.get()})
        frame->setFont(Font());

    // Each click runs its handler inside reportFailures, the same wrapper main uses around
    // cmdLoadData_Click.
    const auto onClick = [this](CommandButton& button, void (frmTabloom::*handler)()) {
        button.events.Click = [this, handler] { reportFailures([this, handler] { (this->*handler)(); }); };
    };
    onClick(*cmdAdd, &frmTabloom::cmdAdd_Click);
    onClick(*cmdDelete, &frmTabloom::cmdDelete_Click);
    onClick(*cmdChange, &frmTabloom::cmdChange_Click);
    onClick(*cmdClear, &frmTabloom::cmdClear_Click);
    onClick(*cmdLoadData, &frmTabloom::cmdLoadData_Click);
    onClick(*cmdMove, &frmTabloom::cmdMove_Click);
    onClick(*cmdCompare, &frmTabloom::cmdCompare_Click);
    onClick(*cmdSearch, &frmTabloom::cmdSearch_Click);
    onClick(*cmdExit, &frmTabloom::cmdExit_Click);

    // These boxes drop surrounding blanks when the user leaves them; the compare column at once.
    for (TextBox* box : {txtCol.get(), txtRow.get(), txtValue.get(), txtSearchCol.get(), txtSearchtxt.get()})
        box->events.LostFocus = [box] { box->setText(runtime::trim(box->Text())); };
    txtColCompare->events.Change = [this] { txtColCompare_Change(); };
}

// Places the grid at the top of the content frame and passes two fonts: MS Sans Serif 9.75 and the
// form's own font. It binds only four grid events, each reading its arguments by position.
void frmTabloom::siteGrid()
{
    hvgData = std::make_unique<GridControl>(fraContent->inner(), GridPlacement{120, 240, 7575, 3495},
                                            automation::Font::create(QStringLiteral("MS Sans Serif"), 9.75), Font());
    // These two handlers answer through the by-reference first argument: AdvanceToNextCell always
    // gets false and UseAdvanceToNextCell always gets true.
    hvgData->on(eventid::AdvanceToNextCell, [this](Args& a) { hvgData_AdvanceToNextCell(a.at(0)); });
    hvgData->on(eventid::UseAdvanceToNextCell, [this](Args& a) { hvgData_UseAdvanceToNextCell(a.at(0)); });
    hvgData->on(eventid::RowColChange, [this](Args&) { hvgData_RowColChange(); });
    // The button index is converted to an integer and then ignored, because every button opens the
    // same dialog.
    hvgData->on(eventid::ButtonClick, [this](Args& a) { hvgData_ButtonClick(a.at(0).toInteger()); });
    // DateBoxCloseUp, DateBoxDropDown, DatePickerCallbackKeyDown, EditorChange, EditorValidate
    // and ErrInfo leave their arguments as they come: the demo ignores them.
}

// Centres the form first, then builds the grid columns and then fills the data-type list.
void frmTabloom::Form_Load()
{
    centerOnScreen();
    InitializeGrid();
    InitializeDataTypeList();
}

// setColumnWidths receives eleven widths for ten specs: 245 comes first, then 1400 for ID, 2000
// for Name, and so on in the order of mainColumns. The grid is rebuilt from scratch, which lets
// cmdLoadData_Click call this again before each load.
void frmTabloom::InitializeGrid()
{
    std::vector<ColumnSpec> specs;
    std::vector<float> widths = {245};
    for (const MainColumn& c : mainColumns()) {
        specs.push_back(c.spec);
        widths.push_back(c.width);
    }
    defineColumns(*hvgData, specs);
    // The row height is set before BuildGridColumns, and the widths only after it.
    hvgData->call(dispid::RowHeight, {Variant(290.0f), Variant::fromBool(false), Variant::fromBool(false)});
    hvgData->call(dispid::BuildGridColumns);
    setColumnWidths(*hvgData, widths);
    hvgData->put(dispid::AllowAddNew, {Variant::fromBool(true)});
    // BackColor is set at index 0 to cyan and at index 1 to the info background colour.
    hvgData->put(dispid::BackColor, {Variant(int16_t(0)), Variant(colorValue(ColorType::Cyan))});
    hvgData->put(dispid::BackColor, {Variant(int16_t(1)), Variant(colorValue(ColorType::InfoBackground))});
    hvgData->put(dispid::DateFormat, {Variant(QStringLiteral("yyyy/MM/dd"))});
    // Both error switches are off, so the grid neither raises errors nor shows its own message for
    // them.
    hvgData->put(dispid::RaiseError, {Variant::fromBool(false)});
    hvgData->put(dispid::ShowErrMessage, {Variant::fromBool(false)});
}

// The three names must stay String, Numeric and Date: cmdCompare maps the selected text,
// upper-cased, to mtString, mtNumeric or mtDate. The first item is selected.
void frmTabloom::InitializeDataTypeList()
{
    lstDataType->Clear();
    lstDataType->AddItem(QStringLiteral("String"));
    lstDataType->AddItem(QStringLiteral("Numeric"));
    lstDataType->AddItem(QStringLiteral("Date"));
    lstDataType->setListIndex(0);
    lstDataType->Refresh();
}

void frmTabloom::LoadGridData()
{
    DBConnect::g_DatabasePath.clear();
    if (DBConnect::g_DatabasePath.isEmpty())
        DBConnect::g_DatabasePath = DBConnect::DemoDatabasePath(programFolder_);
    // Fills the grid with every staff row in ascending id order from the database at
    // g_DatabasePath.
    LoadQuery(DBConnect::g_DatabasePath, QStringLiteral("select * from staff order by id asc"), *hvgData);
}

void frmTabloom::cmdLoadData_Click()
{
    InitializeGrid();
    LoadGridData();
}

// Add and Delete both act at the grid's current row.
void frmTabloom::cmdAdd_Click() { hvgData->call(dispid::Add, {Variant(hvgData->Row())}); }
void frmTabloom::cmdDelete_Click() { hvgData->call(dispid::Delete, {Variant(hvgData->Row())}); }
void frmTabloom::cmdClear_Click() { hvgData->call(dispid::Clear); }

// Writes the typed text into the current cell, then shows the text the grid now holds rather than
// the typed text.
void frmTabloom::cmdChange_Click()
{
    hvgData->setTextMatrix(hvgData->Row(), hvgData->Col(), txtValue->Text());
    lblCurrentValue->setCaption(QStringLiteral("Current Value: ") + hvgData->TextMatrix(hvgData->Row(), hvgData->Col()));
}

void frmTabloom::cmdMove_Click()
{
    // Both boxes must be non-blank and numeric, or nothing moves.
    const QString col = txtCol->Text(), row = txtRow->Text();
    if (isBlank(col) || isBlank(row) || !runtime::isNumeric(col) || !runtime::isNumeric(row))
        return;
    // Column first, then row. Numbers beyond a 16-bit whole number stop here with Overflow.
    const int16_t newCol = runtime::toInteger(runtime::toNumber(col));
    const int16_t newRow = runtime::toInteger(runtime::toNumber(row));
    hvgData->put(dispid::Col, {Variant(int32_t(newCol))});
    hvgData->put(dispid::Row, {Variant(int32_t(newRow))});
}

// The old result is cleared first, so invalid input leaves the label empty. For example, column
// "3" and text "Smith" call SearchCol(3, "Smith"). A nonzero return is shown as the matching row
// number, and 0 means no match.
void frmTabloom::cmdSearch_Click()
{
    lblSearchResult->setCaption(QString());
    const QString col = runtime::trim(txtSearchCol->Text()), text = runtime::trim(txtSearchtxt->Text());
    if (col.isEmpty() || text.isEmpty() || !runtime::isNumeric(col))
        return;
    const int32_t r =
        hvgData->call(dispid::SearchCol, {Variant(runtime::toLong(runtime::toNumber(col))), Variant(text)}).toLong();
    lblSearchResult->setCaption(r != 0 ? QStringLiteral("The match record is at row %1.").arg(r)
                                       : QStringLiteral("No match record found."));
}

// Reports the maximum, minimum and total of one column. The result label is updated after each
// step, so if a later call raises, the earlier results stay visible.
void frmTabloom::cmdCompare_Click()
{
    lblResult->setCaption(QString());
    const QString colText = txtColCompare->Text();
    if (isBlank(colText) || !runtime::isNumeric(colText))
        return;

    // type stays 0 when nothing is selected or when the selected text is none of the three names.
    int32_t type = 0;
    if (const int32_t first = lstDataType->ListIndex(); first >= 0) {
        const QString name = runtime::upperCase(runtime::trim(lstDataType->List(first)));
        if (name == QLatin1String("STRING"))
            type = mtString;
        else if (name == QLatin1String("NUMERIC"))
            type = mtNumeric;
        else if (name == QLatin1String("DATE"))
            type = mtDate;
    }
    const int32_t col = runtime::toLong(runtime::toNumber(colText));

    // success is reset to false before each by-reference call, so a call that leaves it untouched
    // reads as failed. Summation takes no data type.
    Variant success = Variant::fromBool(false);
    QString result = hvgData->call(dispid::Maximum, {Variant(col), Variant(type), Variant::byRef(success)}).toString();
    QString text = (success.toBool() ? QStringLiteral("Find maximum is success and maximum is ")
                                     : QStringLiteral("Find maximum is failed and default maximum is ")) +
                   result + QStringLiteral(". ");
    lblResult->setCaption(text);

    success = Variant::fromBool(false);
    result = hvgData->call(dispid::Minimum, {Variant(col), Variant(type), Variant::byRef(success)}).toString();
    text += (success.toBool() ? QStringLiteral("Find minimum is success and minimum is ")
                              : QStringLiteral("Find minimum is failed and default minimum is ")) +
            result + QStringLiteral(". ");
    lblResult->setCaption(text);

    success = Variant::fromBool(false);
    const double total = hvgData->call(dispid::Summation, {Variant(col), Variant::byRef(success)}).toDouble();
    text += (success.toBool() ? QStringLiteral("Find total is success and total is ")
                              : QStringLiteral("Find total is failed and default total is ")) +
            runtime::numberText(total) + QStringLiteral(". ");
    lblResult->setCaption(text);
}

// Unload is also the only handler that closes the form from a button.
void frmTabloom::cmdExit_Click() { Unload(); }

void frmTabloom::txtColCompare_Change() { txtColCompare->setText(runtime::trim(txtColCompare->Text())); }

void frmTabloom::hvgData_AdvanceToNextCell(Variant& Cancel) { Cancel.assign(Variant::fromBool(false)); }

void frmTabloom::hvgData_UseAdvanceToNextCell(Variant& Use) { Use.assign(Variant::fromBool(true)); }

// Echoes the new position and that cell's text. For example, row 5, column 2 shows "Col: 2" and
// "Row: 5".
void frmTabloom::hvgData_RowColChange()
{
    const int32_t row = hvgData->Row(), col = hvgData->Col();
    lblCol->setCaption(QStringLiteral("Col: %1").arg(col));
    lblRow->setCaption(QStringLiteral("Row: %1").arg(row));
    lblCurrentValue->setCaption(QStringLiteral("Current Value: ") + hvgData->TextMatrix(row, col));
}

// Opens a fresh dialog on each click, with this form as owner. The grid is written only when the
// user did not cancel and the ID box is non-blank after trimming. The ID goes to the current cell
// and the trimmed name to the column to its right, which is Name when the button sits in the ID
// column. The dialog is unloaded in every case.
void frmTabloom::hvgData_ButtonClick(int16_t)
{
    auto dialog = std::make_unique<frmSearch>(this, programFolder_);
    showSearchDialog(*dialog);
    const QString id = runtime::trim(dialog->txtInput[0]->Text());
    if (!dialog->Cancel && !id.isEmpty()) {
        const int32_t row = hvgData->Row(), col = hvgData->Col();
        hvgData->setTextMatrix(row, col, id);
        hvgData->setTextMatrix(row, col + 1, runtime::trim(dialog->txtInput[1]->Text()));
    }
    dialog->Unload();
}
