#pragma once
// Masked edit over a QLineEdit. With a Mask (language in InputMask.h) the entry shows the
// literals and the prompt "_" where nothing is entered and takes only what fits each
// position, typed, pasted or committed by an input method alike; a literal typed where the
// mask puts it steps over the mask's own. With an empty mask it is a plain text box limited
// by MaxLength, whose FormattedText is Text formatted with the display Format.
#include "platform/editors/EditorBase.h"
#include "platform/editors/InputMask.h"
#include <vector>

class QLineEdit;

namespace editors {

class TextLengthLimit;

class MaskedEdit : public EditorBase {
public:
    explicit MaskedEdit(QWidget* parent);
    QString typeName() const override { return QStringLiteral("MaskEdBox"); }

    // With a mask: the entry as the user sees it (prompts included when PromptInclude is
    // True, spaces in their place when False). Setting a text that does not fit the mask
    // is Invalid property value (380).
    QString text() const;
    void setText(const QString& text);
    // With a mask: literals and entered characters, a space where nothing is entered; with
    // nothing entered at all, what the run-time formatter gives for as many spaces as the
    // trimmed mask has characters, with that mask (its trimmed form is the blank appearance).
    // Without one: Text formatted with Format (Text itself when Format is empty).
    QString formattedText() const;

    // Setting a mask keeps what is entered: the current text is laid into the new mask's
    // placeholders, up to the first character that does not fit.
    QString mask() const { return maskText_; }
    void setMask(const QString& mask);
    QString format() const { return format_; }
    void setFormat(const QString& format);
    // 0 means no limit; limits what is typed when there is no mask. Negative: 380.
    int16_t maxLength() const { return maxLength_; }
    void setMaxLength(int16_t length);
    int32_t selStart() const;
    void setSelStart(int32_t position); // clamped to the text; negative 380

    // Whether Text reads and writes prompt characters at empty positions. The owner sets it
    // False while it loads a value and True afterwards; typing is not affected by it.
    bool promptInclude() const { return promptInclude_; }
    void setPromptInclude(bool on) { promptInclude_ = on; }

    QChar promptChar() const { return prompt_; }

    EditorEvents events;

protected:
    bool handleKey(QKeyEvent& event, int16_t keyCode, int16_t keyAscii) override;

private:
    class Line;
    QLineEdit* edit() const;
    TextLengthLimit* limit_; // owned by the line edit
    void showEntry(int caret);
    void clearRange(int from, int to);
    // Types through the mask at the caret, in place of the selection; stops at the first
    // character that fits nowhere.
    void typeText(const QString& text);
    bool typeCharacter(QChar c);

    // The literal positions [from, to) the caret passed by itself after the last character
    // typed, while it still stands at `to`.
    struct Passed {
        int from = -1;
        int to = -1;
    } passed_;

    QString maskText_;
    InputMask mask_;
    std::vector<QChar> entry_;
    QString format_;
    int16_t maxLength_ = 0;
    bool promptInclude_ = true;
    QChar prompt_ = QLatin1Char('_');
};

} // namespace editors
