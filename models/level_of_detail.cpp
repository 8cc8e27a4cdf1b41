// Level of detail: the switch, on unless a caller asks for the exact drawing.
#include "models/level_of_detail.h"

bool levelOfDetailEnabled = true;
