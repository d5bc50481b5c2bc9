// Qt key events as virtual-key codes, shift masks and character codes.
#include "platform/forms/KeyCodes.h"
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// One row of the table: a Qt key, its modifiers and the text the keyboard gives, followed by the
// expected virtual key, shift mask and character code.
struct KeyCase {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    int16_t virtualKey;
    int16_t shift;
    int16_t character;
};

TEST(KeyCodes, TranslatesQtKeyEvents)
{
    // The rows show the rules. The shift mask is Shift 1, Ctrl 2 and Alt 4, so all three give 7. A
    // letter maps to its upper-case code whichever case was typed. A shifted symbol maps to its
    // unshifted key, '!' to 49. A keypad digit gets its own virtual key (101 for 5) but the plain
    // character code. A key with no virtual key gives 0. Alt with a printable character gives
    // character code 0, while Alt+Return keeps 13.
    const KeyCase cases[] = {
        {Qt::Key_Return, Qt::NoModifier, "\r", 13, 0, 13},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", 13, 0, 13},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", 27, 0, 27},
        {Qt::Key_Space, Qt::NoModifier, " ", 32, 0, 32},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", 8, 0, 8},
        {Qt::Key_PageUp, Qt::NoModifier, "", 33, 0, 0},
        {Qt::Key_PageDown, Qt::NoModifier, "", 34, 0, 0},
        {Qt::Key_End, Qt::NoModifier, "", 35, 0, 0},
        {Qt::Key_Home, Qt::NoModifier, "", 36, 0, 0},
        {Qt::Key_Left, Qt::NoModifier, "", 37, 0, 0},
        {Qt::Key_Up, Qt::ShiftModifier, "", 38, 1, 0},
        {Qt::Key_Right, Qt::ControlModifier, "", 39, 2, 0},
        {Qt::Key_Down, Qt::AltModifier, "", 40, 4, 0},
        {Qt::Key_Delete, Qt::NoModifier, "\x7f", 46, 0, 0},
        {Qt::Key_F2, Qt::NoModifier, "", 113, 0, 0},
        {Qt::Key_F12, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, "", 123, 7, 0},
        {Qt::Key_A, Qt::NoModifier, "a", 65, 0, 97},
        {Qt::Key_A, Qt::ShiftModifier, "A", 65, 1, 65},
        {Qt::Key_C, Qt::ControlModifier, "\x03", 67, 2, 3},
        {Qt::Key_Z, Qt::NoModifier, "z", 90, 0, 122},
        {Qt::Key_0, Qt::NoModifier, "0", 48, 0, 48},
        {Qt::Key_Exclam, Qt::ShiftModifier, "!", 49, 1, 33},
        {Qt::Key_5, Qt::KeypadModifier, "5", 101, 0, 53},
        {Qt::Key_Shift, Qt::ShiftModifier, "", 16, 1, 0},
        {Qt::Key_Adiaeresis, Qt::NoModifier, "\xc3\xa4", 0, 0, 0xE4},
        // Alt with a character is a command and types none; AltGr and Ctrl+Alt type theirs.
        {Qt::Key_Z, Qt::AltModifier, "z", 90, 4, 0},
        {Qt::Key_Exclam, Qt::AltModifier | Qt::ShiftModifier, "!", 49, 5, 0},
        {Qt::Key_Return, Qt::AltModifier, "\r", 13, 4, 13},
        {Qt::Key_At, Qt::GroupSwitchModifier, "@", 50, 0, 64},
        {Qt::Key_At, Qt::ControlModifier | Qt::AltModifier, "@", 50, 6, 64},
        {Qt::Key_unknown, Qt::NoModifier, "", 0, 0, 0},
    };
    for (const KeyCase& c : cases) {
        // Each event is built as a key press; the release case is checked in the next test.
        const QKeyEvent event(QEvent::KeyPress, c.qtKey, c.modifiers, QString::fromUtf8(c.text));
        SCOPED_TRACE(testing::Message() << "Qt key 0x" << std::hex << c.qtKey);
        EXPECT_EQ(keys::virtualKeyFromQt(event), c.virtualKey);
        EXPECT_EQ(keys::shiftMaskFromQt(event), c.shift);
        EXPECT_EQ(keys::characterCodeFromQt(event), c.character);
    }
}

TEST(KeyCodes, ReleaseOfAModifierKeyLeavesItsOwnBitOut)
{
    // Releasing Ctrl while Ctrl and Shift are reported down gives mask 1, because the released
    // key's own bit is dropped.
    const QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(keys::virtualKeyFromQt(release), 17);
    EXPECT_EQ(keys::shiftMaskFromQt(release), 1);
    // The overload that takes bare modifiers gives Meta no bit: Ctrl 2 plus Alt 4 gives 6.
    EXPECT_EQ(keys::shiftMaskFromQt(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier), 6);
}

} // namespace
