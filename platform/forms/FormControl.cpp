/*
 * Ties a widget to the control's lifetime and keeps it in step with a shared font object through a
 * listener that is removed when the font is replaced or the control dies.
 */
#include "platform/forms/FormControl.h"
#include "platform/runtime/RuntimeError.h"
#include <QWidget>

namespace forms {

FormControl::FormControl(QWidget* widget) : ContainedControl(widget), owned_(widget) {}

FormControl::~FormControl()
{
    if (font_)
        font_->removeListener(listener_);
    delete owned_.data(); // null when the container already destroyed it
}

void FormControl::setFont(const automation::ComPtr<automation::Font>& font)
{
    if (!font)
        runtime::raiseError(runtime::errObjectNotSet);
    if (font_)
        font_->removeListener(listener_);
    font_ = font;
    // The listener captures a guarded widget pointer and the raw font rather than this; font_
    // keeps that font alive while the listener is registered.
    QPointer<QWidget> target = owned_;
    automation::Font* f = font_.get();
    listener_ = font_->addListener([target, f] {
        if (target)
            target->setFont(f->toQFont());
    });
    if (owned_)
        owned_->setFont(font_->toQFont());
}

} // namespace forms
