#pragma once
// What every editor component shares over its Qt widget: the extender, the events that
// come from the widget's Qt events (keys as virtual-key codes, mouse in twips, focus,
// validation), font name and size, and the OLE back colour.
#include "platform/editors/EditorEvents.h"
#include "platform/forms/ContainedControl.h"
#include <QPointer>
#include <memory>

class QKeyEvent;

namespace editors {

class EditorEventBridge;

class EditorBase : public forms::ContainedControl {
public:
    ~EditorBase() override;

    QString fontName() const { return fontName_; }
    void setFontName(const QString& name);
    // The size is kept as given (a caller may compute 0 or less from an unset row height);
    // the widget draws with at least 1 point.
    double fontSize() const { return fontSize_; }
    void setFontSize(double points);

    // OLE colour (0x00BBGGRR or 0x800000nn); Invalid property value (380) for other values.
    uint32_t backColor() const { return backColor_; }
    void setBackColor(uint32_t oleColor);

    // Where the focus goes when the component is hidden or disabled while it holds the focus
    // (its owner's main view). Without one, or while that widget cannot take the focus, Qt
    // chooses (the next widget of the tab chain, possibly outside the owner).
    void setFocusFallback(QWidget* widget) { fallback_ = widget; }
    // Hiding or disabling a focused component moves the focus at once, without validation.
    void setVisible(bool visible) override;
    void setEnabled(bool enabled) override;

    // True while one of this component's events is being raised (so an owner can refuse to
    // destroy it from inside its own handler).
    bool isRaisingEvent() const { return raisingDepth_ > 0; }
    // True while the KeyDown of an Alt command is raised (AccessKeys.h): the key types nothing
    // and the component does not act on it, so an owner's handler must not act on it either.
    bool isCommandKey() const { return commandKey_; }

protected:
    EditorBase(QWidget* widget, EditorEvents& events);

    // A key press that no handler cancelled; return true when the component handled it
    // itself (the widget then does not see it). keyCode and keyAscii are after the handlers.
    virtual bool handleKey(QKeyEvent& event, int16_t keyCode, int16_t keyAscii);
    // Which palette role setBackColor paints.
    virtual void applyBackColor(const QColor& color);
    // The widget has just taken a new font name or size.
    virtual void fontApplied() {}
    // Closes the component's drop-down part, if it has one and it is open. Called when the
    // widget is hidden or disabled: an open list or calendar never outlives its editor's view.
    virtual void closeDropDown() {}
    // Makes every further Qt child of the widget report its mouse events too.
    void watchChildren();

    // Raises an event with the "raising" mark set. Returns false when the component was
    // destroyed by the handler.
    template <typename Fn, typename... Args>
    bool raise(const Fn& callback, Args&&... args)
    {
        if (!callback)
            return true;
        auto alive = alive_;
        ++raisingDepth_;
        callback(std::forward<Args>(args)...);
        if (!*alive)
            return false;
        --raisingDepth_;
        return true;
    }

    EditorEvents& baseEvents() { return events_; }

private:
    friend class EditorEventBridge;
    void handFocusToFallback();

    EditorEvents& events_;
    QPointer<QWidget> fallback_;
    std::unique_ptr<EditorEventBridge> bridge_;
    QPointer<QWidget> owned_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    int raisingDepth_ = 0;
    bool commandKey_ = false;
    QString fontName_;
    double fontSize_ = 8.25;
    uint32_t backColor_ = 0x80000005;
};

} // namespace editors
