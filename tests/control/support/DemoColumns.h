#pragma once
// The column set-ups the demo program uses, for defineColumns: the main form's ten columns and
// the search dialog's two.
#include "tests/control/support/GridHost.h"

namespace hosttest {

inline std::vector<ColumnSpec> demoColumns()
{
    using namespace HalvernGridCtl;
    return {
        {"ID", fcCommandButton, "ID Search", false, fcCenter, 0, faContent, false},
        {"Name", fcTextBox, "", false, fcLeft, 0, faContent, false},
        {"Date of birth", fcDatePicker, "", false, fcLeft, 0, faHeader, false},
        {"HKID No", fcMaskedEditBox, "&&&&&&&(&)", false, fcRight, 11, faContent, true},
        {"Department ID", fcComboBox, "MainBranch|HK Branch|KLN Branch|NT Branch", false, fcLeft, 0, faContent, false},
        {"Grade", fcListBox, "Senior|General|Jounior", false, fcLeft, 0, faContent, false},
        {"MPF Exempted", fcCheckBox, "", false, fcCenter, 0, faHeader, false},
        {"Employment Remark", fcRichTextBox, "", false, fcLeft, 255, faHeader, false},
        {"Create Date", fcNil, "", false, fcLeft, 0, faNil, false},
        {"Telephone No", fcTextBox, "", false, fcRight, 30, faContent, false},
    };
}

// The demo's widths, set after its build: 245, 1400, 2000, 3000 for column 8, 1200 otherwise.
inline float demoWidth(int32_t col)
{
    switch (col) {
    case 0: return 245;
    case 1: return 1400;
    case 2: return 2000;
    case 8: return 3000;
    default: return 1200;
    }
}

inline std::vector<ColumnSpec> searchColumns()
{
    using namespace HalvernGridCtl;
    return {
        {"ID", fcNil, "", false, fcLeft, 0, faContent, false},
        {"Name", fcNil, "", false, fcLeft, 0, faContent, false},
    };
}

} // namespace hosttest
