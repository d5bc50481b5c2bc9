#pragma once
// Keeps the focus on a widget whose Validate handler cancelled a focus change: the focus
// events of that change are held back and the focus is put back before the change returns,
// so neither the widget nor the one that would have taken the focus hears of it.
class QWidget;

namespace forms {

// Call while the widget receives QEvent::FocusAboutToChange. byClick: the change comes from
// a mouse press, whose further focus moves (the pressed widget's own) are refused with it.
void keepFocusOn(QWidget* widget, bool byClick = false);

// True from keepFocusOn until the focus is back on the keeper: the focus seen outside the
// keeper meanwhile is about to return, so it has not left.
bool focusChangeVetoed();

// True for the rest of a click whose focus change was refused: a further move of the same
// click is refused without asking again.
bool clickFocusRefused();

} // namespace forms
