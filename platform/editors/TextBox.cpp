#include "platform/editors/TextBox.h"
#include "platform/editors/EditorChecks.h"
#include "platform/editors/TextLengthLimit.h"
#include <QLineEdit>

namespace editors {

TextBox::TextBox(QWidget* parent) : EditorBase(new QLineEdit(parent), events)
{
    QLineEdit* line = edit();
    limit_ = new TextLengthLimit(line);
    QObject::connect(line, &QLineEdit::textChanged, line, [this] { raise(events.Change); });
}

QLineEdit* TextBox::edit() const { return static_cast<QLineEdit*>(widget()); }

QString TextBox::text() const { return edit()->text(); }
// setProgramText makes validate accept the text whole, so a value longer than MaxLength is kept.
void TextBox::setText(const QString& text) { limit_->setProgramText(text); }

int32_t TextBox::selStart() const { return edit()->cursorPosition(); }
void TextBox::setSelStart(int32_t position)
{
    requireNonNegative(position, "SelStart");
    // With text "abc", position 10 puts the caret at 3.
    edit()->setCursorPosition(std::min<int32_t>(position, edit()->text().size()));
}

void TextBox::setMaxLength(int32_t length)
{
    requireNonNegative(length, "MaxLength");
    maxLength_ = length;
    limit_->setLimit(length);
}

void TextBox::setAlignment(int16_t alignment)
{
    // Alignment 0, 1 and 2 index this table in order: left, right, centre.
    static constexpr Qt::Alignment kAlign[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    if (alignment < 0 || alignment > 2)
        runtime::raiseError(runtime::errInvalidPropertyValue,
                               QStringLiteral("Invalid property value: Alignment must be 0, 1 or 2, not %1").arg(alignment));
    alignment_ = alignment;
    // Vertical centring is added to each horizontal alignment.
    edit()->setAlignment(kAlign[alignment] | Qt::AlignVCenter);
}

} // namespace editors
