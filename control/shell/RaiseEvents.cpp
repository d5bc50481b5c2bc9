// The events of __HalvernGrid, raised synchronously to every connected sink. A by-reference
// argument is passed as a reference to a local Variant, and the sink's answer is read back.
#include "control/HalvernGrid.h"
#include "platform/automation/Events.h"

namespace HalvernGridCtl {

using automation::Args;
using automation::Variant;

namespace {

// Any nonzero VBool becomes true, so a by-reference flag reaches the sinks as a plain Boolean.
Variant boolean(VBool value) { return Variant::fromBool(value != 0); }

} // namespace

// Row1 and Row2 go by value; Cmp goes by reference through a local Variant seeded with the
// caller's value, so a sink that leaves it alone returns it unchanged, and whatever a sink assigns
// is read back as an integer.
void HalvernGrid::RaiseCompare(int32_t Row1, int32_t Row2, int16_t& Cmp)
{
    Variant cmp(Cmp);
    Args a{Variant(Row1), Variant(Row2), Variant::byRef(cmp)};
    events_->raise(eventid::Compare, a);
    Cmp = cmp.toInteger();
}

// Cancel goes out as a Boolean and comes back through toVBool, so the caller sees the sink's
// answer in VBool form.
void HalvernGrid::RaiseAdvanceToNextCell(VBool& Cancel)
{
    Variant cancel = boolean(Cancel);
    Args a{Variant::byRef(cancel)};
    events_->raise(eventid::AdvanceToNextCell, a);
    Cancel = cancel.toVBool();
}

// UserControl_ExitFocus starts Cancel at kFalse and keeps the focus when this returns it set.
void HalvernGrid::RaiseExitFocus(VBool& Cancel)
{
    Variant cancel = boolean(Cancel);
    Args a{Variant::byRef(cancel)};
    events_->raise(eventid::ExitFocus, a);
    Cancel = cancel.toVBool();
}

namespace {

// Shared by the three mouse events: all four arguments go by reference and are copied back
// afterwards, so a sink can change the button, shift state or coordinates the caller goes on to
// use.
void raiseMouse(automation::EventSource& events, automation::DispId id, int16_t& Button, int16_t& Shift, float& x, float& y)
{
    Variant button(Button), shift(Shift), vx(x), vy(y);
    Args a{Variant::byRef(button), Variant::byRef(shift), Variant::byRef(vx), Variant::byRef(vy)};
    events.raise(id, a);
    Button = button.toInteger();
    Shift = shift.toInteger();
    x = vx.toSingle();
    y = vy.toSingle();
}

// The same by-reference round trip for the two key events; KeyPress has its own body because it
// carries one argument.
void raiseKey(automation::EventSource& events, automation::DispId id, int16_t& KeyCode, int16_t& Shift)
{
    Variant key(KeyCode), shift(Shift);
    Args a{Variant::byRef(key), Variant::byRef(shift)};
    events.raise(id, a);
    KeyCode = key.toInteger();
    Shift = shift.toInteger();
}

} // namespace

void HalvernGrid::RaiseMouseDown(int16_t& Button, int16_t& Shift, float& x, float& y) { raiseMouse(*events_, eventid::MouseDown, Button, Shift, x, y); }
void HalvernGrid::RaiseMouseMove(int16_t& Button, int16_t& Shift, float& x, float& y) { raiseMouse(*events_, eventid::MouseMove, Button, Shift, x, y); }
void HalvernGrid::RaiseMouseUp(int16_t& Button, int16_t& Shift, float& x, float& y) { raiseMouse(*events_, eventid::MouseUp, Button, Shift, x, y); }
// Events without arguments are raised with no argument list, so nothing is read back.
void HalvernGrid::RaiseClick() { events_->raise(eventid::Click); }
void HalvernGrid::RaiseDblClick() { events_->raise(eventid::DblClick); }
void HalvernGrid::RaiseKeyUp(int16_t& KeyCode, int16_t& Shift) { raiseKey(*events_, eventid::KeyUp, KeyCode, Shift); }
void HalvernGrid::RaiseKeyDown(int16_t& KeyCode, int16_t& Shift) { raiseKey(*events_, eventid::KeyDown, KeyCode, Shift); }

void HalvernGrid::RaiseKeyPress(int16_t& KeyAscii)
{
    Variant key(KeyAscii);
    Args a{Variant::byRef(key)};
    events_->raise(eventid::KeyPress, a);
    KeyAscii = key.toInteger();
}

void HalvernGrid::RaiseRowColChange() { events_->raise(eventid::RowColChange); }
void HalvernGrid::RaiseScroll() { events_->raise(eventid::Scroll); }
void HalvernGrid::RaiseSelChange() { events_->raise(eventid::SelChange); }
void HalvernGrid::RaiseLeaveCell() { events_->raise(eventid::LeaveCell); }
void HalvernGrid::RaiseEnterCell() { events_->raise(eventid::EnterCell); }

void HalvernGrid::RaiseEditorValidate(VBool& Cancel)
{
    Variant cancel = boolean(Cancel);
    Args a{Variant::byRef(cancel)};
    events_->raise(eventid::EditorValidate, a);
    Cancel = cancel.toVBool();
}

void HalvernGrid::RaiseEditorChange() { events_->raise(eventid::EditorChange); }
void HalvernGrid::RaiseDateBoxCloseUp() { events_->raise(eventid::DateBoxCloseUp); }
void HalvernGrid::RaiseDateBoxDropDown() { events_->raise(eventid::DateBoxDropDown); }

// Both strings go by reference, so a sink may rewrite the field name as well as supply the
// formatted text.
void HalvernGrid::RaiseFormat(QString& CallbackField, QString& FormattedString)
{
    Variant field(CallbackField), formatted(FormattedString);
    Args a{Variant::byRef(field), Variant::byRef(formatted)};
    events_->raise(eventid::Format, a);
    CallbackField = field.toString();
    FormattedString = formatted.toString();
}

// Only CallbackDate comes back: it travels as a date Variant built from the double and is
// converted to a double again afterwards.
void HalvernGrid::RaiseDatePickerCallbackKeyDown(int16_t KeyCode, int16_t Shift, const QString& CallbackField,
                                                 double& CallbackDate)
{
    Variant date = Variant::fromDate(CallbackDate);
    Args a{Variant(KeyCode), Variant(Shift), Variant(CallbackField), Variant::byRef(date)};
    events_->raise(eventid::DatePickerCallbackKeyDown, a);
    CallbackDate = date.toDate();
}

void HalvernGrid::RaiseButtonClick(int16_t ButtonIndex)
{
    Args a{Variant(ButtonIndex)};
    events_->raise(eventid::ButtonClick, a);
}

// Use starts as the caller's value; the sink's answer replaces it.
void HalvernGrid::RaiseUseAdvanceToNextCell(VBool& Use)
{
    Variant use = boolean(Use);
    Args a{Variant::byRef(use)};
    events_->raise(eventid::UseAdvanceToNextCell, a);
    Use = use.toVBool();
}

// All five values go by value, so a sink's changes to them are not seen here.
void HalvernGrid::RaiseErrInfo(int32_t ErrNum, const QString& ErrSource, const QString& ErrDesc,
                               const QString& ErrHelpFile, const QString& ErrHelpContext)
{
    Args a{Variant(ErrNum), Variant(ErrSource), Variant(ErrDesc), Variant(ErrHelpFile), Variant(ErrHelpContext)};
    events_->raise(eventid::ErrInfo, a);
}

} // namespace HalvernGridCtl
