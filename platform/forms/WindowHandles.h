#pragma once
// Per-process window handles: a unique non-zero Long for a widget, without making it a native
// window. Numbers are never reused; a destroyed widget's number no longer resolves.
#include <cstdint>

class QWidget;

namespace forms {

int32_t windowHandleOf(QWidget* widget);   // 0 for a null widget
QWidget* widgetOfHandle(int32_t handle);   // nullptr when unknown or destroyed

} // namespace forms
