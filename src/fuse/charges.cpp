// Storage of the Wickburn charge list.
#include "fuse/charges.h"

int chargeCount = 0;
std::array<ChargeCell, 201> chargeCells{};
