// Autopilot: plays the running game as a player does, from what the screen shows, with the keys.
#pragma once

#include <string>
#include <vector>

#include "game/hud.h"
#include "support/boat_pilot.h"
#include "support/route_planner.h"

// What one mission cost, as the autopilot met it.
struct MissionRecord {
    int mission = 0;
    double timeUsed = 0;   // seconds of the mission's clock
    double timeLeft = 0;   // what the clock still showed when the mission was done
    int stations = 0;         // goals taken in it (each a station to dock at)
    int dockingAttempts = 0;  // runs into a goal station's docking circle
    int crashes = 0;          // impacts that cost the boat condition
    int routes = 0;           // routes planned, the first included
};

// The player's side of each frame of a running game: a shown panel is closed with a fresh Space
// press, the engine is started with E when it is off, and the boat is driven (W, S, A, D) along
// a planned route to the station that the goal text names, slowly past it to dock. It reads the
// screen's state (panels, goal lines, timer, the boat's pose and dials) and writes only keys.
struct Autopilot {
    WaterChart chart;
    BoatPilot pilot;
    int station = -1;          // the station of the route being driven, -1 none
    bool routeWanted = true;
    bool spaceLastFrame = false;
    bool engineKeyLastFrame = false;
    int lastCondition = 100;
    int goalStation = -1;  // the station the goal text named in the last frame
    int goalsLeft = 0;  // goal commands still in the mission in the last frame
    bool insideDockingCircle = false;
    std::string replanReason = "new goal";  // why the next route is planned, for the printed lines
    bool verbose = false;  // prints a line for every route it plans

    // The mission being played and its figures so far; closed records in missions.
    MissionRecord current;
    double lastTimeLeft = 0;
    std::vector<MissionRecord> missions;
    std::string failure;  // set when no route can be found; the caller stops and reports it
    // Only the panels and the engine while true, no driving: for a run that waits for the clock
    // or drives by other rules.
    bool idle = false;
};

// The water chart of the loaded terrain (heightAt) and pierList, shared by every autopilot.
const WaterChart& gameWaterChart();

// Starts an autopilot for a game that is about to run or runs already.
void startAutopilot(Autopilot& autopilot);

// The station a goal text names: the first digit in its lines, -1 when there is none.
int goalStation(const std::string lines[goalLineCount]);

// Sets this frame's keys (Space, E, W, S, A, D) in keyState from the game's visible state, and
// keeps the mission figures: call once before each game frame. frameSeconds is the frame's time.
void runAutopilotFrame(Autopilot& autopilot, double frameSeconds);

// True while the engine's start sound runs: the game waits for it on the wall clock, so the
// caller paces these frames in real time.
bool autopilotWaitsForEngine();

// Notes that the mission in play has just ended (its number changed, or the credits began),
// closing its record with the clock as it stood before.
void closeMissionRecord(Autopilot& autopilot, int nextMission);

// The table of missions: mission, stations, time used, time left, docking attempts, crashes, routes.
std::string missionTable(const std::vector<MissionRecord>& missions);
