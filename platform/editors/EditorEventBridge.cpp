#include "platform/editors/EditorEventBridge.h"
#include "platform/editors/EditorBase.h"
#include "platform/forms/AccessKeys.h"
#include "platform/forms/FocusVeto.h"
#include "platform/forms/KeyCodes.h"
#include "platform/runtime/Screen.h"
#include <QChildEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <utility>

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

void EditorEventBridge::watchTree(QWidget* widget)
{
    widget->setMouseTracking(true);
    watch(widget);
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        child->setMouseTracking(true);
        watch(child);
    }
}

bool EditorEventBridge::eventFilter(QObject* watched, QEvent* event)
{
    if (resending_)
        return false;
    QWidget* main = owner_.widget();
    if (!main)
        return false;
    const bool onMain = watched == main;
    switch (event->type()) {
    case QEvent::ChildPolished:
        // A widget polished inside a watched one (a combo's popup list made at its first
        // drop-down) reports its mouse events too.
        if (QObject* child = static_cast<QChildEvent*>(event)->child(); child && child->isWidgetType())
            watchTree(static_cast<QWidget*>(child));
        return false;
    case QEvent::Hide:
    case QEvent::EnabledChange:
        if (onMain && (!main->isVisible() || !main->isEnabled())) {
            ++hides_;
            owner_.closeDropDown();
        }
        return false;
    case QEvent::KeyPress:
        return onMain && keyPress(static_cast<QKeyEvent&>(*event));
    case QEvent::KeyRelease:
        return onMain && keyRelease(static_cast<QKeyEvent&>(*event));
    case QEvent::InputMethod:
        return onMain && inputMethod(static_cast<QInputMethodEvent&>(*event));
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
    if (!forms::isAltCommand(event))
        return keyPressOf(event);
    command(event);
    return true;
}

void EditorEventBridge::command(QKeyEvent& event)
{
    // An Alt combination is a command: its KeyDown is told, but it types nothing and nothing
    // acts on it (a check box would tick at Alt+Space, a button press itself). Left unaccepted,
    // it goes on to the containers, as a key the widget has no use for does.
    event.ignore();
    int16_t keyCode = keys::virtualKeyFromQt(event);
    if (keyCode == 0)
        return;
    int16_t shift = keys::shiftMaskFromQt(event.modifiers());
    const bool was = std::exchange(owner_.commandKey_, true);
    const auto alive = owner_.alive_;
    owner_.raise(owner_.baseEvents().KeyDown, keyCode, shift);
    if (*alive)
        owner_.commandKey_ = was;
}

void EditorEventBridge::resend(QEvent& event)
{
    resending_ = true;
    QCoreApplication::sendEvent(owner_.widget(), &event);
    resending_ = false;
}

bool EditorEventBridge::keyPressOf(QKeyEvent& event)
{
    EditorEvents& events = owner_.baseEvents();
    int16_t keyCode = keys::virtualKeyFromQt(event);
    int16_t shift = keys::shiftMaskFromQt(event.modifiers());
    // A key whose handler hid the editor (it left the cell, and may be back over the next
    // one, reloaded) is spent: the widget must not act on it as well.
    const int hidesBefore = hides_;
    const auto spent = [&] { return hides_ != hidesBefore; };
    if (keyCode != 0) {
        if (!owner_.raise(events.KeyDown, keyCode, shift))
            return true;
        if (keyCode == 0)
            return true;
    }
    int16_t keyAscii = keys::characterCodeFromQt(event);
    keyUps_.pressed(event, keyAscii);
    if (keyAscii != 0) {
        const int16_t typed = keyAscii;
        if (!owner_.raise(events.KeyPress, keyAscii))
            return true;
        if (keyAscii == 0 || spent())
            return true;
        if (keyAscii != typed) {
            // The handler replaced the character: the widget types the new one instead.
            const QChar replacement{char16_t(uint16_t(keyAscii))};
            QKeyEvent substitute(QEvent::KeyPress, replacement.isLetterOrNumber() ? 0 : event.key(),
                                 event.modifiers(), QString(replacement), event.isAutoRepeat());
            if (!owner_.handleKey(substitute, keyCode, keyAscii))
                resend(substitute);
            return true;
        }
    }
    return spent() || owner_.handleKey(event, keyCode, keyAscii);
}

bool EditorEventBridge::keyRelease(QKeyEvent& event)
{
    int16_t keyCode = keyUps_.released(event);
    if (keyCode == 0)
        return false;
    int16_t shift = keys::shiftMaskFromQt(event.modifiers());
    if (!owner_.raise(owner_.baseEvents().KeyUp, keyCode, shift))
        return true;
    return keyCode == 0;
}

bool EditorEventBridge::inputMethod(QInputMethodEvent& event)
{
    int16_t keyCode = keys::KeyUps::committed(event);
    if (keyCode == 0)
        return false; // still composing: nothing is typed yet
    // The widget takes the edit first, so that an owner reading the text at key-up finds it.
    resend(event);
    if (event.isAccepted()) {
        int16_t shift = keys::shiftNone;
        owner_.raise(owner_.baseEvents().KeyUp, keyCode, shift);
    }
    return true;
}

bool EditorEventBridge::mouse(QWidget* receiver, QMouseEvent& event)
{
    const MouseStamp stamp{int(event.type()), event.timestamp(), event.globalPosition()};
    const bool propagated = stamp == lastMouse_ && lastMouseReceiver_ && receiver->isAncestorOf(lastMouseReceiver_);
    lastMouse_ = stamp;
    lastMouseReceiver_ = receiver;
    if (propagated)
        return false;
    EditorEvents& events = owner_.baseEvents();
    if (event.type() == QEvent::MouseButtonDblClick) {
        owner_.raise(events.DblClick);
        return false;
    }
    // From the screen position: the source may be a popup outside the editor's own tree.
    const QPoint pos = owner_.widget()->mapFromGlobal(event.globalPosition()).toPoint();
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
    if (!focused_ || leavingQuietly_ || !movesFocusWithinForm(event) || !main->isVisible() || !main->isEnabled())
        return;
    // One click asks once: its press moves the focus, then the pressed widget's handler may
    // again; the second move is refused with the first.
    const bool byClick = static_cast<const QFocusEvent&>(event).reason() == Qt::MouseFocusReason;
    if (byClick && forms::clickFocusRefused()) {
        forms::keepFocusOn(main, true);
        return;
    }
    bool cancel = false;
    if (!owner_.raise(owner_.baseEvents().Validate, cancel))
        return;
    if (cancel)
        forms::keepFocusOn(main, byClick);
}

} // namespace editors
