// Draw statistics: the one counter record.
#include "world/draw_stats.h"

DrawStats drawStats;
