#pragma once
// Keeps the focus on a widget whose Validate handler cancelled a focus change: the focus
// events of that change are held back and the focus is put back before the change returns,
// so neither the widget nor the one that would have taken the focus hears of it.
class QWidget;

namespace editors {

// Call while the widget receives QEvent::FocusAboutToChange.
void keepFocusOn(QWidget* widget);

} // namespace editors
