#pragma once
// Translation of Qt key events into the key vocabulary of the component events: Windows
// virtual-key codes, the shift mask (1 Shift, 2 Ctrl, 4 Alt) and character codes.
#include <Qt>
#include <cstdint>

class QKeyEvent;

namespace keys {

// Virtual-key codes the components and the control test for.
enum VirtualKey : int16_t {
    vkBack = 8, vkTab = 9, vkReturn = 13, vkShift = 16, vkControl = 17, vkMenu = 18,
    vkEscape = 27, vkSpace = 32, vkPrior = 33, vkNext = 34, vkEnd = 35, vkHome = 36,
    vkLeft = 37, vkUp = 38, vkRight = 39, vkDown = 40, vkInsert = 45, vkDelete = 46,
    vkF1 = 112, vkF2 = 113, vkF12 = 123,
    vkProcessKey = 229, // a key an input method took
    vkPacket = 231,     // a key without a code of its own that typed a character
};

enum ShiftMask : int16_t { shiftNone = 0, shiftShift = 1, shiftCtrl = 2, shiftAlt = 4 };

// The virtual-key code of a key press or release: letters and digits as their upper-case
// character code, F1..F24 from 112, the navigation and editing keys as listed above, the
// keypad's Enter as Enter. 0 for a key without a code.
int16_t virtualKeyFromQt(int qtKey);
int16_t virtualKeyFromQt(const QKeyEvent& event);

// The shift mask of keyboard modifiers: 1 Shift, 2 Ctrl, 4 Alt (others ignored).
int16_t shiftMaskFromQt(Qt::KeyboardModifiers modifiers);
// The shift mask of a key event; the press of Shift, Ctrl or Alt itself includes its own bit
// (Qt leaves it out), its release does not.
int16_t shiftMaskFromQt(const QKeyEvent& event);

// The character code a key press types: 13 Enter, 27 Esc, 8 Backspace, 9 Tab, Ctrl+letter
// as 1..26, otherwise the first UTF-16 unit of the typed text. 0 when the press types nothing,
// an Alt command among them (AccessKeys.h).
int16_t characterCodeFromQt(const QKeyEvent& event);

} // namespace keys
