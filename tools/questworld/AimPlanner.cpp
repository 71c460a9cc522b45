/*
 * Finds pointer drags that bring the view onto a wanted block by trying points on its faces and
 * testing each with the ray march. The direction to a point becomes whole-pixel events, which are
 * replayed through turnView, and the view they reach is tested with some slack. Rounding is thus
 * part of the test, and the first turn that passes is returned.
 */
#include "AimPlanner.h"

#include <algorithm>
#include <array>
#include <cmath>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/geometric.hpp>
#include <glm/gtx/rotate_vector.hpp>

#include "characters/FreeLook.h"
#include "characters/Player.h"
#include "characters/RayMarch.h"

namespace {

constexpr float WINDOW_HEIGHT = 600.0f; // the game's window; turns are measured against it
// Both axes start from here; an offset of at most 298 plus the nudge of 1 keeps positions within 1
// to 599.
constexpr int CENTRE = 300;
// Each event turns at most this many 1/600 degree units per axis, leaving one unit of room for
// the alternating nudge that keeps consecutive pointer positions apart.
constexpr int MAX_STEP = 298;
// The aim must hold when the view is off by this much, in degrees.
constexpr float SLACK_DEG = 0.15f;

const glm::vec3 UP(0.0f, 1.0f, 0.0f);

// Zero along +z and 90 along +x.
double azimuthDeg(const glm::vec3& v) {
    return glm::degrees(std::atan2(static_cast<double>(v.x), static_cast<double>(v.z)));
}

double elevationDeg(const glm::vec3& v) {
    return glm::degrees(std::atan2(static_cast<double>(v.y), std::hypot(v.x, v.z)));
}

// Rounds towards minus infinity where plain division rounds towards zero: -7 over 2 gives -4. b
// must be positive.
int floorDiv(long a, long b) {
    return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b));
}

bool meets(const World& world, const glm::vec3& eye, const glm::vec3& orientation,
           const AimGoal& goal) {
    const std::optional<RayHit> ray = marchRay(world, eye, orientation, Player::MAX_RANGE);
    if (!ray || ray->hit.worldBlock() != goal.hit) {
        return false;
    }
    // A placement also depends on the cell the ray crosses just before the hit, so hitting the
    // right block through another face fails.
    return !goal.place || (ray->place.loaded() && ray->place.worldBlock() == *goal.place);
}

bool meetsWithSlack(const World& world, const glm::vec3& eye, const glm::vec3& orientation,
                    const AimGoal& goal) {
    const glm::vec3 side = glm::normalize(glm::cross(orientation, UP));
    const float slack = glm::radians(SLACK_DEG);
    // The view itself and four views tilted left, right, up and down; one miss rejects the aim.
    for (const glm::vec3& o :
         {orientation, glm::rotate(orientation, slack, UP), glm::rotate(orientation, -slack, UP),
          glm::rotate(orientation, slack, side), glm::rotate(orientation, -slack, side)}) {
        if (!meets(world, eye, o, goal)) {
            return false;
        }
    }
    return true;
}

// Points on the face of cell towards normal, the centre first.
std::vector<glm::vec3> facePoints(const glm::ivec3& cell, const glm::ivec3& normal) {
    static const std::array<float, 5> spots = {0.5f, 0.35f, 0.65f, 0.2f, 0.8f};
    std::vector<glm::vec3> points;
    const int axis = normal.x != 0 ? 0 : (normal.y != 0 ? 1 : 2);
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (float a : spots) {
        for (float b : spots) {
            glm::vec3 p(cell);
            // A cell spans from its own coordinate to one more, so a face towards the positive
            // side lies 1 further on.
            p[axis] += normal[axis] > 0 ? 1.0f : 0.0f;
            p[u] += a;
            p[v] += b;
            points.push_back(p);
        }
    }
    // All points lie on one face, so the distance to the cell's centre ranks them by how far they
    // are from the middle of that face.
    std::stable_sort(points.begin(), points.end(), [&](const glm::vec3& l, const glm::vec3& r) {
        const glm::vec3 c = glm::vec3(cell) + 0.5f;
        return glm::distance(l, c) < glm::distance(r, c);
    });
    return points;
}

} // namespace

Turn turnTowards(const glm::vec3& orientation, const glm::vec3& direction) {
    double yaw = azimuthDeg(orientation) - azimuthDeg(direction);
    // Takes the short way round: 350 degrees becomes -10.
    yaw -= 360.0 * std::round(yaw / 360.0);
    const long yawUnits = std::lround(yaw * WINDOW_HEIGHT);
    const long pitchUnits =
        std::lround((elevationDeg(orientation) - elevationDeg(direction)) * WINDOW_HEIGHT);
    // Division rounded up, so no step exceeds MAX_STEP: 90 degrees is 54000 units and takes 182
    // events. At least two are needed for a pair of nudges.
    long n = std::max<long>(
        2, (std::max(std::labs(yawUnits), std::labs(pitchUnits)) + MAX_STEP - 1) / MAX_STEP);
    n += n % 2; // the nudges cancel in pairs
    Turn turn{{}, orientation};
    for (long i = 0; i < n; ++i) {
        // Differences of running totals add up to exactly yawUnits, with no rounding left over: 7
        // units in 2 events give 3, then 4.
        const int dx = floorDiv((i + 1) * yawUnits, n) - floorDiv(i * yawUnits, n);
        const int dy = floorDiv((i + 1) * pitchUnits, n) - floorDiv(i * pitchUnits, n);
        // dy varies by at most 1 between events, while the nudge changes by 2, so consecutive y
        // positions always differ.
        const int nudge = i % 2 == 0 ? 1 : -1;
        const glm::ivec2 at(CENTRE + dx, CENTRE + dy + nudge);
        turn.events.push_back(at);
        turn.orientation = turnView(turn.orientation, UP, 1.0f, WINDOW_HEIGHT, at.x, at.y);
    }
    return turn;
}

std::optional<Turn> aimAt(const World& world, const glm::vec3& eye, const glm::vec3& orientation,
                          const AimGoal& goal) {
    // The order is a preference, since the first face with a passing point wins: top, then sides,
    // then bottom.
    static const std::array<glm::ivec3, 6> normals = {glm::ivec3(0, 1, 0), glm::ivec3(0, 0, -1),
                                                      glm::ivec3(0, 0, 1), glm::ivec3(-1, 0, 0),
                                                      glm::ivec3(1, 0, 0), glm::ivec3(0, -1, 0)};
    for (const glm::ivec3& normal : normals) {
        // A placement goes through the face between the hit cell and the cell to fill.
        if (goal.place && goal.hit + normal != *goal.place) {
            continue;
        }
        for (const glm::vec3& point : facePoints(goal.hit, normal)) {
            // Each candidate starts from the caller's view, so failed attempts leave nothing
            // behind.
            const Turn turn = turnTowards(orientation, point - eye);
            if (meetsWithSlack(world, eye, turn.orientation, goal)) {
                return turn;
            }
        }
    }
    return std::nullopt;
}
