#pragma once
// The modal lookup dialog: every staff ID and name in a read-only grid, and two boxes that
// look an ID or a name up as the user types. The caller reads Cancel and both boxes after the
// modal show returns.
#include "demo/GridControl.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TextBox.h"
#include "platform/runtime/Files.h"
#include <array>
#include <memory>

class frmSearch : public forms::Form {
public:
    // programFolder: where the demo database is looked for when no path was built yet.
    explicit frmSearch(QWidget* owner, QString programFolder = runtime::programFolder());
    ~frmSearch() override;

    // True when the user left with "E&xit" (or the window's close box): the boxes are not to be taken.
    bool Cancel = false;

    std::unique_ptr<forms::Frame> fraContent;
    std::unique_ptr<forms::Frame> fraAction;
    std::array<std::unique_ptr<forms::TextBox>, 2> txtInput; // 0 the ID, 1 the name
    std::array<std::unique_ptr<forms::CommandButton>, 2> cmdAction; // 0 "&OK", 1 "E&xit"
    std::unique_ptr<forms::StatusBar> stbMSG;
    std::unique_ptr<GridControl> hvgSearch; // sited as the form loads; declared last, so it goes first

    void Form_Load();
    void cmdAction_Click(int16_t Index);
    void hvgSearch_RowColChange();
    void txtInput_KeyUp(int16_t Index, int16_t& KeyCode, int16_t Shift);
    void txtInput_LostFocus(int16_t Index);

private:
    void InitializeSearchGrid();
    void LoadSearchData();
    QString programFolder_;
};
