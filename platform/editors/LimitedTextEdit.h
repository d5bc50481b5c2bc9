#pragma once
// A plain-text QTextEdit with a maximum length, counted as the rich text box's Text counts it
// (a line break is CR LF, two characters). What the user types, pastes, drops or commits through
// an input method is taken up to the limit (TextLengthLimit.h); what the program sets is not.
#include <QTextEdit>

namespace editors {

class LimitedTextEdit : public QTextEdit {
public:
    explicit LimitedTextEdit(QWidget* parent) : QTextEdit(parent) {}
    // 0 means no limit.
    void setLimit(int limit) { limit_ = limit; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    // Paste and drop.
    void insertFromMimeData(const QMimeData* source) override;

private:
    // The part of `inserted` (line breaks as "\n") that may take the place of the selection.
    QString fitted(const QString& inserted) const;
    int limit_ = 0;
};

} // namespace editors
