// The block atlas: 16 x 10 cells of 32 pixels, one picture per block kind at the cell the block
// table gives it, rows counted from the top of the image. Kinds drawn as crosses keep a
// transparent background; every other picture is opaque; unused cells stay transparent.
#include "Canvas.h"
#include "DrawMasonry.h"
#include "DrawNature.h"
#include "DrawOddities.h"
#include "DrawProps.h"
#include "DrawTech.h"

namespace {

// Besides the image width, this sets the stride of the cell numbers in drawAtlas, so changing it
// renumbers the cells of every row but the first.
constexpr int COLUMNS = 16;
constexpr int ROWS = 10;

// paint is a plain function pointer, so an entry can be a function or a lambda without captures;
// painters that take extra arguments have them written out inside such a lambda.
struct Picture {
    int column;
    int row;
    void (*paint)(Tile&);
};

// Each entry carries its own cell, so the order of entries has no effect unless two share a cell,
// where the later one would paint over the earlier. A column must stay below COLUMNS and a row
// below ROWS. The gaps in the numbering, such as columns 7 and 8 of row 1, are cells with no
// picture. The globe takes four cells, with its northern quarters in row 5, below the southern
// ones in row 4 of the image.
const Picture PICTURES[] = {
    // Row 0
    {0, 0, paintRivetedLattice},
    {1, 0, paintMasonry},
    {2, 0, paintDementedAshlar},
    {3, 0, paintAstroAshlar},
    {4, 0, paintTriangle},
    {5, 0, [](Tile& t) { paintHappyAshlar(t, true); }},
    {6, 0, [](Tile& t) { paintHappyAshlar(t, false); }},
    {7, 0, [](Tile& t) { paintFoundation(t, rgb(0x8a9ab8), 0); }},
    {8, 0, [](Tile& t) { paintFoundation(t, rgb(0xe8892a), 1); }},
    {9, 0, [](Tile& t) { paintFoundation(t, rgb(0xa25ae8), 2); }},
    {10, 0, [](Tile& t) { paintFoundation(t, rgb(0xe23a3a), 3); }},
    {11, 0, [](Tile& t) { paintFoundation(t, rgb(0x2ac8d8), 4); }},
    {12, 0, [](Tile& t) { paintFoundation(t, rgb(0x4ad04a), 5); }},
    {13, 0, [](Tile& t) { paintFoundation(t, rgb(0xe8c02a), 6); }},
    {14, 0, paintCrystal},
    {15, 0, paintUnknown},
    // Row 1
    {0, 1, paintDirt},
    {1, 1, paintLeaves},
    {2, 1, [](Tile& t) { paintHexahedron(t, false); }},
    {3, 1, [](Tile& t) { paintHexahedron(t, true); }},
    {4, 1, paintMantle},
    {5, 1, paintDecentralizer},
    {6, 1, paintCandy},
    {9, 1, [](Tile& t) { paintGlass(t, rgb(0xb8e4f0), rgb(0xdfe6ea), false); }},
    {11, 1, paintRedBrick},
    // Row 2
    {0, 2, paintGrassSide},
    {1, 2, paintBark},
    {2, 2, paintQuistel},
    {3, 2, paintFauna},
    {4, 2, paintMissingFlower},
    {5, 2, paintEyeFlower},
    {6, 2, paintReservoir},
    {7, 2, [](Tile& t) { paintGlass(t, rgb(0xb07ae8), rgb(0xe8c04a), true); }},
    {8, 2, paintCardboard},
    {10, 2, paintHay},
    {12, 2, paintSigil},
    // Row 3
    {0, 3, paintGrassTop},
    {1, 3, paintBarrels},
    {2, 3, paintFence},
    {3, 3, paintScope},
    {4, 3, paintValve},
    {5, 3, paintCrust},
    {6, 3, paintIronBars},
    {7, 3, paintCornucopia},
    {8, 3, paintMilk},
    {9, 3, paintCutSandstone},
    {11, 3, paintLabTile},
    {13, 3, paintPackage},
    // Row 4
    {0, 4, paintGrassTuft},
    {1, 4, [](Tile& t) { paintGlobeQuarter(t, 0, 1); }}, // south-west
    {2, 4, [](Tile& t) { paintGlobeQuarter(t, 1, 1); }}, // south-east
    {4, 4, paintComputer},
    {5, 4, paintCabbage},
    {6, 4, paintFrustum},
    {7, 4, paintJetpack},
    {8, 4, paintCamouflage},
    {10, 4, [](Tile& t) { paintSand(t, rgb(0x8f7b5c), 0.16f); }},
    {11, 4, paintDoomsdayTile},
    {12, 4, paintPharaohSandstone},
    // Row 5
    {1, 5, [](Tile& t) { paintGlobeQuarter(t, 0, 0); }}, // north-west
    {2, 5, [](Tile& t) { paintGlobeQuarter(t, 1, 0); }}, // north-east
    {5, 5, paintScrap},
    {6, 5, paintCrystalBall},
    {7, 5, paintBrenvik},
    {9, 5, [](Tile& t) { paintSand(t, rgb(0xc9b48c), 0.14f); }},
    {11, 5, paintFreshLight},
    // Row 6
    {5, 6, paintWater},
    {6, 6, [](Tile& t) { paintCodedBrick(t, rgb(0x1a1a1c), rgb(0x4a4a50)); }},
    {7, 6, paintAtom},
    {8, 6, [](Tile& t) { paintCodedBrick(t, rgb(0xf4f4f4), rgb(0xa8a8ac)); }},
    {9, 6, paintGigaHead},
    {10, 6, [](Tile& t) { paintCodedBrick(t, rgb(0x1a2ae8), rgb(0x0a1060)); }},
    {12, 6, paintCrackedSand},
    // Row 7
    {5, 7, paintTire},
    {6, 7, paintBlackDwarf},
    {7, 7, paintMicroslop},
    {8, 7, paintRocketIcon},
    {9, 7, paintMacrohard},
    {10, 7, paintSigmaBrick},
    {11, 7, [](Tile& t) { paintSand(t, rgb(0xdcc890), 0.12f); }},
    {12, 7, paintChip},
    {13, 7, paintChiseledSand},
    {14, 7, paintSittingFigure},
    // Row 8
    {4, 8, paintLimpFlower},
    {5, 8, paintThrobbingFlower},
    {6, 8, paintDeepSpace},
    {8, 8, paintGomboc},
    {9, 8, paintWindmill},
    {10, 8, paintOlmar},
    // Row 9
    {5, 9, paintScales},
    {6, 9, paintHolocron},
    {7, 9, paintTornadoMeat},
};

} // namespace

// Paints the whole table into one canvas and saves it as atlas.png. The directory must already
// exist, since writing the file does not create it.
void drawAtlas(const std::filesystem::path& dir) {
    // 16 * 32 by 10 * 32 gives 512 x 320 pixels. The canvas starts fully transparent by default,
    // which is what leaves the unused cells clear.
    Canvas atlas(COLUMNS * Tile::SIZE, ROWS * Tile::SIZE);
    for (const Picture& p : PICTURES) {
        // The last argument numbers the cells row by row, so each has a value of its own: column 5
        // of row 3 gets 3 * 16 + 5 = 53. Moving a picture to another cell therefore changes its
        // number too.
        Tile tile(atlas, p.column, p.row, static_cast<std::uint32_t>(p.row * COLUMNS + p.column));
        p.paint(tile);
    }
    // Uses the default of four channels; with three, the transparent backgrounds would be lost.
    atlas.writePng(dir / "atlas.png");
}
