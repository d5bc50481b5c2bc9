#include "platform/editors/TextLengthLimit.h"
#include <QLineEdit>
#include <limits>

namespace editors {

TextLengthLimit::TextLengthLimit(QLineEdit* edit, int limit) : QValidator(edit), limit_(limit)
{
    // The line edit would cut every text, a program-set one too, at its own 32,767 characters;
    // this validator is the only limit.
    edit->setMaxLength(std::numeric_limits<int>::max());
    // The line edit already holds the new text while it validates: remember the old length.
    acceptedLength_ = edit->text().size();
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { acceptedLength_ = text.size(); });
}

QValidator::State TextLengthLimit::validate(QString& input, int&) const
{
    // Growing past the limit is refused; shrinking a text that was set longer is allowed.
    if (limit_ > 0 && input.size() > limit_ && input.size() > acceptedLength_)
        return Invalid;
    return Acceptable;
}

} // namespace editors
