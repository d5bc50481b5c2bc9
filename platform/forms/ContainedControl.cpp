/*
 * Maps the extender's properties onto the one widget held through a QPointer. Positions and sizes
 * are converted between twips and pixels on each read and write, so no twips value is stored. The
 * members check the widget first, so once the parent has destroyed it, reads give 0 or false and
 * writes do nothing.
 */
#include "platform/forms/ContainedControl.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Screen.h"
#include <QApplication>

namespace forms {

using runtime::pixelsFromTwipsX;
using runtime::pixelsFromTwipsY;
using runtime::twipsFromPixelsX;
using runtime::twipsFromPixelsY;

// Reads convert the widget's whole-pixel position back, so a twips value that was set reads back
// rounded to a pixel boundary.
double ContainedControl::left() const { return widget_ ? twipsFromPixelsX(widget_->x()) : 0.0; }
double ContainedControl::top() const { return widget_ ? twipsFromPixelsY(widget_->y()) : 0.0; }
double ContainedControl::width() const { return widget_ ? twipsFromPixelsX(widget_->width()) : 0.0; }
double ContainedControl::height() const { return widget_ ? twipsFromPixelsY(widget_->height()) : 0.0; }

void ContainedControl::setLeft(double twips)
{
    if (widget_)
        widget_->move(pixelsFromTwipsX(twips), widget_->y());
}

void ContainedControl::setTop(double twips)
{
    if (widget_)
        widget_->move(widget_->x(), pixelsFromTwipsY(twips));
}

void ContainedControl::setWidth(double twips)
{
    // A negative width in twips becomes a zero-pixel width rather than a negative size.
    if (widget_)
        widget_->resize(std::max(0, pixelsFromTwipsX(twips)), widget_->height());
}

void ContainedControl::setHeight(double twips)
{
    if (widget_)
        widget_->resize(widget_->width(), std::max(0, pixelsFromTwipsY(twips)));
}

void ContainedControl::move(double left, double top, double width, double height)
{
    if (widget_)
        widget_->setGeometry(pixelsFromTwipsX(left), pixelsFromTwipsY(top), std::max(0, pixelsFromTwipsX(width)),
                             std::max(0, pixelsFromTwipsY(height)));
}

// isVisibleTo keeps the answer independent of whether the container itself is shown yet.
bool ContainedControl::visible() const
{
    if (!widget_)
        return false;
    // Without a parent, only the widget's own shown state counts.
    return widget_->parentWidget() ? widget_->isVisibleTo(widget_->parentWidget()) : widget_->isVisible();
}

void ContainedControl::setVisible(bool visible)
{
    if (widget_)
        widget_->setVisible(visible);
}

bool ContainedControl::enabled() const { return widget_ && widget_->isEnabled(); }

void ContainedControl::setEnabled(bool enabled)
{
    if (widget_)
        widget_->setEnabled(enabled);
}

void ContainedControl::zOrder(int position)
{
    if (!widget_)
        return;
    // Only 0 raises; 1 lowers, and so does any other nonzero value.
    if (position == 0)
        widget_->raise();
    else
        widget_->lower();
}

void ContainedControl::setFocus()
{
    // visible() is also false once the widget is gone, so a destroyed widget is refused here
    // before widget_ is dereferenced.
    if (!visible() || !enabled())
        runtime::raiseError(runtime::errInvalidProcedureCall,
                               QStringLiteral("Invalid procedure call or argument: a hidden or disabled control cannot take the focus"));
    widget_->setFocus(Qt::OtherFocusReason);
}

bool ContainedControl::hasFocus() const
{
    const QWidget* focus = QApplication::focusWidget();
    // The focus on a child of the widget counts as the control's focus, not only the focus on the
    // widget itself.
    return widget_ && focus && (focus == widget_ || widget_->isAncestorOf(focus));
}

} // namespace forms
