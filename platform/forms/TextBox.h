#pragma once
// A single-line text box with change, focus and key events. An Alt combination types nothing
// into it (AccessKeys.h); its KeyDown is raised all the same. Its key-ups follow keys::KeyUps:
// an input method's commit and a key without a code that typed end with one too.
#include "platform/forms/FormControl.h"
#include <QString>
#include <functional>

class QLineEdit;

namespace forms {

class TextBox : public FormControl {
public:
    struct Events {
        std::function<void()> Change;
        std::function<void()> GotFocus;
        std::function<void()> LostFocus;
        std::function<void(int16_t& keyCode, int16_t shift)> KeyDown;
        std::function<void(int16_t& keyCode, int16_t shift)> KeyUp;
    } events;

    explicit TextBox(QWidget* container, const QString& text = {});
    QString typeName() const override { return QStringLiteral("TextBox"); }

    QString Text() const;
    void setText(const QString& text); // raises Change when the text differs
    int32_t SelStart() const;
    void setSelStart(int32_t position);
    QLineEdit* lineEdit() const;

private:
    class Widget;
};

} // namespace forms
