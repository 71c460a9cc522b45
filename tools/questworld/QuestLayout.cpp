#include "QuestLayout.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace {

using glm::ivec3;

// Far from the origin, so no creatures spawn; on a chunk corner, so machines cross borders.
constexpr ivec3 SPOT(320, 40, 320);
// Floor cells this far (squared, in columns) from the player can hold the stash: their top
// faces stay within reach of the eye.
constexpr int STASH_REACH2 = 18;
// Under the columns next to the player a second stash block lies one deeper.
constexpr int DEEP_REACH2 = 2;
// Beyond the floor's stash, blocks stand on the floor up to here.
constexpr int STANDING_REACH2 = 20;

struct Key {
    bool operator()(const ivec3& a, const ivec3& b) const {
        return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
    }
};

class Builder {
  public:
    explicit Builder(const std::vector<ivec3>& refused) : refused(refused.begin(), refused.end()) {}

    QuestLayout layout{SPOT, SPOT.y, {}, {}, {}};

    void prop(ivec3 at, BlockID id) {
        layout.props.push_back({at, id});
        used.insert({at.x, 0, at.z});
    }
    // A block from the stash put down at to.
    void carry(BlockID id, ivec3 to, const std::string& machine = "") {
        const ivec3 from = stashCell();
        layout.stash.push_back({from, id});
        pick(from, id);
        place(to, id, machine);
    }
    void pick(ivec3 at, BlockID id) { layout.moves.push_back({QuestMove::Pick, at, id, ""}); }
    void place(ivec3 at, BlockID id, const std::string& machine = "") {
        layout.moves.push_back({QuestMove::Place, at, id, machine});
        used.insert({at.x, 0, at.z});
    }
    // Columns a machine will stand on, kept free of stash from the start.
    void reserve(std::initializer_list<ivec3> cells) {
        for (const ivec3& c : cells) {
            used.insert({c.x, 0, c.z});
        }
    }

  private:
    std::set<ivec3, Key> refused;
    std::set<ivec3, Key> used;
    std::set<ivec3, Key> taken;

    ivec3 stashCell() {
        std::vector<ivec3> free;
        for (int dx = -4; dx <= 4; ++dx) {
            for (int dz = -4; dz <= 4; ++dz) {
                const int d2 = dx * dx + dz * dz;
                if (d2 < 1 || used.contains({dx, 0, dz})) {
                    continue;
                }
                std::vector<ivec3> cells;
                if (d2 <= STASH_REACH2) {
                    cells.push_back({dx, -1, dz});
                }
                if (d2 <= DEEP_REACH2) {
                    cells.push_back({dx, -2, dz}); // seen through the hole above it
                }
                if (d2 > STASH_REACH2 && d2 <= STANDING_REACH2) {
                    cells.push_back({dx, 0, dz}); // out at the rim, standing on the floor
                }
                for (const ivec3& cell : cells) {
                    if (!refused.contains(cell) && !taken.contains(cell)) {
                        free.push_back(cell);
                    }
                }
            }
        }
        // Nearest first, and the upper of two cells before the one under it.
        const auto nearest = std::min_element(free.begin(), free.end(), [](ivec3 a, ivec3 b) {
            return std::make_tuple(a.x * a.x + a.z * a.z, -a.y, a.z, a.x) <
                   std::make_tuple(b.x * b.x + b.z * b.z, -b.y, b.z, b.x);
        });
        taken.insert(*nearest);
        return *nearest;
    }
};

} // namespace

QuestLayout questLayout(const std::vector<ivec3>& refused) {
    Builder b(refused);
    // Props: plinths where a machine leaves a free cell under a block it needs, a scaffold for
    // the rocket that goes on above the eye, a crane arm beside the destructor's top.
    // Each machine in a direction of its own, so none stands between the player and another.
    const ivec3 rocketAt(-2, 0, -2), chipperAt(2, 0, 2), combinerAt(-2, 0, 0), nanoAt(3, 0, 0),
        stuxnetAt(-3, 0, 2), gigaAt(0, 0, -2), destructorAt(0, 0, 3);
    for (int dy = 0; dy <= 2; ++dy) {
        b.prop(rocketAt + ivec3(-1, dy, 0), BLOCK_BRICK1);
        b.prop(destructorAt + ivec3(2, dy, 0), BLOCK_BRICK1);
    }
    b.prop(destructorAt + ivec3(1, 2, 0), BLOCK_BRICK1);
    for (int dx : {-1, 1}) {
        for (int dz : {-1, 1}) {
            b.prop(destructorAt + ivec3(dx, 0, dz), BLOCK_BRICK1);
        }
    }
    b.prop(gigaAt, BLOCK_BRICK1);
    b.reserve({rocketAt, chipperAt, stuxnetAt, gigaAt + ivec3(-1, 0, 0), gigaAt + ivec3(1, 0, 0),
               combinerAt + ivec3(-1, 0, 0), combinerAt, combinerAt + ivec3(1, 0, 0), nanoAt,
               nanoAt + ivec3(1, 0, 0), nanoAt + ivec3(-1, 0, 0), nanoAt + ivec3(0, 0, 1),
               nanoAt + ivec3(0, 0, -1), destructorAt, destructorAt + ivec3(1, 0, 0),
               destructorAt + ivec3(-1, 0, 0), destructorAt + ivec3(0, 0, 1),
               destructorAt + ivec3(0, 0, -1)});

    const ivec3 up(0, 1, 0);
    // 1. Barrel chipper: barrels, the valve on them; the oak lands on the valve.
    b.carry(BLOCK_BARRELS, chipperAt);
    b.carry(BLOCK_VALVE, chipperAt + up, "Barrel chipper");
    // 2. Crystal Combiner: three crystals in a row along x, far one first, the computer on the
    // middle one.
    b.carry(BLOCK_CRYSTAL1, combinerAt + ivec3(-1, 0, 0));
    b.carry(BLOCK_CRYSTAL1, combinerAt);
    b.carry(BLOCK_CRYSTAL1, combinerAt + ivec3(1, 0, 0));
    b.carry(BLOCK_COMPUTER, combinerAt + up, "Crystal Combiner");
    // 3. Rocket Assembler: the chipper's oak, lattice on it, a rocket on top.
    b.pick(chipperAt + 2 * up, BLOCK_WOOD1);
    b.place(rocketAt, BLOCK_WOOD1);
    b.carry(BLOCK_METAL, rocketAt + up);
    b.carry(BLOCK_ROCKET_ICON, rocketAt + 2 * up, "Rocket Assembler");
    // 4. Nano Fusion: the five foundations in a plus, the far ones first.
    b.carry(BLOCK_NANO1, nanoAt + ivec3(1, 0, 0));
    b.carry(BLOCK_NANO3, nanoAt + ivec3(0, 0, 1));
    b.carry(BLOCK_NANO4, nanoAt + ivec3(0, 0, -1));
    b.carry(BLOCK_NANO5, nanoAt);
    b.carry(BLOCK_NANO2, nanoAt + ivec3(-1, 0, 0), "Nano Fusion");
    // 5. Stuxnet Virus Generator: a computer, the chip on it.
    b.pick(combinerAt + up, BLOCK_COMPUTER); // the combiner's, under its crystal ball
    b.place(stuxnetAt, BLOCK_COMPUTER);
    b.carry(BLOCK_STUXNET, stuxnetAt + up, "Stuxnet Virus Generator");
    // 6. Giga Head Builder: two oaks from the chipper (the valve put on again each time) on
    // either side of a plinth, the head on the plinth.
    for (int side : {1, -1}) {
        b.pick(chipperAt + up, BLOCK_VALVE);
        b.place(chipperAt + up, BLOCK_VALVE, "Barrel chipper");
        b.pick(chipperAt + 2 * up, BLOCK_WOOD1);
        b.place(gigaAt + ivec3(side, 0, 0), BLOCK_WOOD1);
    }
    b.carry(BLOCK_GIGA_HEAD, gigaAt + up, "Giga Head Builder");
    // 7. Black Hole Destructor, far row to near so that no block shades the next: the lower
    // layer on the floor, then the computer's layer; the assembler's rocket goes on top, against
    // the crane's arm, before the near row hides it; the near row completes the machine.
    const ivec3 d = destructorAt;
    b.carry(BLOCK_ATOM, d + ivec3(0, 0, 1));
    b.carry(BLOCK_ATOM, d + ivec3(1, 0, 0));
    b.carry(BLOCK_ATOM, d + ivec3(-1, 0, 0));
    b.carry(BLOCK_ROCKET_ICON, d);
    b.carry(BLOCK_ATOM, d + ivec3(0, 0, -1));
    b.carry(BLOCK_ROCKET_ICON, d + ivec3(1, 1, 1));
    b.carry(BLOCK_ROCKET_ICON, d + ivec3(-1, 1, 1));
    b.carry(BLOCK_ATOM, d + ivec3(0, 1, 1));
    b.carry(BLOCK_ATOM, d + ivec3(1, 1, 0));
    b.carry(BLOCK_ATOM, d + ivec3(-1, 1, 0));
    b.carry(BLOCK_COMPUTER, d + up);
    b.pick(rocketAt + 3 * up, BLOCK_ROCKET_ICON);
    b.place(d + 2 * up, BLOCK_ROCKET_ICON);
    b.pick(rocketAt + 2 * up, BLOCK_ROCKET_ICON); // the assembler's own, free again
    b.place(d + ivec3(1, 1, -1), BLOCK_ROCKET_ICON);
    b.carry(BLOCK_ROCKET_ICON, d + ivec3(-1, 1, -1));
    b.carry(BLOCK_ATOM, d + ivec3(0, 1, -1), "Black Hole Destructor");
    return b.layout;
}
