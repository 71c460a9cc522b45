/*
 * Turns the machine table into plain entries for display. machineGuide picks the next machine
 * whose ingredients no unlisted machine still has to make, then fills its entry: drawLayers lays
 * the cells out as grids, makesText words the result, and blocksOf totals the ingredients and
 * their sources. The listed flags carry the progress of the ordering from one pick to the next.
 * Nothing is cached, so each call builds the guide anew.
 */
#include "machines/MachineGuide.h"

#include <algorithm>
#include <map>

#include <glm/common.hpp>

#include "blocks/BlockDataRegistry.h"
#include "machines/MachineCatalogue.h"

namespace {

// Where generation puts each block a machine needs, checked against the terrain and decorators.
// Every block also turns up in the slope caverns' columns of random blocks; only the atom,
// which has no better home, is sent there.
const std::map<BlockID, const char*> WHERE_FOUND = {
    {BLOCK_BARRELS, "Sea: floating on the water"},
    {BLOCK_VALVE, "Laboratory: on the floor, two stacked around a tank"},
    {BLOCK_WOOD1, "Grassland: the trunks of the trees"},
    {BLOCK_CRYSTAL1, "Lunar plain: in the rock under the dirt"},
    {BLOCK_COMPUTER, "Base: on brick posts; Lunar plain: the consoles of the lunar bases"},
    {BLOCK_METAL, "Metal lattice: the beams of the ground; the floors of the lunar bases"},
    {BLOCK_ROCKET_ICON, "Lunar plain: the consoles of the lunar bases"},
    {BLOCK_NANO1, "Nano field: the walls of the big hollow cubes"},
    {BLOCK_NANO2, "Nano field: the walls of the big hollow cubes"},
    {BLOCK_NANO3, "Nano field: the walls of the big hollow cubes"},
    {BLOCK_NANO4, "Nano field: the walls of the big hollow cubes"},
    {BLOCK_NANO5, "Nano field: the walls of the big hollow cubes"},
    {BLOCK_STUXNET, "Base: under the paving of the hill tops"},
    {BLOCK_GIGA_HEAD, "Desert: a rare figure standing on the sand"},
    {BLOCK_ATOM, "Metal lattice: on the corner of the glass bunkers; Slope cavern: the columns "
                 "of random blocks"},
};

// Every block of the machine, the trigger first, once each.
std::vector<GuideBlock> blocksOf(const MachineDefinition& machine,
                                 const std::vector<MachineDefinition>& catalogue,
                                 const BlockDataRegistry& names) {
    // Starting with the trigger keeps it first, and it is counted with the cells: the destructor
    // comes out as 1 computer, 8 atoms and 6 rocket icons.
    std::vector<BlockID> ids = {machine.trigger};
    for (const BlockRequirement& cell : machine.cells) {
        ids.push_back(cell.id);
    }
    std::vector<GuideBlock> blocks;
    for (BlockID id : ids) {
        auto known = std::find_if(blocks.begin(), blocks.end(),
                                  [id](const GuideBlock& b) { return b.id == id; });
        if (known != blocks.end()) {
            ++known->count;
            continue;
        }
        // A machine may name itself here: the Rocket Assembler both needs and makes the rocket
        // icon. The victory machine is left out, as its product is a mark and not a supply.
        std::string madeBy;
        for (const MachineDefinition& maker : catalogue) {
            if (maker.product == id && !maker.victory) {
                madeBy += (madeBy.empty() ? "" : ", ") + maker.name;
            }
        }
        blocks.push_back(GuideBlock{id, names.get(id).name, 1, whereFound(id), madeBy});
    }
    return blocks;
}

void drawLayers(const MachineDefinition& machine, MachineGuideEntry& entry) {
    std::vector<BlockRequirement> cells = machine.cells;
    cells.push_back({0, 0, 0, machine.trigger});
    // Bounds start at the trigger's own cell, so low is never above zero and high never below it.
    // That keeps every index below non-negative.
    glm::ivec3 low(0), high(0);
    for (const BlockRequirement& cell : cells) {
        low = glm::min(low, glm::ivec3(cell.dx, cell.dy, cell.dz));
        high = glm::max(high, glm::ivec3(cell.dx, cell.dy, cell.dz));
    }
    const int minX = low.x, maxX = high.x, minY = low.y, maxY = high.y, minZ = low.z, maxZ = high.z;
    // For the Crystal Combiner x runs from -1 to 1 and y from -1 to 0, giving two layers of one
    // row: air, computer, air, then three crystals.
    for (int dy = maxY; dy >= minY; --dy) {
        GuideLayer layer{dy,
                         std::vector<std::vector<BlockID>>(
                             maxZ - minZ + 1, std::vector<BlockID>(maxX - minX + 1, BLOCK_AIR))};
        for (const BlockRequirement& cell : cells) {
            if (cell.dy == dy) {
                layer.rows[cell.dz - minZ][cell.dx - minX] = cell.id;
            }
        }
        entry.layers.push_back(std::move(layer));
    }
    // Layers run downwards from maxY, so height 0 sits at index maxY, while rows and columns run
    // upwards from their minimum. The Crystal Combiner's trigger is thus at layer 0, row 0, column
    // 1.
    entry.triggerLayer = maxY;
    entry.triggerRow = -minZ;
    entry.triggerColumn = -minX;
}

std::string makesText(const MachineDefinition& machine, const std::string& productName) {
    if (machine.victory) {
        return "The victory: the black hole begins to pulse";
    }
    // Any offset other than zero is worded as on top, which holds while the other machines write
    // directly above their trigger.
    const bool inPlace = machine.productOffset == glm::ivec3(0, 0, 0);
    return productName + (inPlace ? ", in place of the trigger" : ", on top of the trigger");
}

// True when machine uses a block that another machine of the catalogue makes and that machine
// is not yet in the guide.
bool waitsForAnother(const MachineDefinition& machine,
                     const std::vector<MachineDefinition>& catalogue,
                     const std::vector<bool>& listed) {
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const MachineDefinition& maker = catalogue[i];
        // Without the name test the Rocket Assembler would wait for itself, since its trigger is
        // also its product.
        if (listed[i] || maker.name == machine.name || maker.victory) {
            continue;
        }
        // The trigger counts as an ingredient too, because the player has to obtain it like the
        // rest.
        bool uses = machine.trigger == maker.product;
        for (const BlockRequirement& cell : machine.cells) {
            uses = uses || cell.id == maker.product;
        }
        if (uses) {
            return true;
        }
    }
    return false;
}

} // namespace

std::string whereFound(BlockID id) {
    auto found = WHERE_FOUND.find(id);
    return found != WHERE_FOUND.end() ? found->second : "";
}

std::vector<MachineGuideEntry> machineGuide(const BlockDataRegistry& names) {
    const std::vector<MachineDefinition>& catalogue = machineCatalogue();
    // The catalogue's order, except that a machine waits for the machines whose products it uses.
    std::vector<bool> listed(catalogue.size(), false);
    std::vector<MachineGuideEntry> guide;
    // Each pass lists exactly one machine, so the loop ends even when machines depend on each
    // other. The search restarts from the front, so a machine that had to wait goes in as soon as
    // its makers are listed. If the Rocket Assembler stood before the Barrel chipper, it would be
    // passed over until the chipper, which makes its wood, was in.
    while (guide.size() < catalogue.size()) {
        std::size_t next = 0;
        while (next < catalogue.size() &&
               (listed[next] || waitsForAnother(catalogue[next], catalogue, listed))) {
            ++next;
        }
        // Reached when every machine left is waiting; next would otherwise index past the end of
        // the catalogue.
        if (next == catalogue.size()) {
            // Machines that wait for each other: the first one left goes next.
            next = static_cast<std::size_t>(std::find(listed.begin(), listed.end(), false) -
                                            listed.begin());
        }
        listed[next] = true;
        const MachineDefinition& machine = catalogue[next];
        MachineGuideEntry entry;
        entry.name = machine.name;
        entry.trigger = machine.trigger;
        drawLayers(machine, entry);
        entry.product = machine.product;
        entry.productName = names.get(machine.product).name;
        // Needs productName, so it must come after the lookup above.
        entry.makes = makesText(machine, entry.productName);
        entry.victory = machine.victory;
        entry.blocks = blocksOf(machine, catalogue, names);
        guide.push_back(std::move(entry));
    }
    return guide;
}
