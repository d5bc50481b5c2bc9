#pragma once
// Turns the Qt events of an editor's widget (and of its inner widgets, for the mouse) into
// the component's events. Inner widgets made later (a drop-down's popup list) are watched
// as they appear; every mouse event is told in the editor widget's own coordinates.
#include "platform/forms/KeyCodes.h"
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QPointF>
#include <utility>
#include <vector>

class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;

namespace editors {

class EditorBase;

class EditorEventBridge : public QObject {
public:
    explicit EditorEventBridge(EditorBase& owner);
    void watch(QWidget* widget);
    // Runs a focus move the program makes (the component is being hidden or disabled): no
    // validation is asked for it.
    template <typename Move>
    void leaveQuietly(Move&& move)
    {
        const bool was = leavingQuietly_;
        leavingQuietly_ = true;
        move();
        leavingQuietly_ = was;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPress(QKeyEvent& event);
    bool keyPressOf(QKeyEvent& event); // true when the widget is not to act on the key
    void command(QKeyEvent& event);
    void resend(QEvent& event);        // delivers the event to the widget past this filter
    bool keyRelease(QKeyEvent& event);
    bool inputMethod(QInputMethodEvent& event);
    bool mouse(QWidget* receiver, QMouseEvent& event);
    void watchTree(QWidget* widget);
    void focusIn(QEvent& event);
    void focusOut(QEvent& event);
    void aboutToLoseFocus(QEvent& event);

    EditorBase& owner_;
    // The last mouse event told: an event an inner widget ignores goes on to its parents,
    // which are watched too, as a copy with the same stamp; it must not be told twice.
    struct MouseStamp {
        int type = 0;
        quint64 timestamp = 0;
        QPointF globalPosition;
        bool operator==(const MouseStamp&) const = default;
    };
    MouseStamp lastMouse_;
    QPointer<QWidget> lastMouseReceiver_;
    bool focused_ = false;
    bool leavingQuietly_ = false;
    int hides_ = 0; // times the widget was hidden, to see a key handler move the editor away
    bool resending_ = false;
    keys::KeyUps keyUps_;
};

} // namespace editors
