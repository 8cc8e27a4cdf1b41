// Autopilot: panels, engine, goal, route and docking for one frame of the running game.
#include "support/autopilot.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "common/input_state.h"
#include "game/hud.h"
#include "game/mission_queue.h"
#include "physics/boat.h"
#include "physics/pier_collision.h"
#include "world/terrain.h"

namespace {

constexpr int keySpace = 32;

// Ever looser distances for a place where the usual ones leave no way through.
const RouteLimits fallbackLimits[] = {
    RouteLimits(),
    [] {
        // Fields not set here keep their RouteLimits defaults. From this entry to the next the
        // margins shrink (24 to 14, 9 to 5) while goalRadius grows from 48 to 54.
        RouteLimits l;
        l.shoreMargin = 24;
        l.pierMargin = 9;
        l.goalRadius = 48;
        return l;
    }(),
    [] {
        RouteLimits l;
        l.shoreMargin = 14;
        l.pierMargin = 5;
        l.goalRadius = 54;
        return l;
    }(),
};

// Measures in the x-z plane only, and a distance exactly equal to radius counts as outside.
bool nearStation(int station, float radius) {
    for (const PierRecord& pier : pierList)
        if (pier.pierId == station &&
            std::hypot(pier.position.x - playerBoat.position.x, pier.position.z - playerBoat.position.z) < radius)
            return true;
    return false;
}

// Tries the limits in order and keeps the first route found, so a looser set is used only after
// the stricter ones give none. Either way station is set and routeWanted cleared, which keeps the
// caller from planning again on the next frame.
void planTo(Autopilot& a, int station) {
    RoutePose start;
    start.x = playerBoat.position.x;
    start.z = playerBoat.position.z;
    start.heading = playerBoat.orientation.y;
    // Boat speed is negative when going forwards, so a positive speed means the boat is backing. A
    // boat at rest starts as forwards.
    start.reverse = playerBoat.speed > 0;
    for (const RouteLimits& limits : fallbackLimits) {
        const auto began = std::chrono::steady_clock::now();
        const Route route = planRoute(a.chart, start, station, limits);
        if (a.verbose)
            std::printf("  mission %d: route to station %d (%s) from (%.0f, %.0f) heading %.0f speed %.1f: %s, %zu poses, "
                        "%lld expansions, %.0f ms\n",
                        a.current.mission, station, a.replanReason.c_str(), start.x, start.z, start.heading, playerBoat.speed,
                        route.found ? "found" : "none", route.poses.size(), route.expansions,
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
        if (route.found) {
            followRoute(a.pilot, route);
            a.station = station;
            a.routeWanted = false;
            // A changed goal sets no reason of its own, so the default must be back in place
            // before the next plan.
            a.replanReason = "new goal";
            ++a.current.routes;
            return;
        }
    }
    char text[160];
    std::snprintf(text, sizeof text, "no route to station %d from (%.1f, %.1f) heading %.1f", station,
                  playerBoat.position.x, playerBoat.position.z, playerBoat.orientation.y);
    a.failure = text;
    a.station = station;
    a.routeWanted = false;
    a.pilot.route = Route();
    // Following an empty route also clears the distances and progress. pilotBoat still runs in
    // this same frame and, with fewer than two poses, brakes the boat.
    followRoute(a.pilot, a.pilot.route);
}

}  // namespace

const WaterChart& gameWaterChart() {
    // Built on the first call and kept from then on, so terrain and pierList must be loaded before
    // it; later changes to them don't reach the chart.
    static const WaterChart chart = chartWater(heightAt, pierList, mapSize);
    return chart;
}

void startAutopilot(Autopilot& autopilot) {
    autopilot.chart = gameWaterChart();
    autopilot.station = -1;
    autopilot.routeWanted = true;
    // Taking the present condition as the baseline keeps earlier damage from counting as a crash.
    autopilot.lastCondition = playerBoat.boatCondition;
    autopilot.current = MissionRecord();
    autopilot.current.mission = missionQueue.missionNumber;
    autopilot.lastTimeLeft = missionQueue.timeLeft;
    autopilot.goalStation = -1;
    autopilot.goalsLeft = 0;
    for (const MissionCommand& command : missionQueue.commands) autopilot.goalsLeft += command.code == CommandGoal;
    autopilot.insideDockingCircle = false;
}

// Only one digit is read: a text with "12" gives 1. The cast is needed because isdigit is
// undefined for negative char values.
int goalStation(const std::string lines[goalLineCount]) {
    for (int i = 0; i < goalLineCount; ++i)
        for (char c : lines[i])
            if (std::isdigit(static_cast<unsigned char>(c))) return c - '0';
    return -1;
}

bool autopilotWaitsForEngine() { return playerBoat.engineStarting; }

// Must run before the next runAutopilotFrame, which overwrites lastTimeLeft. With 412.5 left, the
// time used is 600 - 412.5 = 187.5.
void closeMissionRecord(Autopilot& a, int nextMission) {
    a.current.timeLeft = a.lastTimeLeft;
    a.current.timeUsed = 600.0 - a.lastTimeLeft;
    a.missions.push_back(a.current);
    a.current = MissionRecord();
    a.current.mission = nextMission;
    a.station = -1;
    a.routeWanted = true;
}

// Figures are updated before any early return, so they stay current while idle or after a failure.
// Each return path goes through pressPilotKeys, so a key held in the last frame is released.
void runAutopilotFrame(Autopilot& a, double frameSeconds) {
    PilotKeys keys;
    // A panel on screen: close it, one fresh press per panel.
    const bool space = !messagePanels.empty() && !a.spaceLastFrame;
    // While panels stay up, Space alternates: down, up, down.
    keyState[keySpace] = space;
    a.spaceLastFrame = space;

    if (playerBoat.boatCondition < a.lastCondition) {
        ++a.current.crashes;
        a.routeWanted = true;
        a.replanReason = "crash";
    }
    // Updated on a rise too, so a repaired boat is measured from its new condition.
    a.lastCondition = playerBoat.boatCondition;
    a.lastTimeLeft = missionQueue.timeLeft;

    const int station = goalStation(hud.goalLines);
    const bool inside = station >= 0 && nearStation(station, dockingRadius);
    // Goals taken from the mission since the last frame: each one more station to dock at. (A
    // goal's text may read as the one before, as after a load, so the queue tells, not the text.)
    int goalsLeft = 0;
    for (const MissionCommand& command : missionQueue.commands) goalsLeft += command.code == CommandGoal;
    // A drop from 3 to 1 adds 2 stations; a rise adds nothing and just becomes the new baseline.
    if (goalsLeft < a.goalsLeft) a.current.stations += a.goalsLeft - goalsLeft;
    a.goalsLeft = goalsLeft;
    if (station != a.goalStation) {
        // A new goal: where the boat already lies is no run in.
        a.goalStation = station;
    } else if (inside && !a.insideDockingCircle) {
        ++a.current.dockingAttempts;
    }
    // Stored on a goal change as well, so an attempt is counted only on a later step from outside
    // to inside.
    a.insideDockingCircle = inside;

    if (!a.failure.empty()) {
        pressPilotKeys(keys);
        return;
    }
    // The engine: one press when it is off; while it starts or stops, nothing to do.
    const bool engineOff = !playerBoat.engineRunning && !playerBoat.engineStarting && !playerBoat.engineStopping;
    if (engineOff) {
        // If the engine is still off in the next frame the key is released, then pressed again.
        keys.engine = !a.engineKeyLastFrame;
        a.engineKeyLastFrame = keys.engine;
        pressPilotKeys(keys);
        return;
    }
    a.engineKeyLastFrame = false;
    // routeWanted is left as it is here, so a crash noted while idle still brings a new plan once
    // driving resumes.
    if (a.idle || playerBoat.engineStarting || playerBoat.engineStopping || station < 0) {
        pressPilotKeys(keys);
        return;
    }
    if (station != a.station || a.routeWanted) planTo(a, station);
    const PilotState state = pilotBoat(a.pilot, playerBoat, static_cast<float>(frameSeconds), keys);
    if (state == PilotState::OffRoute) {
        a.routeWanted = true;
        // pilotBoat returns OffRoute for both causes; comparing crossTrack with its limit tells
        // them apart. The new route is planned in the next frame.
        a.replanReason = a.pilot.crossTrack > a.pilot.offRouteDistance ? "off the route" : "stalled";
    }
    // At the route's end but not docked (the target is still waiting): come round again.
    if (state == PilotState::Arrived && !nearStation(station, dockingRadius - 5)) {
        a.routeWanted = true;
        a.replanReason = "route ended outside the docking circle";
    }
    pressPilotKeys(keys);
}

std::string missionTable(const std::vector<MissionRecord>& missions) {
    std::string table = "mission  stations  time used  time left  docking attempts  crashes  routes\n";
    char line[128];
    for (const MissionRecord& m : missions) {
        // The widths match the header's columns, the " s" included. A row of ordinary figures
        // takes 75 characters, and snprintf cuts off a longer one at the buffer's end.
        std::snprintf(line, sizeof line, "%7d  %8d  %7.1f s  %7.1f s  %16d  %7d  %6d\n", m.mission, m.stations,
                      m.timeUsed, m.timeLeft,
                      m.dockingAttempts, m.crashes, m.routes);
        table += line;
    }
    return table;
}
