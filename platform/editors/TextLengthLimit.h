#pragma once
// The length limit of the editors with a maximum length. What the user types, pastes or drops
// is taken up to the limit and the rest cut off its end; a text the program sets may be longer
// and stays whole (the user may shorten it, not lengthen it).
#include <QString>
#include <QValidator>

class QLineEdit;

namespace editors {

// How many characters to cut off the end of what an edit inserted, when it takes a text of
// `before` characters to `after`: the text may grow up to `limit`, or up to `before` when it was
// already longer. 0 when it fits or `limit` is 0 (no limit).
qsizetype lengthOverLimit(qsizetype before, qsizetype after, int limit);

// The limit of a QLineEdit, as its validator: the line edit holds the new text while it asks,
// with the caret at the end of what was inserted, so the cut is made just before the caret.
class TextLengthLimit : public QValidator {
public:
    explicit TextLengthLimit(QLineEdit* edit);
    void setLimit(int limit) { limit_ = limit; }
    // Sets the line edit's text as the program does: kept whole, whatever its length.
    void setProgramText(const QString& text);
    State validate(QString& input, int& pos) const override;

private:
    QLineEdit* edit_;
    int limit_ = 0;
    QString accepted_; // the line edit's text before the edit being validated
    bool programmatic_ = false;
};

} // namespace editors
