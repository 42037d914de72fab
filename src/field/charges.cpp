// Storage of the Wickburn charge list.
#include "field/charges.h"

int chargeCount = 0;
std::array<ChargeCell, kMaxCharges + 1> chargeCells{};

void RecordCharge(int x, int y) {
    if (chargeCount >= kMaxCharges) return;
    chargeCount += 1;
    chargeCells[static_cast<std::size_t>(chargeCount)] = {x, y};
}
