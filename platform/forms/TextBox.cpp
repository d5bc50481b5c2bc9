/*
 * Wraps a QLineEdit subclass whose overridden event handlers raise the text box's callbacks. Key
 * presses go through KeyDown first, and the handler may zero the key code to swallow it. Presses
 * and releases are then tracked by keys::KeyUps so each key-up is reported with a code. Focus
 * events count only when focus moves between controls, and Change follows the line edit's
 * textChanged signal.
 */
#include "platform/forms/TextBox.h"
#include "platform/forms/AccessKeys.h"
#include "platform/forms/KeyCodes.h"
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace forms {

// Turns the line edit's Qt events into the text box's events.
class TextBox::Widget final : public QLineEdit {
public:
    Widget(TextBox& owner, QWidget* parent) : QLineEdit(parent), owner_(owner) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // An Alt command is handled again as the copy made by withoutText, and that copy's
        // acceptance is carried back to the original event.
        if (isAltCommand(*event)) {
            QKeyEvent command = withoutText(*event);
            keyPressEvent(&command);
            event->setAccepted(command.isAccepted());
            return;
        }
        // A key without a code (a letter beyond the US layout's) raises no KeyDown, and so
        // cannot be taken for one a handler swallowed.
        if (int16_t key = keys::virtualKeyFromQt(*event); key != 0 && owner_.events.KeyDown) {
            owner_.events.KeyDown(key, keys::shiftMaskFromQt(*event));
            // KeyDown takes the code by reference. A handler that sets it to 0 stops the line edit
            // from seeing the key, and nothing is recorded for a key-up.
            if (key == 0) { // the handler swallowed the key
                event->accept();
                return;
            }
        }
        // The press is recorded before the line edit handles it, so the matching release can
        // report the character code.
        keyUps_.pressed(*event, keys::characterCodeFromQt(*event));
        QLineEdit::keyPressEvent(event);
    }
    void keyReleaseEvent(QKeyEvent* event) override
    {
        QLineEdit::keyReleaseEvent(event);
        // The line edit handles the release first, then KeyUp is raised with the code that keyUps_
        // pairs to it.
        if (int16_t key = keyUps_.released(*event); key != 0 && owner_.events.KeyUp)
            owner_.events.KeyUp(key, keys::shiftMaskFromQt(*event));
    }
    void inputMethodEvent(QInputMethodEvent* event) override
    {
        QLineEdit::inputMethodEvent(event);
        // A commit from an input method has no key release, so its KeyUp is raised here, and only
        // when the line edit accepted the event.
        if (int16_t key = keys::KeyUps::committed(*event); key != 0 && event->isAccepted() && owner_.events.KeyUp)
            owner_.events.KeyUp(key, keys::shiftNone);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        if (owner_.events.GotFocus && movedBetweenControls(event->reason()))
            owner_.events.GotFocus();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        if (owner_.events.LostFocus && movedBetweenControls(event->reason()))
            owner_.events.LostFocus();
    }

private:
    // Switching windows or opening a menu does not move the focus between the form's controls.
    static bool movedBetweenControls(Qt::FocusReason reason)
    {
        return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
    }
    TextBox& owner_;
    keys::KeyUps keyUps_;
};

TextBox::TextBox(QWidget* container, const QString& text) : FormControl(new Widget(*this, container))
{
    // The text is set before textChanged is connected, so the starting text raises no Change.
    lineEdit()->setText(text);
    QObject::connect(lineEdit(), &QLineEdit::textChanged, lineEdit(), [this] {
        if (events.Change)
            events.Change();
    });
    lineEdit()->show();
}

QLineEdit* TextBox::lineEdit() const { return static_cast<QLineEdit*>(widget()); }
QString TextBox::Text() const { return lineEdit()->text(); }
void TextBox::setText(const QString& text) { lineEdit()->setText(text); }
int32_t TextBox::SelStart() const { return lineEdit()->cursorPosition(); }
// The position is clamped to the text: on "abc", 10 puts the cursor at 3 and -5 puts it at 0.
void TextBox::setSelStart(int32_t position) { lineEdit()->setCursorPosition(std::clamp<int32_t>(position, 0, lineEdit()->text().size())); }

} // namespace forms
