#pragma once
// Access keys of captions: "&" marks the next character as the key, "&&" is a literal "&".
// An Alt combination on a form is a command: the access key it names takes it before any
// control sees it, and a control that gets it all the same types nothing and does not act on it.
#include <QChar>
#include <QKeyEvent>
#include <QString>

namespace forms {

// The access key of caption upper-cased, or a null QChar when it has none.
QChar accessKeyOf(const QString& caption);
// The caption as displayed: markers removed, "&&" shown as "&".
QString displayedCaption(const QString& caption);

// True for a key press with Alt that carries a character to type. AltGr is no Alt here: X11
// and Wayland report it as a modifier of its own (or none), some platforms as Ctrl+Alt;
// either way the character it gives is typed.
bool isAltCommand(const QKeyEvent& event);
// The same key press without its text: what a text-taking widget acts on for an Alt command,
// so that the key still reaches its key handlers and types nothing.
QKeyEvent withoutText(const QKeyEvent& event);

} // namespace forms
