/*
 * Wraps a QCheckBox whose whole area takes clicks, maps its three check states to Value 0, 1 and
 * 2, and applies caption, alignment and background colour to it. Click is raised from
 * stateChanged, so a change made through setValue raises it just as a user click does.
 */
#include "platform/editors/CheckBox.h"
#include "platform/runtime/RuntimeError.h"
#include <QCheckBox>
#include <QPalette>

namespace editors {
namespace {

// The editor covers its whole cell: a click anywhere over it toggles, not only on the square
// and its caption.
class WholeAreaCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // The hit region is the widget's whole rectangle instead of the style's square and label.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

} // namespace

CheckBox::CheckBox(QWidget* parent) : EditorBase(new WholeAreaCheckBox(parent), events)
{
    QCheckBox* check = box();
    // Needed so that the Window colour set by applyBackColor fills the whole cell.
    check->setAutoFillBackground(true);
    QObject::connect(check, &QCheckBox::stateChanged, check, [this, check](int state) {
        // QCheckBox becomes tristate when set to partially checked; turning that off on any other
        // state keeps user clicks from cycling back to grayed.
        if (state != Qt::PartiallyChecked)
            check->setTristate(false); // the user toggles between checked and clear only
        raise(events.Click);
    });
}

QCheckBox* CheckBox::box() const { return static_cast<QCheckBox*>(widget()); }

int16_t CheckBox::value() const
{
    switch (box()->checkState()) {
    case Qt::Checked: return Checked;
    case Qt::PartiallyChecked: return Grayed;
    default: return Unchecked;
    }
}

void CheckBox::setValue(int16_t value)
{
    static constexpr Qt::CheckState kState[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
    // Checked before indexing kState, whose order maps 0, 1 and 2 to Unchecked, Checked and
    // PartiallyChecked.
    if (value < 0 || value > 2)
        runtime::raiseError(runtime::errInvalidPropertyValue,
                               QStringLiteral("Invalid property value: Value must be 0, 1 or 2, not %1").arg(value));
    box()->setCheckState(kState[value]);
}

QString CheckBox::caption() const { return box()->text(); }
void CheckBox::setCaption(const QString& caption) { box()->setText(caption); }

void CheckBox::setAlignment(int16_t alignment)
{
    if (alignment < 0 || alignment > 1)
        runtime::raiseError(runtime::errInvalidPropertyValue,
                               QStringLiteral("Invalid property value: Alignment must be 0 or 1, not %1").arg(alignment));
    alignment_ = alignment;
    // A right-to-left layout puts the caption at the left and the box at the right.
    box()->setLayoutDirection(alignment == 0 ? Qt::LeftToRight : Qt::RightToLeft);
}

void CheckBox::applyBackColor(const QColor& color)
{
    QPalette palette = box()->palette();
    // Both Window and Base take the colour.
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Base, color);
    box()->setPalette(palette);
}

} // namespace editors
