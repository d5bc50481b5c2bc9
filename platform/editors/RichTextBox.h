#pragma once
// Multi-line text box over a QTextEdit holding plain text (lines end in CR LF as set).
#include "platform/editors/EditorBase.h"

class QTextEdit;

namespace editors {

class RichTextBox : public EditorBase {
public:
    explicit RichTextBox(QWidget* parent);
    QString typeName() const override { return QStringLiteral("RichTextBox"); }

    QString text() const;
    void setText(const QString& text);
    int32_t selStart() const;
    void setSelStart(int32_t position); // clamped to the text; negative 380
    // 0 means no limit; limits typing and pasting only. Negative: 380.
    int32_t maxLength() const { return maxLength_; }
    void setMaxLength(int32_t length);

    EditorEvents events;

protected:
    void applyBackColor(const QColor& color) override;

private:
    QTextEdit* edit() const;
    void onContentsChange(int position, int removed, int added);
    int32_t maxLength_ = 0;
    bool programmatic_ = false;
    QString lastText_;
};

} // namespace editors
