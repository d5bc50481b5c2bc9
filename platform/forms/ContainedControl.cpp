#include "platform/forms/ContainedControl.h"
#include "platform/automation/RuntimeError.h"
#include "platform/runtime/Screen.h"
#include <QApplication>

namespace forms {

using runtime::pixelsFromTwipsX;
using runtime::pixelsFromTwipsY;
using runtime::twipsFromPixelsX;
using runtime::twipsFromPixelsY;

double ContainedControl::left() const { return twipsFromPixelsX(widget_->x()); }
double ContainedControl::top() const { return twipsFromPixelsY(widget_->y()); }
double ContainedControl::width() const { return twipsFromPixelsX(widget_->width()); }
double ContainedControl::height() const { return twipsFromPixelsY(widget_->height()); }
void ContainedControl::setLeft(double twips) { widget_->move(pixelsFromTwipsX(twips), widget_->y()); }
void ContainedControl::setTop(double twips) { widget_->move(widget_->x(), pixelsFromTwipsY(twips)); }
void ContainedControl::setWidth(double twips) { widget_->resize(std::max(0, pixelsFromTwipsX(twips)), widget_->height()); }
void ContainedControl::setHeight(double twips) { widget_->resize(widget_->width(), std::max(0, pixelsFromTwipsY(twips))); }

void ContainedControl::move(double left, double top, double width, double height)
{
    widget_->setGeometry(pixelsFromTwipsX(left), pixelsFromTwipsY(top),
                         std::max(0, pixelsFromTwipsX(width)), std::max(0, pixelsFromTwipsY(height)));
}

// isVisibleTo keeps the answer independent of whether the container itself is shown yet.
bool ContainedControl::visible() const
{
    return widget_->parentWidget() ? widget_->isVisibleTo(widget_->parentWidget()) : widget_->isVisible();
}
void ContainedControl::setVisible(bool visible) { widget_->setVisible(visible); }
bool ContainedControl::enabled() const { return widget_->isEnabled(); }
void ContainedControl::setEnabled(bool enabled) { widget_->setEnabled(enabled); }

void ContainedControl::zOrder(int position)
{
    if (position == 0)
        widget_->raise();
    else
        widget_->lower();
}

void ContainedControl::setFocus()
{
    if (!visible() || !widget_->isEnabled())
        automation::raiseError(automation::errInvalidProcedureCall,
                               QStringLiteral("Invalid procedure call or argument: a hidden or disabled control cannot take the focus"));
    widget_->setFocus(Qt::OtherFocusReason);
}

bool ContainedControl::hasFocus() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == widget_ || widget_->isAncestorOf(focus));
}

} // namespace forms
