#pragma once
// Turns the Qt events of an editor's widget (and of its inner widgets, for the mouse) into
// the component's events.
#include <QObject>

class QKeyEvent;
class QMouseEvent;

namespace editors {

class EditorBase;

class EditorEventBridge : public QObject {
public:
    explicit EditorEventBridge(EditorBase& owner);
    void watch(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPress(QKeyEvent& event);
    bool keyRelease(QKeyEvent& event);
    bool mouse(QWidget* source, QMouseEvent& event);
    void focusIn(QEvent& event);
    void focusOut(QEvent& event);
    void aboutToLoseFocus(QEvent& event);

    EditorBase& owner_;
    bool focused_ = false;
    bool resending_ = false;
};

} // namespace editors
