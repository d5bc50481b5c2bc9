/*
 * Shows an automation date as text in a read-only line edit, steps it one field at a time from the
 * keys, and lets a drop-down calendar pick its day. Every change of the value goes through
 * setValue, which checks the range, re-renders the text with refresh and raises Change. The
 * current field indexes the non-literal fields of the split custom pattern; the other formats have
 * a single field. The calendar popup is made on the first dropDown and reports picks and its own
 * hiding back to the picker, which raises Click and CloseUp from them.
 */
#include "platform/editors/DatePicker.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/editors/DatePickerFields.h"
#include "platform/forms/KeyCodes.h"
#include "platform/grid/OleColor.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Format.h"
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

namespace editors {

// The drop-down calendar: a popup that reports a picked day and its own closing.
class DatePickerPopup : public QWidget {
public:
    // A Qt::Popup window closes itself when the user clicks outside it, and its hideEvent still
    // runs then, so the picker hears of every way the calendar closes.
    DatePickerPopup(QWidget* anchor, std::function<void(QDate)> picked, std::function<void()> closed)
        : QWidget(anchor, Qt::Popup), calendar_(new QCalendarWidget(this)), closed_(std::move(closed))
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(calendar_);
        calendar_->setFirstDayOfWeek(Qt::Sunday);
        // The same span as kMinDate..kMaxDate, so a day picked here always passes the value's
        // range check.
        calendar_->setDateRange(QDate(1601, 1, 1), QDate(9999, 12, 31));
        // Both a click and an activation report the day; what follows is up to the picker.
        QObject::connect(calendar_, &QCalendarWidget::clicked, this, [picked](QDate day) { picked(day); });
        QObject::connect(calendar_, &QCalendarWidget::activated, this, [picked](QDate day) { picked(day); });
    }
    QCalendarWidget* calendar() const { return calendar_; }

protected:
    void hideEvent(QHideEvent* event) override
    {
        QWidget::hideEvent(event);
        closed_();
    }

private:
    QCalendarWidget* calendar_;
    std::function<void()> closed_;
};

namespace {

void requireDateInRange(double date)
{
    // NaN and infinities fail first; the upper bound is the start of the day after the last, so
    // 2958465.5 (noon on the last day) passes while 2958466 does not.
    if (!std::isfinite(date) || date < DatePicker::kMinDate || date >= DatePicker::kMaxDate + 1)
        runtime::raiseError(runtime::errInvalidPropertyValue,
                               QStringLiteral("Invalid property value: the date must lie between 1 January 1601 and 31 December 9999"));
}

constexpr int kTextMargin = 2;     // pixels between the text and the picker's edges
constexpr int kMinButtonWidth = 12; // the drop-down button's arrow stays visible

std::vector<int> editableFields(const std::vector<DatePatternField>& fields)
{
    // Positions of the non-literal fields within the split; currentField_ counts through this
    // list, so field 1 of "dd/MM" is entry 2 of the split.
    std::vector<int> indices;
    for (int i = 0; i < int(fields.size()); ++i)
        if (isEditableField(fields[i]))
            indices.push_back(i);
    return indices;
}

} // namespace

DatePicker::DatePicker(QWidget* parent) : EditorBase(new QLineEdit(parent), events)
{
    QLineEdit* line = edit();
    line->setReadOnly(true); // the fields change through the keys and the calendar only
    line->setContextMenuPolicy(Qt::NoContextMenu);
    // Laid over a grid cell, whose lines frame it: no frame of its own to take the text's room.
    line->setFrame(false);
    // A narrow drop-down button at the right end, as high as the picker, leaves the text
    // most of a cell's width (a line edit's own action buttons take a fixed 26 pixels).
    auto* drop = new QToolButton(line);
    drop->setArrowType(Qt::DownArrow);
    drop->setAutoRaise(true);
    drop->setFocusPolicy(Qt::NoFocus);
    drop->setCursor(Qt::ArrowCursor);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch();
    layout->addWidget(drop);
    QObject::connect(drop, &QToolButton::clicked, line, [this] {
        if (isDroppedDown())
            closeUp();
        else
            dropDown();
    });
    watchChildren();
    // Set directly, not through setValue, so no Change is raised while the picker is being built.
    value_ = runtime::today();
    refresh();
    fontApplied();
}

void DatePicker::fontApplied()
{
    QLineEdit* line = edit();
    // Example: a font 16 pixels high gives a picker 20 high and a button max(12, 15) = 15 wide;
    // the right text margin equals the button's width, so the text never runs under it.
    const int height = line->fontMetrics().height() + 2 * kTextMargin;
    const int buttonWidth = std::max(kMinButtonWidth, height * 3 / 4);
    for (QToolButton* drop : line->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        drop->setFixedSize(buttonWidth, height);
    line->setTextMargins(kTextMargin, 0, buttonWidth, 0);
    // Only the height is imposed; the width stays whatever the placer gave.
    line->resize(line->width(), height);
}

DatePicker::~DatePicker()
{
    // A calendar open at the end closes without telling anyone: the owner may be half gone.
    events = {};
    // Hiding runs the popup's hideEvent, whose CloseUp now goes to the emptied event set.
    if (popup_)
        popup_->hide();
}

QLineEdit* DatePicker::edit() const { return static_cast<QLineEdit*>(widget()); }

void DatePicker::setValue(double date)
{
    // The range check comes first, so an out-of-range date is rejected even when the current value
    // is the same.
    requireDateInRange(date);
    // An equal value changes nothing and raises no Change.
    if (date == value_)
        return;
    value_ = date;
    refresh();
    raise(events.Change);
}

void DatePicker::setValue(const QString& text) { setValue(runtime::toDate(text)); }

void DatePicker::setFormatKind(int16_t kind)
{
    if (kind < LongDate || kind > Custom)
        runtime::raiseError(runtime::errInvalidPropertyValue,
                               QStringLiteral("Invalid property value: Format must be 0 to 3, not %1").arg(kind));
    formatKind_ = kind;
    refresh();
}

void DatePicker::setCustomFormat(const QString& pattern)
{
    customFormat_ = pattern;
    refresh();
}

void DatePicker::setCalendarBackColor(uint32_t oleColor)
{
    // Converted first, so nothing is stored when the colour is rejected.
    const QColor color = grid::colorFromOle(oleColor);
    if (!color.isValid())
        runtime::raiseError(runtime::errInvalidPropertyValue,
                               QStringLiteral("Invalid property value: %1 is not a colour").arg(oleColor, 8, 16, QLatin1Char('0')));
    calendarBackColor_ = oleColor;
    // A calendar not yet made gets the stored colour when dropDown creates it.
    if (popup_) {
        QPalette palette = popup_->calendar()->palette();
        palette.setColor(QPalette::Base, color);
        popup_->calendar()->setPalette(palette);
    }
}

QString DatePicker::pattern() const
{
    switch (formatKind_) {
    case LongDate: return QStringLiteral("Long Date");
    case Time: return QStringLiteral("Long Time");
    case Custom:
        // A Custom kind with no pattern yet falls through to the short date.
        if (!customFormat_.isEmpty())
            return customFormat_;
        [[fallthrough]];
    default: return QStringLiteral("Short Date");
    }
}

QString DatePicker::displayText() const { return edit()->text(); }

void DatePicker::refresh()
{
    const QString shown = pattern();
    // Named formats need no splitting: the formatter renders the whole value at once.
    if (formatKind_ != Custom) {
        edit()->setText(runtime::formatDate(value_, shown));
        edit()->setCursorPosition(0);
        return;
    }
    // Runs of ordinary fields are formatted together, so that the formatter reads each letter
    // in its context; each callback field asks the owner for its text.
    QString text;
    QString run;
    for (const DatePatternField& field : splitDatePattern(shown)) {
        // Literals and ordinary fields gather in run; for "dd XX yy" it formats "dd ", asks Format
        // for "XX", then formats " yy".
        if (field.kind != DatePatternField::Callback) {
            run += field.pattern;
            continue;
        }
        if (!run.isEmpty())
            text += runtime::formatDate(value_, run);
        run.clear();
        QString callbackField = field.pattern;
        QString formatted;
        // When raise returns false the method stops here and the edit keeps its previous text
        // rather than a partial one.
        if (!raise(events.Format, callbackField, formatted))
            return;
        text += formatted;
    }
    if (!run.isEmpty())
        text += runtime::formatDate(value_, run);
    edit()->setText(text);
    edit()->setCursorPosition(0); // a text too wide for the picker shows its start
}

int DatePicker::fieldCount() const
{
    // Named formats count as one field, stepped as a day or, for Time, a minute.
    return formatKind_ == Custom ? int(editableFields(splitDatePattern(pattern())).size()) : 1;
}

// With no editable fields max(-1, 0) gives 0, so the index stays 0.
void DatePicker::setCurrentField(int index) { currentField_ = std::clamp(index, 0, std::max(fieldCount() - 1, 0)); }

void DatePicker::stepField(int delta)
{
    DatePatternField::Kind kind = DatePatternField::Day;
    if (formatKind_ == Custom) {
        const auto fields = splitDatePattern(pattern());
        const auto editable = editableFields(fields);
        if (editable.empty())
            return;
        // currentField_ may lie past the list after the format changed, so it is capped at the
        // last editable field.
        kind = fields[editable[std::min<size_t>(currentField_, editable.size() - 1)]].kind;
    } else if (formatKind_ == Time) {
        kind = DatePatternField::Minute;
    }
    // Example: in the Time format Up adds 1/1440 of a day, one minute.
    const double moved = stepDate(value_, kind, delta);
    // A step that would leave the range is dropped without a word, where setValue would raise an
    // error.
    if (moved >= kMinDate && moved < kMaxDate + 1)
        setValue(moved);
}

bool DatePicker::handleKey(QKeyEvent& event, int16_t keyCode, int16_t)
{
    const int16_t shift = keys::shiftMaskFromQt(event.modifiers());
    // F4 (three key codes after F1) or Alt+Down toggles the calendar whatever the current field.
    if (keyCode == keys::vkF1 + 3 || (keyCode == keys::vkDown && (shift & keys::shiftAlt))) {
        if (isDroppedDown())
            closeUp();
        else
            dropDown();
        return true;
    }
    switch (keyCode) {
    // setCurrentField clamps, so Left on the first field stays there.
    case keys::vkLeft: setCurrentField(currentField_ - 1); return true;
    case keys::vkRight: setCurrentField(currentField_ + 1); return true;
    default: break;
    }
    // A key code of 0 and Tab are not handed to a callback field; Tab reaches the last switch and
    // returns false.
    if (formatKind_ == Custom && keyCode != 0 && keyCode != keys::vkTab) {
        const auto fields = splitDatePattern(pattern());
        const auto editable = editableFields(fields);
        if (!editable.empty()) {
            const DatePatternField& field = fields[editable[std::min<size_t>(currentField_, editable.size() - 1)]];
            if (field.kind == DatePatternField::Callback) {
                double callbackDate = value_;
                // The handler gets a copy of the value to change; a false result from raise
                // consumes the key without applying it.
                if (!raise(events.CallbackKeyDown, keyCode, shift, field.pattern, callbackDate))
                    return true;
                // Through setValue, so the handler's date is range checked and raises Change.
                if (callbackDate != value_)
                    setValue(callbackDate);
                return true;
            }
        }
    }
    switch (keyCode) {
    case keys::vkUp: stepField(1); return true;
    case keys::vkDown: stepField(-1); return true;
    // Keys not handled here return false, leaving them to the base.
    default: return false;
    }
}

bool DatePicker::isDroppedDown() const { return popup_ && popup_->isVisible(); }

void DatePicker::dropDown()
{
    // The calendar belongs to a picker the user can see and use: none for a hidden or disabled
    // one, nor when the owner's DropDown handler hid or disabled it, even if it showed it again
    // (over another cell) before returning.
    const auto usable = [this] { return widget()->isVisible() && widget()->isEnabled(); };
    // Already open or not usable: nothing is raised.
    if (isDroppedDown() || !usable())
        return;
    // closeDropDown bumps hides_, so a difference after the DropDown handler shows the widget was
    // hidden or disabled during it, even if it is usable again now.
    const int hidesBefore = hides_;
    if (!raise(events.DropDown) || hides_ != hidesBefore || !usable())
        return;
    if (!popup_) {
        popup_ = new DatePickerPopup(
            widget(), [this](QDate day) { pickFromCalendar(runtime::fromQDateTime(QDateTime(day, QTime(0, 0)))); },
            [this] { raise(events.CloseUp); });
        // Applies the stored colour to the new calendar.
        setCalendarBackColor(calendarBackColor_);
    }
    // The calendar opens on the value's day, placed just under the picker in screen coordinates.
    popup_->calendar()->setSelectedDate(runtime::toQDateTime(value_).date());
    popup_->move(widget()->mapToGlobal(QPoint(0, widget()->height())));
    popup_->show();
}

void DatePicker::closeDropDown()
{
    // Counted before closing, so dropDown can tell a hide happened during its DropDown handler.
    ++hides_;
    closeUp();
}

void DatePicker::closeUp()
{
    // A closed calendar is not hidden again, so this raises no second CloseUp.
    if (isDroppedDown())
        popup_->hide(); // the popup's hiding raises CloseUp
}

void DatePicker::pickFromCalendar(double date)
{
    // Example: a value of 45000.75 (18:00) and a picked day of 45010 give 45010.75.
    const double timeOfDay = value_ - std::floor(value_);
    const double picked = std::floor(date) + timeOfDay;
    setValue(picked);
    // Click follows Change; when raise returns false the calendar stays open.
    if (!raise(events.Click))
        return;
    closeUp();
}

} // namespace editors
