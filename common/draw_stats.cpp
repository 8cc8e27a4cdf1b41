// Draw statistics: the one counter record.
#include "common/draw_stats.h"

DrawStats drawStats;
