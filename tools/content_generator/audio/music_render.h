// Music rendering: a composed score played by the instruments into a mixed stereo buffer.
#pragma once

#include "audio/music_score.h"
#include "audio/synth_core.h"

constexpr int musicSampleRate = 44100;

// Mixes every note with its instrument's level, place in the stereo image, echo and reverb.
// A looping theme comes back exactly its loop length long, with the tail that rings past its end
// laid over its start, so the loop joins as if it had been played twice. A tune with an ending
// gets a few seconds of ring-out that fades to silence. `loudness` is the target RMS level.
StereoBuffer renderScore(const Score& score, bool loops, double loudness);
