// Boat engine sounds: the idle loop, the start that runs into it and the stop.
#pragma once

#include <vector>

// The engine samples play at this rate; the game raises the channel's rate from here up to
// 70000 Hz as the throttle is held, which lifts the idle burble by up to a little over three times.
constexpr int engineSampleRate = 22050;

// One loop of the idle: a whole number of engine cycles whose last sample runs into the first.
std::vector<float> makeEngineIdle();
// The starter cranking, the engine catching and flaring, settling into the idle; its last sample
// runs into the first sample of the idle loop.
std::vector<float> makeEngineStart();
// The engine running down from idle to a stop.
std::vector<float> makeEngineStop();
