// Route planner: the water chart and a search over the boat's poses along arcs and straight runs.
#include "support/route_planner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace {

constexpr float degreesToRadians = 0.017453292f;
constexpr float infinity = std::numeric_limits<float>::infinity();
// Ground above this counts as shore on the chart: a little below the height that grounds the boat.
constexpr float groundLimit = -4.0f;
// The start's own closeness to a pier or the shore is tolerated this far along the route.
constexpr float startLeeway = 150;
// Piers further than this from the boat's position cannot reach its hull.
constexpr float pierReach = 160;
// Open water is preferred: a step nearer than this to the shore costs more, the more the nearer.
constexpr float comfortableShoreDistance = 140;
constexpr float shoreCost = 1.5f;
// The search favours the heuristic a little, for speed; routes stay close to the shortest.
constexpr float heuristicWeight = 1.2f;
constexpr int substeps = 4;

// Squared distance transform of one line (Felzenszwalb and Huttenlocher): f holds 0 on ground
// and infinity on water, d receives the squared distance to the nearest ground in cells.
void distanceTransform1d(const std::vector<float>& f, std::vector<float>& d, std::vector<int>& v,
                         std::vector<float>& z) {
    const int n = static_cast<int>(f.size());
    int k = 0;
    v[0] = 0;
    z[0] = -infinity;
    z[1] = infinity;
    bool any = f[0] < infinity;
    for (int q = 1; q < n; ++q) {
        if (f[q] == infinity) continue;
        if (!any) {
            v[0] = q;
            any = true;
            continue;
        }
        float s;
        while (true) {
            s = ((f[q] + float(q) * q) - (f[v[k]] + float(v[k]) * v[k])) / (2.0f * q - 2.0f * v[k]);
            if (s > z[k] || k == 0) break;
            --k;
        }
        if (s <= z[k]) {
            v[k] = q;
            z[k + 1] = infinity;
            continue;
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = infinity;
    }
    if (!any) {
        std::fill(d.begin(), d.end(), infinity);
        return;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q) ++k;
        d[q] = float(q - v[k]) * (q - v[k]) + f[v[k]];
    }
}

struct LocalRect {
    float x, z, c, s;  // placement and its turn
    float uMin, vMin, uMax, vMax;
};

// A pier's rectangle in its own ground coordinates, read back from its world corners; buoys,
// whose corners all lie on one point, have none.
bool localRect(const PierRecord& pier, LocalRect& rect) {
    const float theta = pier.rotation.y * -degreesToRadians;
    rect.x = pier.position.x;
    rect.z = pier.position.z;
    rect.c = std::cos(theta);
    rect.s = std::sin(theta);
    float u[4], v[4];
    for (int i = 0; i < 4; ++i) {
        const float dx = pier.footprint[i].x - rect.x, dz = pier.footprint[i].y - rect.z;
        u[i] = rect.c * dx + rect.s * dz;
        v[i] = -rect.s * dx + rect.c * dz;
    }
    rect.uMin = *std::min_element(u, u + 4);
    rect.uMax = *std::max_element(u, u + 4);
    rect.vMin = *std::min_element(v, v + 4);
    rect.vMax = *std::max_element(v, v + 4);
    return rect.uMax - rect.uMin > 0.01f && rect.vMax - rect.vMin > 0.01f;
}

// Points along the hull's outline in its own coordinates: the corners and points between them,
// so a pier corner cannot slip between two of them unseen.
struct HullOutline {
    std::vector<std::pair<float, float>> points;
    HullOutline() {
        const FootprintKind& hull = footprintKinds[3];
        const int across = 3, along = 8;
        for (int i = 0; i <= across; ++i) {
            const float u = hull.uMin + (hull.uMax - hull.uMin) * i / across;
            points.push_back({u, hull.vMin});
            points.push_back({u, hull.vMax});
        }
        for (int j = 1; j < along; ++j) {
            const float v = hull.vMin + (hull.vMax - hull.vMin) * j / along;
            points.push_back({hull.uMin, v});
            points.push_back({hull.uMax, v});
        }
    }
};

const HullOutline& hullOutline() {
    static const HullOutline outline;
    return outline;
}

float wrapDegrees(float h) {
    h = std::fmod(h, 360.0f);
    return h < 0 ? h + 360 : h;
}

struct Node {
    RoutePose pose;
    float cost;
    int parent;
};

}  // namespace

WaterChart chartWater(float (*groundHeight)(float x, float z), const std::vector<PierRecord>& piers,
                      float mapSize, float cellSize) {
    WaterChart chart;
    chart.cellSize = cellSize;
    chart.side = static_cast<int>(mapSize / cellSize);
    chart.piers = piers;
    chart.groundHeight = groundHeight;
    const int n = chart.side;
    std::vector<float> grid(size_t(n) * n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const float x = (i + 0.5f) * cellSize, z = (j + 0.5f) * cellSize;
            grid[size_t(j) * n + i] = groundHeight(x, z) > groundLimit ? 0 : infinity;
        }
    std::vector<float> f(n), d(n), zs(n + 1);
    std::vector<int> v(n);
    for (int pass = 0; pass < 2; ++pass) {
        for (int line = 0; line < n; ++line) {
            for (int k = 0; k < n; ++k) f[k] = pass == 0 ? grid[size_t(line) * n + k] : grid[size_t(k) * n + line];
            distanceTransform1d(f, d, v, zs);
            for (int k = 0; k < n; ++k) (pass == 0 ? grid[size_t(line) * n + k] : grid[size_t(k) * n + line]) = d[k];
        }
    }
    chart.shoreDistance.resize(grid.size());
    // The nearest ground cell's centre is at most half a cell nearer than its edge.
    for (size_t k = 0; k < grid.size(); ++k)
        chart.shoreDistance[k] = grid[k] == infinity ? mapSize : std::max(0.0f, (std::sqrt(grid[k]) - 0.5f) * cellSize);
    return chart;
}

float shoreDistanceAt(const WaterChart& chart, float x, float z) {
    const int i = static_cast<int>(std::floor(x / chart.cellSize)), j = static_cast<int>(std::floor(z / chart.cellSize));
    if (i < 0 || j < 0 || i >= chart.side || j >= chart.side) return 0;
    return chart.shoreDistance[size_t(j) * chart.side + i];
}

float pierClearance(const WaterChart& chart, float x, float z, float heading) {
    float clearance = infinity;
    const float theta = -heading * degreesToRadians;
    const float c = std::cos(theta), s = std::sin(theta);
    for (const PierRecord& pier : chart.piers) {
        if (std::hypot(pier.position.x - x, pier.position.z - z) > pierReach) continue;
        LocalRect rect;
        if (!localRect(pier, rect)) continue;
        for (const auto& point : hullOutline().points) {
            const float wx = x + point.first * c - point.second * s;
            const float wz = z + point.first * s + point.second * c;
            const float dx = wx - rect.x, dz = wz - rect.z;
            const float u = rect.c * dx + rect.s * dz;
            const float v = -rect.s * dx + rect.c * dz;
            const float outside = std::max(std::max(rect.uMin - u, u - rect.uMax), std::max(rect.vMin - v, v - rect.vMax));
            clearance = std::min(clearance, outside);
        }
    }
    return clearance;
}

Route planRoute(const WaterChart& chart, RoutePose start, int station, const RouteLimits& limits) {
    Route route;
    const int n = chart.side;
    const float cell = chart.cellSize;
    std::vector<const PierRecord*> goals;
    for (const PierRecord& pier : chart.piers)
        if (pier.pierId == station) goals.push_back(&pier);
    if (goals.empty() || n == 0) return route;
    auto atGoal = [&](float x, float z) {
        for (const PierRecord* pier : goals)
            if (std::hypot(pier->position.x - x, pier->position.z - z) < limits.goalRadius) return true;
        return false;
    };

    // Heuristic: the shortest water distance from each cell to the goal, round the shores.
    std::vector<float> toGoal(size_t(n) * n, infinity);
    {
        using Item = std::pair<float, int>;
        std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                if (atGoal((i + 0.5f) * cell, (j + 0.5f) * cell) && chart.shoreDistance[size_t(j) * n + i] > 0) {
                    toGoal[size_t(j) * n + i] = 0;
                    open.push({0, j * n + i});
                }
        while (!open.empty()) {
            const auto [d, k] = open.top();
            open.pop();
            if (d > toGoal[k]) continue;
            const int i = k % n, j = k / n;
            for (int dj = -1; dj <= 1; ++dj)
                for (int di = -1; di <= 1; ++di) {
                    const int ni = i + di, nj = j + dj;
                    if ((di == 0 && dj == 0) || ni < 0 || nj < 0 || ni >= n || nj >= n) continue;
                    const int nk = nj * n + ni;
                    if (chart.shoreDistance[nk] <= 0) continue;
                    const float nd = d + cell * ((di && dj) ? 1.41421356f : 1.0f);
                    if (nd < toGoal[nk]) {
                        toGoal[nk] = nd;
                        open.push({nd, nk});
                    }
                }
        }
    }
    auto heuristic = [&](float x, float z) {
        const int i = static_cast<int>(x / cell), j = static_cast<int>(z / cell);
        if (i < 0 || j < 0 || i >= n || j >= n) return infinity;
        return toGoal[size_t(j) * n + i];
    };

    const float startShore = shoreDistanceAt(chart, start.x, start.z);
    const float startPier = pierClearance(chart, start.x, start.z, start.heading);
    auto free = [&](float x, float z, float heading) {
        const bool nearStart = std::hypot(x - start.x, z - start.z) < startLeeway;
        float shoreNeed = limits.shoreMargin, pierNeed = limits.pierMargin;
        if (nearStart) {
            shoreNeed = std::min(shoreNeed, std::max(0.0f, startShore - 1));
            pierNeed = std::min(pierNeed, std::max(0.0f, startPier - 1));
        }
        const float shore = shoreDistanceAt(chart, x, z);
        if (shore < shoreNeed || (shore <= 0 && chart.groundHeight(x, z) > groundLimit)) return false;
        return pierClearance(chart, x, z, heading) >= pierNeed;
    };

    std::vector<Node> nodes;
    nodes.push_back({start, 0, -1});
    if (atGoal(start.x, start.z)) {
        route.found = true;
        route.poses.push_back(start);
        return route;
    }
    const int bins = limits.headingBins;
    std::vector<uint8_t> closed(size_t(n) * n * bins, 0);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    open.push({heuristicWeight * heuristic(start.x, start.z), 0});
    const float curvature = 1.0f / limits.turnRadius / degreesToRadians;  // degrees per unit
    const float sub = limits.stepLength / substeps;
    int goalNode = -1;
    while (!open.empty() && route.expansions < limits.maxExpansions) {
        const int index = open.top().second;
        open.pop();
        const Node node = nodes[index];
        const int ci = static_cast<int>(node.pose.x / cell), cj = static_cast<int>(node.pose.z / cell);
        const int bin = static_cast<int>(wrapDegrees(node.pose.heading) / (360.0f / bins)) % bins;
        const size_t key = (size_t(cj) * n + ci) * bins + bin;
        if (closed[key]) continue;
        closed[key] = 1;
        ++route.expansions;
        for (int direction = 0; direction < 2; ++direction) {
            const bool reverse = direction == 1;
            for (int steer = -1; steer <= 1; ++steer) {
                RoutePose pose = node.pose;
                pose.reverse = reverse;
                bool ok = true, reached = false;
                float length = 0, extra = 0;
                for (int k = 0; k < substeps && ok && !reached; ++k) {
                    // A (steer +1) raises the heading whichever way the boat moves.
                    const float mid = (pose.heading + 0.5f * steer * curvature * sub) * degreesToRadians;
                    const float sign = reverse ? 1.0f : -1.0f;
                    pose.x += sign * std::sin(mid) * sub;
                    pose.z += sign * std::cos(mid) * sub;
                    pose.heading += steer * curvature * sub;
                    length += sub;
                    ok = free(pose.x, pose.z, pose.heading);
                    if (ok) {
                        const float shore = shoreDistanceAt(chart, pose.x, pose.z);
                        extra += sub * shoreCost * std::max(0.0f, 1 - shore / comfortableShoreDistance);
                        reached = atGoal(pose.x, pose.z);
                    }
                }
                if (!ok) continue;
                const float h = heuristic(pose.x, pose.z);
                if (h == infinity && !reached) continue;
                float cost = node.cost + length * (reverse ? limits.reverseCost : 1.0f) + extra;
                if (steer != 0) cost += 0.05f * length;
                if (index != 0 && reverse != node.pose.reverse) cost += limits.directionSwitchCost;
                if (index == 0 && reverse) cost += 0.5f * limits.directionSwitchCost;
                nodes.push_back({pose, cost, index});
                if (reached) {
                    goalNode = static_cast<int>(nodes.size()) - 1;
                    break;
                }
                open.push({cost + heuristicWeight * h, static_cast<int>(nodes.size()) - 1});
            }
            if (goalNode >= 0) break;
        }
        if (goalNode >= 0) break;
    }
    if (goalNode < 0) return route;
    for (int k = goalNode; k >= 0; k = nodes[k].parent) route.poses.push_back(nodes[k].pose);
    std::reverse(route.poses.begin(), route.poses.end());
    // The start pose carries the direction of the first step, so each pose says how the boat
    // moves on the stretch that ends there, and the first one how it sets off.
    if (route.poses.size() > 1) route.poses[0].reverse = route.poses[1].reverse;
    route.found = true;
    return route;
}
