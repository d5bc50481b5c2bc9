#pragma once
// Translation of Qt key events into the key vocabulary of the component events: Windows
// virtual-key codes, the shift mask (1 Shift, 2 Ctrl, 4 Alt) and character codes.
#include <Qt>
#include <QtGlobal>
#include <cstdint>
#include <utility>
#include <vector>

class QInputMethodEvent;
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

// The key-ups that end what a user puts into a component, the same for every component that
// raises key-ups, so that an owner reading the text at key-up hears of every way text gets in:
// a key with a code ends with its own; a key without a code that typed a character ends with
// vkPacket, once, when it comes up; an input method's edit ends with vkProcessKey once the
// widget holds it. A key without a code that typed nothing raises no key-up.
class KeyUps {
public:
    // A key press, with the character code it was told with (0 for none).
    void pressed(const QKeyEvent& event, int16_t keyAscii);
    // The key-up code of a key release; 0 when it raises none (an auto-repeat among them).
    int16_t released(const QKeyEvent& event);
    // The key-up code that ends an input method's event: vkProcessKey when it commits or
    // replaces text, 0 while it only composes.
    static int16_t committed(const QInputMethodEvent& event);

private:
    // Keys without a code held down since they typed (Qt key, scan code).
    std::vector<std::pair<int, quint32>> typingKeysDown_;
};

} // namespace keys
