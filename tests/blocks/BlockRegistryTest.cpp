/*
 * Tests how BlockDataRegistry stores and finds blocks and how BlockData takes its constructor
 * arguments. Lookups of absent ids must throw a fixed message, and a repeated registration must
 * replace the stored entry in place.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "blocks/BlockDataRegistry.h"
#include "blocks/BlockTable.h"

TEST(BlockDataRegistry, UnregisteredIdsThrowTheRegistryMessage) {
    BlockDataRegistry registry;
    registerBlockTable(registry);
    // The ids sit around the registered range 1 to 91: just below it, just above it, well beyond
    // it and at the byte maximum.
    for (int id : {0, 92, 200, 255}) {
        SCOPED_TRACE("id " + std::to_string(id));
        EXPECT_FALSE(registry.exists(static_cast<BlockID>(id)));
        // Caught by hand because the message text is checked as well as the type.
        try {
            registry.get(static_cast<BlockID>(id));
            ADD_FAILURE() << "no exception";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "BlockDataRegistry: block ID not registered");
        }
    }
}

TEST(BlockDataRegistry, LastRegistrationWinsAndEarlierReferencesSeeIt) {
    BlockDataRegistry registry;
    registry.registerBlock(BlockData(BLOCK_LEAVES, {1, 1}, "first", true, FACE_UNIFORM));
    // This reference is taken before the second registration and read after it, so the registry
    // must overwrite the stored object; erasing and inserting again would leave the reference
    // dangling. The checked fields differ between the two versions, so a partial overwrite shows.
    const BlockData& held = registry.get(BLOCK_LEAVES);
    registry.registerBlock(BlockData(BLOCK_LEAVES, {3, 4}, "second", false, FACE_FRONT));

    EXPECT_EQ(registry.registry.size(), 1u);
    EXPECT_EQ(held.name, "second");
    EXPECT_EQ(held.atlasOffset, glm::vec2(3, 4));
    EXPECT_EQ(held.faceType, FACE_FRONT);
    EXPECT_FALSE(held.solid);
}

TEST(BlockData, DefaultAndFullConstruction) {
    BlockData empty;
    EXPECT_EQ(empty.faceType, FACE_TOP_BOTTOM);
    EXPECT_TRUE(empty.name.empty());

    // The solid flag comes before the face type; swapping them would turn 2 into true.
    BlockData data(BLOCK_BEDROCK, {4, 1}, "Mantle", false, FACE_FRONT);
    EXPECT_EQ(data.getID(), BLOCK_BEDROCK);
    EXPECT_EQ(data.getAtlasOffset(), glm::vec2(4, 1));
    EXPECT_EQ(data.getName(), "Mantle");
    EXPECT_FALSE(data.isSolid());
    EXPECT_EQ(data.faceType, FACE_FRONT);

    BlockData copy = data;
    EXPECT_EQ(copy.name, "Mantle");
    EXPECT_EQ(copy.faceType, FACE_FRONT);
    EXPECT_FALSE(copy.solid);
}
