// The Wickburn charge list: where the charges lie in the field. Emptied by BeginGame, grown when
// a charge lands, rebuilt after every successful detonation; lives for one game.
#pragma once

#include <array>

struct ChargeCell {
    int x = 0, y = 0; // top-left pixel of the charge's cell in the field picture
};

extern int chargeCount;                         // charges on the field, 0..200
extern std::array<ChargeCell, 201> chargeCells; // slots 1..chargeCount
