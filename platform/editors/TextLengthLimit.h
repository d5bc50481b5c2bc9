#pragma once
// A QLineEdit validator that limits what the user types or pastes to a length, while a text
// the program sets (which Qt does not validate) may be longer and stays whole.
#include <QValidator>

class QLineEdit;

namespace editors {

class TextLengthLimit : public QValidator {
public:
    TextLengthLimit(QLineEdit* edit, int limit);
    void setLimit(int limit) { limit_ = limit; }
    State validate(QString& input, int& pos) const override;

private:
    int limit_;
    qsizetype acceptedLength_ = 0; // the line edit's length before the edit being validated
};

} // namespace editors
