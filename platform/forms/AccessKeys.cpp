/*
 * Finds the access key that "&" marks in a caption, strips the markers for display, and tells an
 * Alt command from a typed character. accessKeyOf and displayedCaption both scan left to right and
 * treat "&" as an escape for the character after it. isAltCommand and withoutText let a text
 * widget keep a key's handling while dropping its character.
 */
#include "platform/forms/AccessKeys.h"

namespace forms {

QChar accessKeyOf(const QString& caption)
{
    // The loop stops before the last character, so a trailing "&" names no key: "Save&" gives a
    // null QChar, and "&&x&y" skips the "&&" and returns 'Y'.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] == u'&') {
            ++i; // "&&" is a literal ampersand
            continue;
        }
        return caption[i + 1].toUpper();
    }
    return {};
}

QString displayedCaption(const QString& caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // "a&&b" becomes "a&b" and "a&b" becomes "ab", while a trailing "&" has nothing after it
        // and is kept: "ab&" stays "ab&".
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        out += caption[i];
    }
    return out;
}

bool isAltCommand(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // Ctrl and group-switch presses are excluded, so an AltGr that arrives as Ctrl+Alt still types
    // its character.
    if (event.type() != QEvent::KeyPress || !(modifiers & Qt::AltModifier) ||
        (modifiers & (Qt::ControlModifier | Qt::GroupSwitchModifier)))
        return false;
    const QString text = event.text();
    // Enter, Tab, Backspace and Esc carry control characters and keep their meaning.
    return !text.isEmpty() && text.at(0).category() != QChar::Other_Control;
}

QKeyEvent withoutText(const QKeyEvent& event)
{
    return QKeyEvent(event.type(), event.key(), event.modifiers(), event.nativeScanCode(), event.nativeVirtualKey(),
                     event.nativeModifiers(), QString(), event.isAutoRepeat(), quint16(event.count()), event.device());
}

} // namespace forms
