/*
 * Makes a QGroupBox under the container and exposes its title as Caption and the box itself as the
 * parent for inner controls.
 */
#include "platform/forms/Frame.h"
#include <QGroupBox>

namespace forms {

Frame::Frame(QWidget* container, const QString& caption) : FormControl(new QGroupBox(caption, container))
{
    // A child added to an already shown container stays hidden until shown.
    box()->show();
}

QGroupBox* Frame::box() const { return static_cast<QGroupBox*>(widget()); }
QString Frame::Caption() const { return box()->title(); }
void Frame::setCaption(const QString& caption) { box()->setTitle(caption); }
QWidget* Frame::inner() const { return widget(); }

} // namespace forms
