// The Wickburn charge list: where the charges lie in the field. Emptied by BeginGame, grown when
// a charge lands, rebuilt after every successful detonation; lives for one game.
#pragma once

#include <array>

struct ChargeCell {
    int x = 0, y = 0; // top-left pixel of the charge's cell in the field picture
};

inline constexpr int kMaxCharges = 200;

extern int chargeCount;                                     // charges on the field, 0..200
extern std::array<ChargeCell, kMaxCharges + 1> chargeCells; // slots 1..chargeCount

// Lists a charge cell by its top-left pixel. The list holds 200; a charge beyond that is not
// listed and stays in the field as solid matter (no flicker, no fire, no blast).
void RecordCharge(int x, int y);
