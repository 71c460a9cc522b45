/*
 * Checks the three block predicates for all 256 byte values against a hand-written table of
 * exceptions. For each id, actual() asks the predicates and expected() looks up the table, and the
 * test then compares the two results flag by flag.
 */
#include <gtest/gtest.h>

#include <map>

#include "blocks/BlockProperties.h"

namespace {

// The field order gives the table's braces their meaning: {73, {true, true, false}} is collidable,
// a cross and not transparent.
struct Properties {
    bool collidable;
    bool cross;
    bool transparent;

    bool operator==(const Properties&) const = default;
};

// Every id not listed is collidable, drawn as a cube and opaque, including 92 ... 255.
const std::map<int, Properties> SPECIAL_KINDS = {
    {0, {false, false, true}}, {7, {true, true, true}},   {52, {false, true, true}},
    {72, {false, true, true}}, {73, {true, true, false}}, {75, {true, true, true}},
    {76, {false, true, true}}, {77, {false, true, true}}, {78, {false, true, true}},
    {79, {true, true, true}},  {80, {true, true, true}},  {81, {true, true, true}},
    {82, {false, true, true}}, {83, {false, true, true}}, {84, {false, true, true}},
    {85, {false, true, true}}, {86, {false, true, true}}, {87, {false, true, true}},
    {88, {false, true, true}}, {89, {false, true, true}}, {90, {false, true, true}},
    {91, {true, true, true}},
};

Properties actual(int id) {
    auto bid = static_cast<BlockID>(id);
    return {collidable(bid), isCrossBlock(bid), isTransparent(bid)};
}

// An id missing from the table, such as 1, gets the default of collidable, not a cross and not
// transparent.
Properties expected(int id) {
    auto it = SPECIAL_KINDS.find(id);
    return it != SPECIAL_KINDS.end() ? it->second : Properties{true, false, false};
}

} // namespace

TEST(BlockProperties, EveryByteValueMatchesTheSets) {
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int id = 0; id < 256; ++id) {
        Properties got = actual(id);
        Properties want = expected(id);
        EXPECT_EQ(got.collidable, want.collidable) << "collidable(" << id << ")";
        EXPECT_EQ(got.cross, want.cross) << "isCrossBlock(" << id << ")";
        EXPECT_EQ(got.transparent, want.transparent) << "isTransparent(" << id << ")";
    }
}
