#pragma once

#include <unordered_map>
#include <vector>

#include <GL/glew.h>
#include <glm/vec3.hpp>

class FullScreenQuad;
class HoleFBO;

// The window in the squares an image of the hole is marched in, and which of them the sky can
// show in. While the sky is laid behind the world, the squares the next frame's part of the
// image will march are laid again under an occlusion query each, depth only; that part then
// marches only the squares where sky was seen and those of its target not marched for the last
// STALE_IMAGES images. A square the world hid keeps what it last held, which a frame can only
// show after the camera or the world moved; so while the camera moves every square is marched,
// a square last marched for another view of the camera is marched again, and nothing shown is
// older than STALE_IMAGES images more than the rest of the sky. GLUT thread only, with the GL
// context current.
class SkyTiles {
  public:
    static constexpr int TILE = 64; // the squares a software rasteriser bins its work in
    static constexpr int STALE_IMAGES = 4;

    SkyTiles() = default;
    ~SkyTiles();
    SkyTiles(const SkyTiles&) = delete;
    SkyTiles& operator=(const SkyTiles&) = delete;

    // A new window size: nothing seen is known and every square of every target is stale.
    void resize(int width, int height);
    // Reads what the last frame's queries found (a square not asked about, or whose query is
    // not answered yet, counts as seen) and whether the camera kept its place and view since.
    void collect(const glm::vec3& eye, const glm::vec3& view, float k);
    // A new image begins in some target, seen the way the camera looks now.
    void beginImage() {
        ++image;
        imageTurn = turns;
    }
    // Whether the square (column, row) of target must be marched for the image under way;
    // if so it counts as marched.
    bool take(const HoleFBO& target, int column, int row);
    // Lays target's image at the far plane behind what is drawn (beginSkyBehind ...
    // endSkyBehind) and, for a camera that did not move, asks where it showed in the squares
    // of nextPart (see inHolePart; -1: none), the part the next frame marches.
    void compositeBehind(GLuint screenProgram, int screenTextureLoc, const HoleFBO& target,
                         FullScreenQuad& quad, int width, int height, int nextPart);

  private:
    int columns = 0;
    int rows = 0;
    int targetWidth = 0;
    int targetHeight = 0;
    GLuint exactSampler = 0;     // the target's texels as they are, for a window of its size
    std::vector<GLuint> queries; // one per square
    std::vector<char> asked;     // the square's query was issued in the frame before
    bool queried = false;        // the frame before asked at all
    std::vector<char> seen;
    bool unmoved = false; // the camera is where and as it was the frame before
    bool still = false;   // unmoved, with answers from the frame before
    glm::vec3 lastEye{0.0f};
    glm::vec3 lastView{0.0f};
    float lastK = 0.0f;
    int image = 0;
    int turns = 0;     // how often the camera's view changed
    int imageTurn = 0; // turns when the image under way began
    struct Marched {
        int image;
        int turn;
    };
    // Per target framebuffer, the image each square was last marched for and its view.
    std::unordered_map<GLuint, std::vector<Marched>> marchedFor;
};
