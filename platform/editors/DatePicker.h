#pragma once
// Date picker: shows its Value in a format, changes the current field with Up and Down
// (Left and Right choose the field), and drops down a calendar (F4, Alt+Down, the button,
// or dropDown()). A run of X in a custom format is a callback field: its text comes from
// the Format event and its keys go to the CallbackKeyDown event.
#include "platform/editors/EditorBase.h"

class QLineEdit;

namespace editors {

class DatePickerPopup;

// The data-format object of the picker: the format the owner binds the value with.
class DataFormat {
public:
    QString format() const { return format_; }
    void setFormat(const QString& format) { format_ = format; }

private:
    QString format_;
};

class DatePicker : public EditorBase {
public:
    // How the value is shown: 0 long date, 1 short date, 2 time, 3 CustomFormat.
    enum FormatKind : int16_t { LongDate = 0, ShortDate = 1, Time = 2, Custom = 3 };

    static constexpr double kMinDate = -109205.0; // 1 January 1601
    static constexpr double kMaxDate = 2958465.0; // 31 December 9999

    explicit DatePicker(QWidget* parent);
    ~DatePicker() override;
    QString typeName() const override { return QStringLiteral("DTPicker"); }

    // An automation date; outside 1 January 1601 .. 31 December 9999: 380. Change is raised
    // when the value changes.
    double value() const { return value_; }
    void setValue(double date);
    // A text the run-time's date test accepts (Type mismatch, 13, otherwise).
    void setValue(const QString& text);

    int16_t formatKind() const { return formatKind_; }
    void setFormatKind(int16_t kind); // 0..3, anything else 380
    QString customFormat() const { return customFormat_; }
    void setCustomFormat(const QString& pattern);
    DataFormat& dataFormat() { return dataFormat_; }
    uint32_t calendarBackColor() const { return calendarBackColor_; }
    void setCalendarBackColor(uint32_t oleColor); // 380 for a value that is no OLE colour

    // The text shown now (callback fields as the Format event answered when the value or
    // the format last changed, or at refresh()).
    QString displayText() const;
    void refresh();
    // The fields of the current format, in order, and the one that Up/Down change.
    int fieldCount() const;
    int currentField() const { return currentField_; }
    void setCurrentField(int index); // clamped to the fields

    // Opens the calendar: DropDown, then shown; only while the picker is visible and enabled,
    // and not when the DropDown handler hid or disabled it.
    void dropDown();
    void closeUp();                 // closes it: hidden, then CloseUp
    bool isDroppedDown() const;
    // Picks a day as a click in the open calendar does (the time of day is kept), then
    // closes the calendar.
    void pickFromCalendar(double date);

    DatePickerEvents events;

protected:
    bool handleKey(QKeyEvent& event, int16_t keyCode, int16_t keyAscii) override;
    // The picker is one line of its font high, as a drop-down box is, so that it fits a grid
    // row sized for that font; whoever places it sets no height.
    void fontApplied() override;
    void closeDropDown() override;

private:
    QLineEdit* edit() const;
    QString pattern() const;
    void stepField(int delta);

    double value_ = 0;
    int16_t formatKind_ = ShortDate;
    QString customFormat_;
    DataFormat dataFormat_;
    uint32_t calendarBackColor_ = 0x80000005;
    int currentField_ = 0;
    QPointer<DatePickerPopup> popup_; // a child of the widget, so gone with it
    int hides_ = 0; // times the widget was hidden or disabled
};

} // namespace editors
