/*
 * Floods outward from the eye's section, or from the top or bottom layer when the eye is above or
 * below the columns, to find which sections a line of sight could reach. walk lays the columns out
 * in a rectangular grid and seeds a queue. Then leave tries a section's faces, and arrive records
 * each hit and queues it again only when it allows new turns. The answers are read through reached
 * and reachedCount, which hold for the last walk.
 */
#include "render/SectionWalk.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "world/SectionLinkBits.h"

namespace {

// Direction masks use only the low six bits, so this value can't be mistaken for one.
constexpr std::uint8_t UNSEEN = 0xFF;
constexpr int SECTIONS = COLUMN_SECTIONS;
constexpr float SIDE = static_cast<float>(SECTION_BLOCKS);

// The step of each face's direction, in sections: 0 +z, 1 -z, 2 +x, 3 -x, 4 -y, 5 +y.
constexpr int STEP_X[6] = {0, 0, 1, -1, 0, 0};
constexpr int STEP_Y[6] = {0, 0, 0, 0, -1, 1};
constexpr int STEP_Z[6] = {1, -1, 0, 0, 0, 0};

int floorDiv(float v) {
    // Rounds down, not toward zero: -0.5 must land in section -1, while a plain cast would put it
    // in 0.
    return static_cast<int>(std::floor(v / SIDE));
}

} // namespace

int SectionWalk::sectionIndex(int cx, int sy, int cz) const {
    // No range check here; callers test bounds first. low.y holds a z coordinate. With low (-1,
    // -1) and width 3, column (0, 0) is number 4. Sections of one column are adjacent, so dividing
    // by SECTIONS gives the column back and the remainder gives the height.
    return ((cz - low.y) * width + (cx - low.x)) * SECTIONS + sy;
}

bool SectionWalk::sees(int section, const BoxTest& inView) {
    // 0 means not asked yet, so inView runs at most once per section in a walk.
    std::int8_t& known = viewed[section];
    if (known == 0) {
        const int columnIndex = section / SECTIONS;
        const glm::vec3 min(static_cast<float>(low.x + columnIndex % width) * SIDE,
                            static_cast<float>(section % SECTIONS) * SIDE,
                            static_cast<float>(low.y + columnIndex / width) * SIDE);
        known = inView(min, min + glm::vec3(SIDE)) ? 1 : -1;
    }
    return known > 0;
}

// A way reaching a section by one face with the axes it went along: it is walked on unless a way
// that went along fewer axes came in by that face before. A later way that went along others
// walks on with the axes both share, which allows every turn either allowed.
void SectionWalk::arrive(int section, int entry, std::uint8_t axes) {
    reachedBits[section / SECTIONS] |= static_cast<std::uint8_t>(1u << (section % SECTIONS));
    std::uint8_t& before = done[section * 6 + entry];
    if (before == UNSEEN) {
        before = axes;
    } else if ((before & axes) != before) {
        // Example: 5 (+z, +x) met by 33 (+z, +y) leaves 1, and the section is queued again. Masks
        // only lose bits, so the requeuing ends.
        before &= axes;
    } else {
        return;
    }
    queue.push_back({section, entry});
}

void SectionWalk::leave(int section, int entry, std::uint8_t axes, const BoxTest& inView) {
    const int columnIndex = section / SECTIONS;
    const int cx = low.x + columnIndex % width;
    const int cz = low.y + columnIndex / width;
    const int sy = section % SECTIONS;
    const Links* links = grid[columnIndex];
    // A grid cell without links counts as open, which can only reach too much, never hide
    // something visible.
    const SectionLinkBits through = links != nullptr ? (*links)[sy] : ALL_LINKED;
    for (int face = 0; face < 6; ++face) {
        if ((axes >> oppositeFace(face) & 1u) != 0) {
            continue; // a line of sight never turns back
        }
        // The eye's own section has entry -1 and may be left by every face.
        if (entry >= 0 && !linked(through, entry, face)) {
            continue;
        }
        const int nx = cx + STEP_X[face], ny = sy + STEP_Y[face], nz = cz + STEP_Z[face];
        if (nx < low.x || nx >= low.x + width || nz < low.y || nz >= low.y + depth || ny < 0 ||
            ny >= SECTIONS) {
            continue;
        }
        const int next = sectionIndex(nx, ny, nz);
        if (sees(next, inView)) {
            arrive(next, oppositeFace(face), static_cast<std::uint8_t>(axes | 1u << face));
        }
    }
}

bool SectionWalk::walk(const std::vector<Column>& columns, const glm::vec3& eye,
                       const BoxTest& inView) {
    walked = false;
    if (columns.empty()) {
        return false;
    }
    glm::ivec2 high = columns.front().at;
    low = high;
    for (const Column& c : columns) {
        low = glm::min(low, c.at);
        high = glm::max(high, c.at);
    }
    const int ex = floorDiv(eye.x), ez = floorDiv(eye.z);
    // With the eye outside the rectangle there is no start section; walked stays false and reached
    // then reports everything.
    if (ex < low.x || ex > high.x || ez < low.y || ez > high.y) {
        return false;
    }
    width = high.x - low.x + 1;
    depth = high.y - low.y + 1;
    const std::size_t columnCount = static_cast<std::size_t>(width) * depth;
    grid.assign(columnCount, nullptr);
    for (const Column& c : columns) {
        grid[static_cast<std::size_t>((c.at.y - low.y) * width + (c.at.x - low.x))] = c.links;
    }
    reachedBits.assign(columnCount, 0);
    done.assign(columnCount * SECTIONS * 6, UNSEEN);
    viewed.assign(columnCount * SECTIONS, 0);
    queue.clear();

    const int ey = floorDiv(eye.y);
    if (ey >= SECTIONS || ey < 0) {
        // From above or below the columns every line of sight comes in through their top or
        // bottom layer and never turns back up or down.
        const int layer = ey >= SECTIONS ? SECTIONS - 1 : 0;
        const int entry = ey >= SECTIONS ? 5 : 4;
        for (int z = low.y; z <= high.y; ++z) {
            for (int x = low.x; x <= high.x; ++x) {
                const int section = sectionIndex(x, layer, z);
                if (sees(section, inView)) {
                    arrive(section, entry, static_cast<std::uint8_t>(1u << oppositeFace(entry)));
                }
            }
        }
    } else {
        const int start = sectionIndex(ex, ey, ez);
        // Marked without a view test, since the eye is inside it.
        reachedBits[start / SECTIONS] |= static_cast<std::uint8_t>(1u << ey);
        leave(start, -1, 0, inView);
    }
    for (std::size_t i = 0; i < queue.size(); ++i) {
        // A copy, because leave may grow the queue and move its elements. The mask is read only
        // now, so a step queued earlier uses the latest one.
        const Step step = queue[i];
        leave(step.section, step.entry, done[step.section * 6 + step.entry], inView);
    }
    walked = true;
    return true;
}

std::uint8_t SectionWalk::reached(const glm::ivec2& column) const {
    if (!walked) {
        return 0xFF;
    }
    if (column.x < low.x || column.x >= low.x + width || column.y < low.y ||
        column.y >= low.y + depth) {
        return 0;
    }
    return reachedBits[static_cast<std::size_t>((column.y - low.y) * width + (column.x - low.x))];
}

int SectionWalk::reachedCount() const {
    int count = 0;
    for (std::uint8_t bits : reachedBits) {
        count += __builtin_popcount(bits);
    }
    return walked ? count : 0;
}
