#pragma once
// The main window of Tabloom: one grid with ten columns of every editor kind, and buttons
// that load the staff table and exercise the grid's members. It keeps no state of its own:
// each handler reads its text boxes and the grid.
#include "demo/GridControl.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/TextBox.h"
#include "platform/runtime/Files.h"
#include <functional>
#include <memory>

class frmSearch;

class frmTabloom : public forms::Form {
public:
    // programFolder: where the demo database is looked for.
    explicit frmTabloom(QString programFolder = runtime::programFolder());
    ~frmTabloom() override;

    // How the search dialog is shown; modally unless replaced (tests answer it in place).
    std::function<void(frmSearch& dialog)> showSearchDialog;

    std::unique_ptr<forms::Frame> fraContent, fraRecordAction, fraCellAction, fraGridAction, fraCellNatvigation,
        fraCurrentLoc, fraCompare, fraSearch, fraAction;
    std::unique_ptr<forms::CommandButton> cmdAdd, cmdDelete, cmdChange, cmdClear, cmdLoadData, cmdMove, cmdCompare,
        cmdSearch, cmdExit;
    std::unique_ptr<forms::TextBox> txtValue, txtCol, txtRow, txtColCompare, txtSearchCol, txtSearchtxt;
    std::unique_ptr<forms::Label> lblColMove, lblRowMove, lblCol, lblRow, lblCurrentValue, lblColCompare, lblResult,
        lblColumnSearch, lblSearchfor, lblSearchResult;
    std::unique_ptr<forms::ListBox> lstDataType;
    std::unique_ptr<GridControl> hvgData; // sited as the form loads; declared last, so it goes first

    void Form_Load();
    void cmdLoadData_Click();
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdClear_Click();
    void cmdChange_Click();
    void cmdMove_Click();
    void cmdSearch_Click();
    void cmdCompare_Click();
    void cmdExit_Click();
    void txtColCompare_Change();

    void hvgData_AdvanceToNextCell(automation::Variant& Cancel);
    void hvgData_UseAdvanceToNextCell(automation::Variant& Use);
    void hvgData_RowColChange();
    void hvgData_ButtonClick(int16_t ButtonIndex);

private:
    void createControls();
    void siteGrid();
    void InitializeGrid();
    void LoadGridData();
    void InitializeDataTypeList();
    QString programFolder_;
};
