// Route planner: drivable boat routes over open water, round the shores and the piers, to a station.
#pragma once

#include <cstdint>
#include <vector>

#include "physics/pier_collision.h"

// One point of a route: where the boat's position should pass, its heading there (degrees, as
// the boat counts it: forward is -(sin h, cos h)) and whether the boat backs along this stretch.
struct RoutePose {
    float x = 0, z = 0;
    float heading = 0;
    bool reverse = false;
};

// The water as the planner sees it: for every cell of a square grid over the map, the distance
// from the cell's centre to the nearest ground that would ground the boat, and the stations'
// collision rectangles.
struct WaterChart {
    float cellSize = 16;
    int side = 0;                     // cells per side; the grid covers 0 .. side * cellSize
    std::vector<float> shoreDistance;  // per cell, units; 0 on ground
    std::vector<PierRecord> piers;
    float (*groundHeight)(float x, float z) = nullptr;
};

// Builds the chart from a height query (the terrain's heightAt) and the pier records. Ground is
// every point higher than groundLimit, a little below the height that grounds the boat.
WaterChart chartWater(float (*groundHeight)(float x, float z), const std::vector<PierRecord>& piers,
                      float mapSize, float cellSize = 16);

// The distance to the shore at a point (the chart's cell value), 0 off the chart.
float shoreDistanceAt(const WaterChart& chart, float x, float z);

// How far the boat's hull, at the given pose, keeps from every pier's rectangle: the least
// margin by which the pier's rectangle could grow before a point of the hull lies in it
// (negative when the hull already reaches in).
float pierClearance(const WaterChart& chart, float x, float z, float heading);

// How the planner keeps its distances. The boat runs aground by its position alone, and hits a
// pier when a hull corner enters the pier's rectangle; the margins leave room for the steering's
// errors, and the start of a route may keep less room where the boat already stands closer.
struct RouteLimits {
    float shoreMargin = 36;     // units between the boat's position and ground
    float pierMargin = 14;      // units between the hull and a pier's rectangle
    float goalRadius = 40;      // the route ends this near a station's position
    float turnRadius = 275;     // planning radius; the boat itself turns on about 229
    float stepLength = 24;      // length of one planning step along the route
    int headingBins = 72;       // heading resolution of the search, 5 degrees
    float reverseCost = 3;      // backing costs this many times as much as driving forwards
    float directionSwitchCost = 200;  // stopping and changing between forwards and backwards
    long long maxExpansions = 400000;
};

struct Route {
    bool found = false;
    std::vector<RoutePose> poses;  // from the start pose to the end near the station
    long long expansions = 0;      // search nodes expanded, for the printed figures
};

// A route from the start pose to within goalRadius of a pier record of the station (any record
// with that pierId), drivable by the boat: arcs no tighter than turnRadius and straight runs,
// forwards and backwards, every pose at shoreMargin from ground and pierMargin from the piers.
// Near the start (its first 150 units) the margins shrink to what the start pose itself keeps.
// Not found when no such route exists within maxExpansions.
Route planRoute(const WaterChart& chart, RoutePose start, int station, const RouteLimits& limits = RouteLimits());
