// DTPicker1, the date picker of every fcDatePicker column: the chosen date goes into the cell
// as text in the control's date format, Esc and Enter write in that format too, the arrow keys
// are the picker's own, and nearly all of its events reach the host.
#include "control/HalvernGrid.h"
#include "control/editors/GuardedHandler.h"
#include "control/shell/IgnoreErrors.h"
#include "platform/editors/DatePicker.h"
#include "platform/editors/DatePickerFields.h"
#include "platform/forms/KeyCodes.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"

namespace HalvernGridCtl {

// Each handler is wrapped by guarded, so a failure that escapes it ends that handler without
// stopping the picker; the callback date is passed by reference through to the host's event.
void HalvernGrid::ConnectDatePickerEvents()
{
    editors::DatePickerEvents& e = DTPicker1->events;
    e.CallbackKeyDown = guarded([this](int16_t keyCode, int16_t shift, const QString& field, double& date) {
        DTPicker1_CallbackKeyDown(keyCode, shift, field, date);
    });
    e.Change = guarded([this] { DTPicker1_Change(); });
    e.Click = guarded([this] { DTPicker1_Click(); });
    e.CloseUp = guarded([this] { DTPicker1_CloseUp(); });
    e.DblClick = guarded([this] { DTPicker1_DblClick(); });
    e.DropDown = guarded([this] { DTPicker1_DropDown(); });
    e.Format = guarded([this](QString& field, QString& formatted) { DTPicker1_Format(field, formatted); });
    e.KeyDown = guarded([this](int16_t& keyCode, int16_t& shift) { DTPicker1_KeyDown(keyCode, shift); });
    e.KeyPress = guarded([this](int16_t& keyAscii) { DTPicker1_KeyPress(keyAscii); });
    e.KeyUp = guarded([this](int16_t& keyCode, int16_t& shift) { DTPicker1_KeyUp(keyCode, shift); });
    e.LostFocus = guarded([this] { DTPicker1_LostFocus(); });
    e.MouseDown = guarded([this](int16_t& button, int16_t& shift, float& x, float& y) { DTPicker1_MouseDown(button, shift, x, y); });
    e.MouseMove = guarded([this](int16_t& button, int16_t& shift, float& x, float& y) { DTPicker1_MouseMove(button, shift, x, y); });
    e.MouseUp = guarded([this](int16_t& button, int16_t& shift, float& x, float& y) { DTPicker1_MouseUp(button, shift, x, y); });
}

// Every write of the picker's value into the cell uses this text: the value formatted with
// m_DateFormat.
QString HalvernGrid::PickerValueText() { return runtime::formatDate(DTPicker1->value(), m_DateFormat); }

// The order string collects one letter per numeric field of the format; for "MM/dd/yyyy" it
// becomes "Mdy", so the ordered read takes "03" in "03/05/2021" as the month, and the general read
// runs only when the ordered one fails.
bool HalvernGrid::ReadCellDate(const QString& CellText, double& Date)
{
    // The order of day, month and year in the date format decides "03/05/2021"; the general
    // test (day first) would swap day and month of a month-first format.
    QString order;
    for (const editors::DatePatternField& field : editors::splitDatePattern(m_DateFormat)) {
        using K = editors::DatePatternField::Kind;
        // A field of three or more letters, such as "MMM", is a name and not a number, so it adds
        // nothing to the order; a year field counts at any length.
        const bool number = field.pattern.size() <= 2;
        if (field.kind == K::Day && number && field.pattern.startsWith(QLatin1Char('d')))
            order += QLatin1Char('d');
        else if (field.kind == K::Month && number)
            order += QLatin1Char('M');
        else if (field.kind == K::Year)
            order += QLatin1Char('y');
    }
    return runtime::tryToDateInOrder(CellText, order, Date) || runtime::tryToDate(CellText, Date);
}

// Blank or unreadable cell text loads today's date into the picker instead.
void HalvernGrid::LoadPickerFromCell(const QString& CellText)
{
    double date = 0;
    const bool hasDate = !runtime::trim(CellText).isEmpty() && ReadCellDate(CellText, date);
    if (!hasDate)
        date = runtime::today();
    // Setting the value raises the picker's change; standing in during it keeps the cell as it is.
    m_PickerStandIn = date;
    DTPicker1->setValue(date);
    if (hasDate)
        m_PickerStandIn.reset();
}

bool HalvernGrid::PickerValueBelongsToCell()
{
    if (m_PickerStandIn && DTPicker1->value() != *m_PickerStandIn)
        m_PickerStandIn.reset();
    return !m_PickerStandIn;
}

void HalvernGrid::DTPicker1_CallbackKeyDown(int16_t KeyCode, int16_t Shift, const QString& CallbackField, double& CallbackDate)
{
    RaiseDatePickerCallbackKeyDown(KeyCode, Shift, CallbackField, CallbackDate);
}

// WriteThrough writes only while the current column's editor kind is fcDatePicker, so a change
// raised for another column leaves the cell alone.
void HalvernGrid::DTPicker1_Change()
{
    Trap(
        QStringLiteral("DTPicker1_Change"),
        [&] {
            if (PickerValueBelongsToCell())
                WriteThrough(fcDatePicker, PickerValueText());
        },
        [&] { RaiseEditorChange(); });
}

void HalvernGrid::DTPicker1_Click()
{
    // The change step runs first, with its failures ignored, so the cell already holds the picked
    // date when the host's event is raised.
    IgnoreErrors([&] { DTPicker1_Change(); });
    RaiseClick();
}

void HalvernGrid::DTPicker1_CloseUp()
{
    // As with the click, the cell is brought up to date before the host hears of the close-up.
    IgnoreErrors([&] { DTPicker1_Change(); });
    RaiseDateBoxCloseUp();
}

void HalvernGrid::DTPicker1_DblClick() { RaiseDblClick(); }

void HalvernGrid::DTPicker1_DropDown() { RaiseDateBoxDropDown(); }

void HalvernGrid::DTPicker1_Format(const QString& CallbackField, QString& FormattedString)
{
    QString field = CallbackField; // the host may assign to it; the picker keeps its own
    RaiseFormat(field, FormattedString);
}

void HalvernGrid::DTPicker1_KeyDown(int16_t& KeyCode, int16_t& Shift)
{
    Trap(
        QStringLiteral("DTPicker1_KeyDown"),
        [&] {
            m_PendingEditorFocus = automation::kFalse;
            // Esc rebuilds the entry text kept in the tag: a readable date is rewritten in
            // m_DateFormat, and any other text is formatted as text with that format.
            if (KeyCode == keys::vkEscape) {
                const QString entered = DTPicker1->tag();
                double date = 0;
                RestoreCell(*DTPicker1, ReadCellDate(entered, date) ? runtime::formatDate(date, m_DateFormat)
                                                                    : runtime::formatText(entered, m_DateFormat));
            } else if (KeyCode == keys::vkReturn) {
                // Enter writes the picker's value only once it belongs to the cell, then hides the
                // picker and moves one column right.
                if (PickerValueBelongsToCell())
                    WriteCurrentCell(PickerValueText());
                LeaveEditor(*DTPicker1, 1, 0);
            }
        },
        [&] { RaiseKeyDown(KeyCode, Shift); });
}

void HalvernGrid::DTPicker1_KeyPress(int16_t& KeyAscii)
{
    // Key-down has already handled Enter, so the host gets a zero character for it.
    if (KeyAscii == keys::vkReturn)
        KeyAscii = 0;
    RaiseKeyPress(KeyAscii);
}

void HalvernGrid::DTPicker1_KeyUp(int16_t& KeyCode, int16_t& Shift) { RaiseKeyUp(KeyCode, Shift); }

// Failing steps of the focus-loss step are skipped one by one, so the later steps still run.
void HalvernGrid::DTPicker1_LostFocus() { EditorFocusLoss(true); }

void HalvernGrid::DTPicker1_MouseDown(int16_t& Button, int16_t& Shift, float& x, float& y) { RaiseMouseDown(Button, Shift, x, y); }
void HalvernGrid::DTPicker1_MouseMove(int16_t& Button, int16_t& Shift, float& x, float& y) { RaiseMouseMove(Button, Shift, x, y); }
void HalvernGrid::DTPicker1_MouseUp(int16_t& Button, int16_t& Shift, float& x, float& y) { RaiseMouseUp(Button, Shift, x, y); }

} // namespace HalvernGridCtl
