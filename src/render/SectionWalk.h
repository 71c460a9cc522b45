#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "world/SectionLinkBits.h"

// Which sections (16 blocks a side) of the loaded columns the eye may see: a breadth-first walk
// from the eye's section through the faces each section links (world/SectionLinkBits.h), into
// sections the view holds, never turning back along an axis it has gone along (a line of sight
// does not). A section is reached once the walk enters it, even when it links nothing, because
// the faces on its boundary are seen from beside it. Columns not loaded count as open and are
// walked through. Plain data: no GL call.
class SectionWalk {
  public:
    using Links = SectionLinks;
    struct Column {
        glm::ivec2 at; // chunk coordinate (x, z)
        const Links* links;
    };
    // Whether the view holds any of a box.
    using BoxTest = std::function<bool(const glm::vec3& min, const glm::vec3& max)>;

    // Walks from eye; false when it cannot (the eye's column lies outside the columns given), and
    // then every section counts as reached.
    bool walk(const std::vector<Column>& columns, const glm::vec3& eye, const BoxTest& inView);
    // Bit s: section s of the column was reached. All set when the walk was not made.
    std::uint8_t reached(const glm::ivec2& column) const;
    // How many sections the last walk reached, for measuring.
    int reachedCount() const;

  private:
    struct Step {
        int section;
        int entry; // the face it came in by
    };

    bool walked = false;
    glm::ivec2 low{0};
    int width = 0;
    int depth = 0;
    std::vector<const Links*> grid;
    std::vector<std::uint8_t> reachedBits; // per column
    std::vector<std::uint8_t> done;        // per section and entry face: the way's axes, or unseen
    std::vector<std::int8_t> viewed;       // per section: unknown, in view, out of view
    std::vector<Step> queue;

    int sectionIndex(int cx, int sy, int cz) const;
    bool sees(int section, const BoxTest& inView);
    void arrive(int section, int entry, std::uint8_t axes);
    void leave(int section, int entry, std::uint8_t axes, const BoxTest& inView);
};
