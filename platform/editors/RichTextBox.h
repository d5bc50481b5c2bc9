#pragma once
// Multi-line text box over a QTextEdit holding plain text (lines end in CR LF as set).
#include "platform/editors/EditorBase.h"

namespace editors {

class LimitedTextEdit;

class RichTextBox : public EditorBase {
public:
    explicit RichTextBox(QWidget* parent);
    QString typeName() const override { return QStringLiteral("RichTextBox"); }

    QString text() const;
    void setText(const QString& text);
    int32_t selStart() const;
    void setSelStart(int32_t position); // clamped to the text; negative 380
    // 0 means no limit; limits what the user types, pastes, drops or commits through an input
    // method (what does not fit is cut off, in whole characters; TextLengthLimit.h), never Text
    // set by the program. It counts the UTF-16 units of Text, a line break as the two of CR LF.
    // Negative: 380.
    int32_t maxLength() const { return maxLength_; }
    void setMaxLength(int32_t length);
    // What of `added`, put at the end of Text by the user's own command, the limit leaves room
    // for (by the rule of the typed text: whole characters, CR LF whole).
    QString fittedAtEnd(const QString& added) const;

    EditorEvents events;

protected:
    void applyBackColor(const QColor& color) override;

private:
    LimitedTextEdit* edit() const;
    int32_t maxLength_ = 0;
    QString lastText_;
};

} // namespace editors
