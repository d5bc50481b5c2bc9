#pragma once
// A plain-text QTextEdit with a maximum length, counted as the rich text box's Text counts it
// (a line break is CR LF, two characters). What the user types, pastes, drops or commits through
// an input method is fitted to the limit by the one rule of TextLengthLimit.h; what the program
// sets is not, and undo and redo are the text edit's own.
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
    // Paste (of any format) and drop: the box takes plain text only.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // The part of `inserted` (line breaks as "\n") that may take the place of `replaced`
    // characters of Text.
    QString fitted(const QString& inserted, qsizetype replaced) const;
    qsizetype selectedLength() const;
    int limit_ = 0;
};

} // namespace editors
