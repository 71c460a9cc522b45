#include "sky/SkyTiles.h"

#include <algorithm>
#include <climits>

#include "sky/FullScreenQuad.h"
#include "sky/HoleFBO.h"
#include "sky/SkyPasses.h"

SkyTiles::~SkyTiles() {
    if (!queries.empty()) {
        glDeleteQueries(static_cast<GLsizei>(queries.size()), queries.data());
    }
}

void SkyTiles::resize(int width, int height) {
    if (!queries.empty()) {
        glDeleteQueries(static_cast<GLsizei>(queries.size()), queries.data());
    }
    columns = (width + TILE - 1) / TILE;
    rows = (height + TILE - 1) / TILE;
    queryColumns = (columns + QUERY_TILES - 1) / QUERY_TILES;
    queryRows = (rows + QUERY_TILES - 1) / QUERY_TILES;
    queries.assign(static_cast<std::size_t>(queryColumns) * queryRows, 0);
    if (!queries.empty()) {
        glGenQueries(static_cast<GLsizei>(queries.size()), queries.data());
    }
    queried = false;
    seen.assign(queries.size(), 1);
    still = false;
    marchedFor.clear();
}

void SkyTiles::collect(const glm::vec3& eye, const glm::vec3& view, float k) {
    unmoved = eye == lastEye && view == lastView && k == lastK;
    if (view != lastView) {
        ++turns;
    }
    still = queried && unmoved;
    lastEye = eye;
    lastView = view;
    lastK = k;
    for (std::size_t i = 0; i < queries.size(); ++i) {
        GLuint answer = 1;
        if (queried) {
            GLuint ready = 0;
            glGetQueryObjectuiv(queries[i], GL_QUERY_RESULT_AVAILABLE, &ready);
            if (ready != 0) {
                glGetQueryObjectuiv(queries[i], GL_QUERY_RESULT, &answer);
            }
        }
        seen[i] = answer != 0 ? 1 : 0;
    }
}

bool SkyTiles::seenNear(int column, int row) const {
    for (int r = std::max(row - 1, 0); r <= std::min(row + 1, rows - 1); ++r) {
        for (int c = std::max(column - 1, 0); c <= std::min(column + 1, columns - 1); ++c) {
            const std::size_t q = static_cast<std::size_t>(r / QUERY_TILES) * queryColumns +
                                  static_cast<std::size_t>(c / QUERY_TILES);
            if (seen[q] != 0) {
                return true;
            }
        }
    }
    return false;
}

bool SkyTiles::take(const HoleFBO& target, int column, int row) {
    if (column < 0 || row < 0 || column >= columns || row >= rows) {
        return true;
    }
    std::vector<Marched>& marched = marchedFor[target.getFBO()];
    const auto squares = static_cast<std::size_t>(columns) * rows;
    if (marched.size() != squares) {
        marched.assign(squares, Marched{INT_MIN / 2, 0});
    }
    Marched& last = marched[static_cast<std::size_t>(row) * columns + column];
    // A square hidden now may show once the camera turns, so it must hold this view's sky.
    const bool march = !still || image - last.image > STALE_IMAGES || last.turn != imageTurn ||
                       seenNear(column, row);
    if (march) {
        last = Marched{image, imageTurn};
    }
    return march;
}

void SkyTiles::compositeBehind(GLuint screenProgram, int screenTextureLoc, const HoleFBO& target,
                               FullScreenQuad& quad, int width, int height) {
    beginSkyBehind(screenProgram, screenTextureLoc, target, width, height);
    // A moving camera marches every square, so only an unmoved one needs the answers; the first
    // frame after a move marches every square too, as nothing was asked for it.
    queried = unmoved && !queries.empty();
    if (!queried) {
        quad.draw();
        endSkyBehind();
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    constexpr int SIZE = QUERY_TILES * TILE;
    for (int row = 0; row < queryRows; ++row) {
        for (int column = 0; column < queryColumns; ++column) {
            const GLuint query = queries[static_cast<std::size_t>(row) * queryColumns + column];
            glBeginQuery(GL_ANY_SAMPLES_PASSED, query);
            glScissor(column * SIZE, row * SIZE, SIZE, SIZE);
            quad.draw();
            glEndQuery(GL_ANY_SAMPLES_PASSED);
        }
    }
    glDisable(GL_SCISSOR_TEST);
    endSkyBehind();
}
