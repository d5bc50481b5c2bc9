#include "platform/editors/EditorEventBridge.h"
#include "platform/editors/EditorBase.h"
#include "platform/editors/FocusVeto.h"
#include "platform/forms/KeyCodes.h"
#include "platform/runtime/Screen.h"
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace editors {
namespace {

int16_t buttonCode(Qt::MouseButtons buttons)
{
    int16_t code = 0;
    if (buttons & Qt::LeftButton)
        code |= 1;
    if (buttons & Qt::RightButton)
        code |= 2;
    if (buttons & Qt::MiddleButton)
        code |= 4;
    return code;
}

// Focus moving into or out of a popup (a drop-down list or calendar) or into another
// application leaves the focus where it is as far as the form is concerned.
bool movesFocusWithinForm(const QEvent& event)
{
    const auto reason = static_cast<const QFocusEvent&>(event).reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && reason != Qt::NoFocusReason;
}

} // namespace

EditorEventBridge::EditorEventBridge(EditorBase& owner) : owner_(owner) {}

void EditorEventBridge::watch(QWidget* widget) { widget->installEventFilter(this); }

bool EditorEventBridge::eventFilter(QObject* watched, QEvent* event)
{
    if (resending_)
        return false;
    QWidget* main = owner_.widget();
    const bool onMain = watched == main;
    switch (event->type()) {
    case QEvent::KeyPress:
        return onMain && keyPress(static_cast<QKeyEvent&>(*event));
    case QEvent::KeyRelease:
        return onMain && keyRelease(static_cast<QKeyEvent&>(*event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::MouseButtonDblClick:
        return mouse(static_cast<QWidget*>(watched), static_cast<QMouseEvent&>(*event));
    case QEvent::FocusIn:
        if (onMain)
            focusIn(*event);
        return false;
    case QEvent::FocusOut:
        if (onMain)
            focusOut(*event);
        return false;
    case QEvent::FocusAboutToChange:
        if (onMain)
            aboutToLoseFocus(*event);
        return false;
    default:
        return false;
    }
}

bool EditorEventBridge::keyPress(QKeyEvent& event)
{
    EditorEvents& events = owner_.baseEvents();
    int16_t keyCode = keys::virtualKeyFromQt(event);
    int16_t shift = keys::shiftMaskFromQt(event.modifiers());
    if (keyCode != 0) {
        if (!owner_.raise(events.KeyDown, keyCode, shift))
            return true;
        if (keyCode == 0)
            return true;
    }
    int16_t keyAscii = keys::characterCodeFromQt(event);
    if (keyAscii != 0) {
        const int16_t typed = keyAscii;
        if (!owner_.raise(events.KeyPress, keyAscii))
            return true;
        if (keyAscii == 0)
            return true;
        if (keyAscii != typed) {
            // The handler replaced the character: the widget types the new one instead.
            const QChar replacement{char16_t(uint16_t(keyAscii))};
            QKeyEvent substitute(QEvent::KeyPress, replacement.isLetterOrNumber() ? 0 : event.key(),
                                 event.modifiers(), QString(replacement), event.isAutoRepeat());
            if (owner_.handleKey(substitute, keyCode, keyAscii))
                return true;
            resending_ = true;
            QCoreApplication::sendEvent(owner_.widget(), &substitute);
            resending_ = false;
            return true;
        }
    }
    return owner_.handleKey(event, keyCode, keyAscii);
}

bool EditorEventBridge::keyRelease(QKeyEvent& event)
{
    if (event.isAutoRepeat())
        return false;
    int16_t keyCode = keys::virtualKeyFromQt(event);
    if (keyCode == 0)
        return false;
    int16_t shift = keys::shiftMaskFromQt(event.modifiers());
    if (!owner_.raise(owner_.baseEvents().KeyUp, keyCode, shift))
        return true;
    return keyCode == 0;
}

bool EditorEventBridge::mouse(QWidget* source, QMouseEvent& event)
{
    EditorEvents& events = owner_.baseEvents();
    if (event.type() == QEvent::MouseButtonDblClick) {
        owner_.raise(events.DblClick);
        return false;
    }
    const QPoint pos = owner_.widget()->mapFrom(source, event.position().toPoint());
    int16_t button = event.type() == QEvent::MouseMove ? buttonCode(event.buttons()) : buttonCode(event.button());
    int16_t shift = keys::shiftMaskFromQt(event.modifiers());
    float x = float(runtime::twipsFromPixelsX(pos.x()));
    float y = float(runtime::twipsFromPixelsY(pos.y()));
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        owner_.raise(events.MouseDown, button, shift, x, y);
        break;
    case QEvent::MouseButtonRelease:
        owner_.raise(events.MouseUp, button, shift, x, y);
        break;
    default:
        owner_.raise(events.MouseMove, button, shift, x, y);
        break;
    }
    return false;
}

void EditorEventBridge::focusIn(QEvent& event)
{
    if (focused_ || !movesFocusWithinForm(event))
        return;
    focused_ = true;
    owner_.raise(owner_.baseEvents().GotFocus);
}

void EditorEventBridge::focusOut(QEvent& event)
{
    if (!focused_ || !movesFocusWithinForm(event))
        return;
    focused_ = false;
    owner_.raise(owner_.baseEvents().LostFocus);
}

void EditorEventBridge::aboutToLoseFocus(QEvent& event)
{
    // Hiding or disabling the editor moves the focus without asking: no validation then.
    QWidget* main = owner_.widget();
    if (!focused_ || !movesFocusWithinForm(event) || !main->isVisible() || !main->isEnabled())
        return;
    bool cancel = false;
    if (!owner_.raise(owner_.baseEvents().Validate, cancel))
        return;
    if (cancel)
        keepFocusOn(main);
}

} // namespace editors
