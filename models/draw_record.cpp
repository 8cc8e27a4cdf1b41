// Draw records: the counter and the optional recorder behind noteDraw.
#include "models/draw_record.h"

#include "common/draw_stats.h"

void (*drawRecorder)(const DrawnVertices& drawn) = nullptr;

void noteDraw(const DrawnVertices& drawn) {
    ++drawStats.drawCalls;
    if (drawRecorder) drawRecorder(drawn);
}
