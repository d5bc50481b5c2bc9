/*
 * Builds a QLabel under the container that shows its caption top-left aligned, and keeps
 * BorderStyle as a number beside the widget's frame.
 */
#include "platform/forms/Label.h"
#include "platform/runtime/RuntimeError.h"
#include <QLabel>

namespace forms {

Label::Label(QWidget* container, const QString& caption) : FormControl(new QLabel(container))
{
    // Plain text, so a caption such as <b> shows literally.
    label()->setTextFormat(Qt::PlainText);
    label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label()->setText(caption);
    label()->show();
}

QLabel* Label::label() const { return static_cast<QLabel*>(widget()); }
QString Label::Caption() const { return label()->text(); }
void Label::setCaption(const QString& caption) { label()->setText(caption); }

void Label::setBorderStyle(int16_t style)
{
    // Any value but 0 or 1 raises before the stored style or the widget changes; 1 draws a plain
    // box one pixel wide, 0 removes the frame.
    if (style != 0 && style != 1)
        runtime::raiseError(runtime::errInvalidPropertyValue);
    borderStyle_ = style;
    label()->setFrameStyle(style == 1 ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    label()->setLineWidth(1);
}

bool Label::WordWrap() const { return label()->wordWrap(); }
void Label::setWordWrap(bool on) { label()->setWordWrap(on); }

} // namespace forms
