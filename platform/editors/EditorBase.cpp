/*
 * Wraps a Qt widget as an editor component: the constructor records the widget's font, turns on
 * mouse tracking and installs an EditorEventBridge filter that turns the widget's Qt events into
 * the component's events. Hiding or disabling a focused component hands the focus to the fallback
 * widget through the bridge's quiet path, so no Validate is raised for that move. The font and
 * back-colour setters store the value first and apply it only while the widget still exists.
 */
#include "platform/editors/EditorBase.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/editors/EditorEventBridge.h"
#include "platform/grid/OleColor.h"
#include <QFont>
#include <QPalette>
#include <QWidget>
#include <algorithm>

namespace editors {

EditorBase::EditorBase(QWidget* widget, EditorEvents& events)
    : forms::ContainedControl(widget), events_(events), bridge_(std::make_unique<EditorEventBridge>(*this)),
      owned_(widget), fontName_(widget->font().family()), fontSize_(widget->font().pointSizeF())
{
    widget->setMouseTracking(true);
    bridge_->watch(widget);
}

// Clearing the shared alive flag first lets any raise() still on the stack see that the component
// is gone and return false.
EditorBase::~EditorBase()
{
    *alive_ = false;
    // The bridge goes first: destroying a focused widget moves the focus, and no event may
    // reach a half-destroyed component.
    if (owned_)
        owned_->removeEventFilter(bridge_.get());
    bridge_.reset();
    // owned_ is null if the widget's parent already destroyed it, and deleting null does nothing.
    delete owned_.data();
}

void EditorBase::watchChildren()
{
    if (!widget())
        return;
    // Only the children that exist now are watched; the bridge picks up later ones when they are
    // polished.
    for (QWidget* child : widget()->findChildren<QWidget*>()) {
        child->setMouseTracking(true);
        bridge_->watch(child);
    }
}

void EditorBase::setVisible(bool visible)
{
    // First call: the focus leaves while the widget can still give it up.
    if (!visible)
        handFocusToFallback();
    forms::ContainedControl::setVisible(visible);
    if (!visible)
        handFocusToFallback(); // a widget that refused to pass the focus on while hiding
}

void EditorBase::setEnabled(bool enabled)
{
    if (!enabled)
        handFocusToFallback();
    forms::ContainedControl::setEnabled(enabled);
    if (!enabled)
        handFocusToFallback();
}

void EditorBase::handFocusToFallback()
{
    QWidget* target = fallback_;
    // The move is skipped unless this component holds the focus and the fallback can take it:
    // visible, enabled and in the active window.
    if (!target || !hasFocus() || !target->isVisible() || !target->isEnabled() || !target->isActiveWindow())
        return;
    // leaveQuietly marks the move so aboutToLoseFocus raises no Validate for it.
    bridge_->leaveQuietly([target] { target->setFocus(Qt::OtherFocusReason); });
}

bool EditorBase::handleKey(QKeyEvent&, int16_t, int16_t) { return false; }

void EditorBase::setFontName(const QString& name)
{
    fontName_ = name;
    if (!widget())
        return;
    QFont font = widget()->font();
    font.setFamily(name);
    widget()->setFont(font);
    fontApplied();
}

void EditorBase::setFontSize(double points)
{
    fontSize_ = points;
    if (!widget())
        return;
    QFont font = widget()->font();
    // Only the drawn size is clamped: setFontSize(0) keeps fontSize_ at 0 but draws with 1 point.
    font.setPointSizeF(std::max(points, 1.0));
    widget()->setFont(font);
    fontApplied();
}

void EditorBase::setBackColor(uint32_t oleColor)
{
    const QColor color = grid::colorFromOle(oleColor);
    // The error message shows the value as eight hex digits, for example 00ABCDEF.
    if (!color.isValid())
        runtime::raiseError(runtime::errInvalidPropertyValue,
                               QStringLiteral("Invalid property value: %1 is not a colour").arg(oleColor, 8, 16, QLatin1Char('0')));
    backColor_ = oleColor;
    if (widget())
        applyBackColor(color);
}

void EditorBase::applyBackColor(const QColor& color)
{
    // Only the Base role is set; subclasses override this to paint another role.
    QPalette palette = widget()->palette();
    palette.setColor(QPalette::Base, color);
    widget()->setPalette(palette);
}

} // namespace editors
