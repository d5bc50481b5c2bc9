#pragma once
// Keeps the focus on a widget whose Validate handler cancelled a focus change: the focus
// events of that change are held back and the focus is put back before the change returns,
// so neither the widget nor the one that would have taken the focus hears of it.
class QWidget;

namespace forms {

// Call while the widget receives QEvent::FocusAboutToChange.
void keepFocusOn(QWidget* widget);

// True from keepFocusOn until the focus is back on the keeper: the focus seen outside the
// keeper meanwhile is about to return, so it has not left.
bool focusChangeVetoed();

} // namespace forms
