#pragma once
// Single-line text box over a QLineEdit. Change comes from typing and from setting Text.
#include "platform/editors/EditorBase.h"

class QLineEdit;

namespace editors {

class TextLengthLimit;

class TextBox : public EditorBase {
public:
    explicit TextBox(QWidget* parent);
    QString typeName() const override { return QStringLiteral("TextBox"); }

    QString text() const;
    void setText(const QString& text);
    // Caret position; a value beyond the text puts the caret at its end. Negative: 380.
    int32_t selStart() const;
    void setSelStart(int32_t position);
    // 0 means no limit. The limit counts the UTF-16 units of Text and applies to what the user
    // types, pastes, drops or commits through an input method (what does not fit is cut off, in
    // whole characters; TextLengthLimit.h), never to Text set by the program, so a longer value is
    // kept whole. Negative: 380.
    int32_t maxLength() const { return maxLength_; }
    void setMaxLength(int32_t length);
    // 0 left, 1 right, 2 centre; anything else 380.
    int16_t alignment() const { return alignment_; }
    void setAlignment(int16_t alignment);

    EditorEvents events;

private:
    QLineEdit* edit() const;
    TextLengthLimit* limit_; // owned by the line edit
    int32_t maxLength_ = 0;
    int16_t alignment_ = 0;
};

} // namespace editors
