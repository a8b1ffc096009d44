#pragma once
// Defaults shared by presentations and their objects.
#include <cstdint>

#include "duzazore/core/LogFont.h"

// Arial of height -135 (thousandths of an inch), weight 400, output
// precision 3, clip precision 2, pitch and family 34, with that quality
// (presentations 1, objects 0).
LogFont PresDefaultFont(uint8_t quality);
