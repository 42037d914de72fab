// The PC scan codes of SDL's keys, and the keys named as SDL names them.
#include "platform/input.h"
#include "platform/scan_codes.h"

#include <SDL.h>

// Turns SDL's key positions into PC scan codes through fixed tables and arithmetic, with 0 as the
// answer for a key that has none. A key given by name goes first through SDL's own name lookup and
// then through the same mapping, so both routes agree on the code. The named route also checks the
// code against the size of keyState. Neither function changes any state.
int PcScanCode(int sdlScancode) {
    const SDL_Scancode code = static_cast<SDL_Scancode>(sdlScancode);
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        // Indexed by distance from A, so the order is alphabetical while the values follow the
        // rows of the keyboard: Q is entry 16 and gives 16, W is entry 22 and gives 17.
        static const int letters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                        49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
        return letters[code - SDL_SCANCODE_A];
    }
    // SDL places 0 after 9, as the keyboard does, so one run covers all ten digits: 1 gives 2, 9
    // gives 10 and 0 gives 11.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0) return 2 + (code - SDL_SCANCODE_1);
    // The run must stop at F10, which gives 68: the next value, 69, belongs to Num Lock, so F11
    // and F12 have cases of their own.
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F10) return 59 + (code - SDL_SCANCODE_F1);
    switch (code) {
    case SDL_SCANCODE_ESCAPE:
        return 1;
    case SDL_SCANCODE_MINUS:
        return 12;
    case SDL_SCANCODE_EQUALS:
        return 13;
    case SDL_SCANCODE_BACKSPACE:
        return 14;
    case SDL_SCANCODE_TAB:
        return 15;
    case SDL_SCANCODE_LEFTBRACKET:
        return 26;
    case SDL_SCANCODE_RIGHTBRACKET:
        return 27;
    case SDL_SCANCODE_RETURN:
        return 28;
    case SDL_SCANCODE_LCTRL:
        return 29;
    case SDL_SCANCODE_SEMICOLON:
        return 39;
    case SDL_SCANCODE_APOSTROPHE:
        return 40;
    case SDL_SCANCODE_GRAVE:
        return 41;
    case SDL_SCANCODE_LSHIFT:
        return 42;
    case SDL_SCANCODE_BACKSLASH:
        return 43;
    case SDL_SCANCODE_COMMA:
        return 51;
    case SDL_SCANCODE_PERIOD:
        return 52;
    case SDL_SCANCODE_SLASH:
        return 53;
    case SDL_SCANCODE_RSHIFT:
        return 54;
    case SDL_SCANCODE_KP_MULTIPLY:
        return 55;
    case SDL_SCANCODE_LALT:
        return 56;
    case SDL_SCANCODE_SPACE:
        return 57;
    case SDL_SCANCODE_CAPSLOCK:
        return 58;
    case SDL_SCANCODE_NUMLOCKCLEAR:
        return 69;
    case SDL_SCANCODE_SCROLLLOCK:
        return 70;
    case SDL_SCANCODE_KP_7:
        return 71;
    case SDL_SCANCODE_KP_8:
        return 72;
    case SDL_SCANCODE_KP_9:
        return 73;
    case SDL_SCANCODE_KP_MINUS:
        return 74;
    case SDL_SCANCODE_KP_4:
        return 75;
    case SDL_SCANCODE_KP_5:
        return 76;
    case SDL_SCANCODE_KP_6:
        return 77;
    case SDL_SCANCODE_KP_PLUS:
        return 78;
    case SDL_SCANCODE_KP_1:
        return 79;
    case SDL_SCANCODE_KP_2:
        return 80;
    case SDL_SCANCODE_KP_3:
        return 81;
    case SDL_SCANCODE_KP_0:
        return 82;
    case SDL_SCANCODE_KP_PERIOD:
        return 83;
    case SDL_SCANCODE_F11:
        return 87;
    case SDL_SCANCODE_F12:
        return 88;
    // From here on the codes are those of the extended keys: 128 plus the code of the key that
    // shares the base value. Keypad Enter is 28 + 128 = 156, and Home is keypad 7's 71 + 128 =
    // 199.
    case SDL_SCANCODE_KP_ENTER:
        return 156;
    case SDL_SCANCODE_RCTRL:
        return 157;
    case SDL_SCANCODE_KP_DIVIDE:
        return 181;
    case SDL_SCANCODE_RALT:
        return 184;
    case SDL_SCANCODE_HOME:
        return 199;
    case SDL_SCANCODE_UP:
        return 200;
    case SDL_SCANCODE_PAGEUP:
        return 201;
    case SDL_SCANCODE_LEFT:
        return 203;
    case SDL_SCANCODE_RIGHT:
        return 205;
    case SDL_SCANCODE_END:
        return 207;
    case SDL_SCANCODE_DOWN:
        return 208;
    case SDL_SCANCODE_PAGEDOWN:
        return 209;
    case SDL_SCANCODE_INSERT:
        return 210;
    case SDL_SCANCODE_DELETE:
        return 211;
    default:
        return 0;
    }
}

// Returns a code that is a valid index into keyState, or 0 when the name leads to no such key.
int ScanCodeFromKeyName(const std::string& name) {
    // SDL's names of key positions ("Left", "Space", "Keypad 4", "A"), without regard to case;
    // they need no SDL start-up.
    const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
    // An unrecognised name gives the same 0 as a known key without a PC code, so the caller can't
    // tell the two apart.
    if (code == SDL_SCANCODE_UNKNOWN) return 0;
    const int pc = PcScanCode(code);
    // The upper bound keeps a caller that indexes keyState with the result inside the array, even
    // if the mapping gains larger codes.
    return pc > 0 && pc < static_cast<int>(keyState.size()) ? pc : 0;
}
