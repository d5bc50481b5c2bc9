/*
 * Maps Qt key events onto virtual-key codes, the shift mask and character codes, and tracks
 * key-ups through KeyUps. virtualKeyFromQt on an event tries the keypad first, then the Qt key,
 * then a shifted digit's symbol. KeyUps::pressed has to see each press with its character code so
 * released can later answer vkPacket for keys that have no code.
 */
#include "platform/forms/KeyCodes.h"
#include "platform/forms/AccessKeys.h"
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <algorithm>

namespace keys {

int16_t virtualKeyFromQt(int qtKey)
{
    // Letters and digits are counted from Key_A or Key_0, so Key_C gives 'C' (67) and Key_7 gives
    // '7' (55).
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return static_cast<int16_t>('A' + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return static_cast<int16_t>('0' + (qtKey - Qt::Key_0));
    // F keys count up from vkF1: Key_F3 gives 114.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<int16_t>(vkF1 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Backspace: return vkBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vkTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vkReturn;
    case Qt::Key_Shift: return vkShift;
    case Qt::Key_Control: return vkControl;
    case Qt::Key_Alt: return vkMenu;
    case Qt::Key_Escape: return vkEscape;
    case Qt::Key_Space: return vkSpace;
    case Qt::Key_PageUp: return vkPrior;
    case Qt::Key_PageDown: return vkNext;
    case Qt::Key_End: return vkEnd;
    case Qt::Key_Home: return vkHome;
    case Qt::Key_Left: return vkLeft;
    case Qt::Key_Up: return vkUp;
    case Qt::Key_Right: return vkRight;
    case Qt::Key_Down: return vkDown;
    case Qt::Key_Insert: return vkInsert;
    case Qt::Key_Delete: return vkDelete;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Print: return 44;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    // Punctuation of a US layout, as the OEM codes.
    case Qt::Key_Semicolon: case Qt::Key_Colon: return 186;
    // A key's unshifted and shifted symbols share one code, so '=' and '+' both give 187.
    case Qt::Key_Equal: case Qt::Key_Plus: return 187;
    case Qt::Key_Comma: case Qt::Key_Less: return 188;
    case Qt::Key_Minus: case Qt::Key_Underscore: return 189;
    case Qt::Key_Period: case Qt::Key_Greater: return 190;
    case Qt::Key_Slash: case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash: case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return 222;
    // Any other key gives 0.
    default: return 0;
    }
}

// Shifted digits arrive as their symbols ('!' for Shift+1); the key code stays the digit's.
static int16_t shiftedDigitKey(const QKeyEvent& event)
{
    // Each symbol's index is its digit: ')' is at 0 and '!' at 1, so Shift+1 reported as '!'
    // yields '1' (49).
    static const char16_t kSymbols[] = u")!@#$%^&*(";
    const int key = event.key();
    for (int digit = 0; digit < 10; ++digit)
        if (key == kSymbols[digit])
            return static_cast<int16_t>('0' + digit);
    return 0;
}

int16_t virtualKeyFromQt(const QKeyEvent& event)
{
    // Keypad keys arrive as the ordinary digit or symbol keys with KeypadModifier, so they are
    // told apart before the general table; keypad 5 gives 96 + 5 = 101.
    if (event.modifiers() & Qt::KeypadModifier) {
        const int key = event.key();
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return static_cast<int16_t>(96 + (key - Qt::Key_0)); // numeric keypad digits
        switch (key) {
        case Qt::Key_Asterisk: return 106;
        case Qt::Key_Plus: return 107;
        case Qt::Key_Minus: return 109;
        case Qt::Key_Period: return 110;
        case Qt::Key_Slash: return 111;
        default: break;
        }
    }
    // Only when the plain table has no code is the shifted-digit symbol tried.
    if (const int16_t code = virtualKeyFromQt(event.key()))
        return code;
    return shiftedDigitKey(event);
}

int16_t shiftMaskFromQt(Qt::KeyboardModifiers modifiers)
{
    int16_t mask = shiftNone;
    if (modifiers & Qt::ShiftModifier)
        mask |= shiftShift;
    if (modifiers & Qt::ControlModifier)
        mask |= shiftCtrl;
    if (modifiers & Qt::AltModifier)
        mask |= shiftAlt;
    return mask;
}

int16_t shiftMaskFromQt(const QKeyEvent& event)
{
    int16_t mask = shiftMaskFromQt(event.modifiers());
    const bool press = event.type() == QEvent::KeyPress;
    // A press sets the key's own bit and a release clears it: pressing Ctrl alone gives 2 and
    // releasing it gives 0, whatever Qt reports for Ctrl then.
    const auto own = [&](int16_t bit) { mask = static_cast<int16_t>(press ? (mask | bit) : (mask & ~bit)); };
    switch (event.key()) {
    case Qt::Key_Shift: own(shiftShift); break;
    case Qt::Key_Control: own(shiftCtrl); break;
    case Qt::Key_Alt: own(shiftAlt); break;
    default: break;
    }
    return mask;
}

int16_t characterCodeFromQt(const QKeyEvent& event)
{
    // Checked first so an Alt command yields no character, even for the keys listed below.
    if (forms::isAltCommand(event))
        return 0; // a command, no character
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    default: break;
    }
    // Ctrl+letter gives the letter's place in the alphabet: Ctrl+C gives 3.
    if ((event.modifiers() & Qt::ControlModifier) && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        return static_cast<int16_t>(1 + (event.key() - Qt::Key_A));
    const QString text = event.text();
    if (text.isEmpty())
        return 0;
    const char16_t unit = text.at(0).unicode();
    // Control characters in the text other than Backspace, Tab, Enter and Esc, and DEL (127),
    // count as typing nothing.
    if ((unit < 32 && unit != 8 && unit != 9 && unit != 13 && unit != 27) || unit == 127)
        return 0;
    return static_cast<int16_t>(unit);
}

void KeyUps::pressed(const QKeyEvent& event, int16_t keyAscii)
{
    // Only presses that typed a character, are not auto-repeats and have no virtual-key code are
    // remembered; the rest end with their own code or with no key-up.
    if (keyAscii == 0 || event.isAutoRepeat() || virtualKeyFromQt(event) != 0)
        return;
    // The scan code joins the Qt key so two physical keys that report the same symbol are tracked
    // apart; a key already held is not added twice.
    const std::pair key{event.key(), event.nativeScanCode()};
    if (std::find(typingKeysDown_.begin(), typingKeysDown_.end(), key) == typingKeysDown_.end())
        typingKeysDown_.push_back(key);
}

int16_t KeyUps::released(const QKeyEvent& event)
{
    if (event.isAutoRepeat())
        return 0;
    // A key with a code ends with that code whether or not it typed anything.
    if (const int16_t code = virtualKeyFromQt(event))
        return code;
    const auto typing = std::find(typingKeysDown_.begin(), typingKeysDown_.end(),
                                  std::pair{event.key(), event.nativeScanCode()});
    if (typing == typingKeysDown_.end())
        return 0;
    // Erasing makes vkPacket come once per press; a release with no recorded press gives 0.
    typingKeysDown_.erase(typing);
    return vkPacket;
}

int16_t KeyUps::committed(const QInputMethodEvent& event)
{
    // Pure composing updates, with no committed text and no replacement, give no key-up.
    return event.commitString().isEmpty() && event.replacementLength() == 0 ? 0 : vkProcessKey;
}

} // namespace keys
