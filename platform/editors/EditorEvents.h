#pragma once
// The events an editor component raises, as callbacks; an unset callback is skipped.
// Arguments passed by reference go back to the component: a key code or character set to 0
// means "no key" (the widget does not act on it), Cancel set to true keeps the focus.
// Coordinates are twips relative to the component, buttons 1 left, 2 right, 4 middle.
#include <QString>
#include <cstdint>
#include <functional>

namespace editors {

struct EditorEvents {
    std::function<void()> Change;
    std::function<void()> Click;
    std::function<void()> DblClick;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    std::function<void(int16_t& keyCode, int16_t& shift)> KeyDown;
    std::function<void(int16_t& keyAscii)> KeyPress;
    std::function<void(int16_t& keyCode, int16_t& shift)> KeyUp;
    std::function<void(int16_t& button, int16_t& shift, float& x, float& y)> MouseDown;
    std::function<void(int16_t& button, int16_t& shift, float& x, float& y)> MouseMove;
    std::function<void(int16_t& button, int16_t& shift, float& x, float& y)> MouseUp;
    // Raised before the focus leaves a visible, enabled component for another widget.
    std::function<void(bool& cancel)> Validate;
};

struct DatePickerEvents : EditorEvents {
    std::function<void()> DropDown;
    std::function<void()> CloseUp;
    // A callback field ("X..." in the custom format) asks for its text; callbackField is a
    // copy, so what a handler assigns to it is dropped.
    std::function<void(QString& callbackField, QString& formattedString)> Format;
    // A key went down while a callback field was current; a date assigned to callbackDate
    // becomes the picker's value.
    std::function<void(int16_t keyCode, int16_t shift, const QString& callbackField, double& callbackDate)>
        CallbackKeyDown;
};

} // namespace editors
