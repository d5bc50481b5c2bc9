#include "platform/editors/TextLengthLimit.h"
#include <QLineEdit>
#include <algorithm>
#include <limits>

namespace editors {

qsizetype lengthOverLimit(qsizetype before, qsizetype after, int limit)
{
    if (limit <= 0)
        return 0;
    return std::max<qsizetype>(0, after - std::max<qsizetype>(limit, before));
}

TextLengthLimit::TextLengthLimit(QLineEdit* edit) : QValidator(edit), edit_(edit), accepted_(edit->text())
{
    // The line edit would cut every text, a program-set one too, at its own 32,767 characters
    // (and refuse a longer paste whole); this validator is the only limit.
    edit->setMaxLength(std::numeric_limits<int>::max());
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { accepted_ = text; });
    edit->setValidator(this);
}

void TextLengthLimit::setProgramText(const QString& text)
{
    programmatic_ = true;
    edit_->setText(text);
    programmatic_ = false;
}

QValidator::State TextLengthLimit::validate(QString& input, int& pos) const
{
    if (programmatic_)
        return Acceptable;
    const qsizetype excess = std::min<qsizetype>(lengthOverLimit(accepted_.size(), input.size(), limit_), pos);
    if (excess == 0)
        return Acceptable;
    pos -= int(excess);
    input.remove(pos, excess);
    // Nothing of it fitted: refused, so the line edit keeps its text and reports no change.
    return input == accepted_ ? Invalid : Acceptable;
}

} // namespace editors
