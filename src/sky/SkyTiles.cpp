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
    if (exactSampler != 0) {
        glDeleteSamplers(1, &exactSampler);
    }
}

void SkyTiles::resize(int width, int height) {
    if (!queries.empty()) {
        glDeleteQueries(static_cast<GLsizei>(queries.size()), queries.data());
    }
    if (exactSampler == 0) {
        glGenSamplers(1, &exactSampler);
        glSamplerParameteri(exactSampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glSamplerParameteri(exactSampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    targetWidth = width;
    targetHeight = height;
    columns = (width + TILE - 1) / TILE;
    rows = (height + TILE - 1) / TILE;
    queries.assign(static_cast<std::size_t>(columns) * rows, 0);
    if (!queries.empty()) {
        glGenQueries(static_cast<GLsizei>(queries.size()), queries.data());
    }
    asked.assign(queries.size(), 0);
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
        if (queried && asked[i] != 0) {
            GLuint ready = 0;
            glGetQueryObjectuiv(queries[i], GL_QUERY_RESULT_AVAILABLE, &ready);
            if (ready != 0) {
                glGetQueryObjectuiv(queries[i], GL_QUERY_RESULT, &answer);
            }
        }
        seen[i] = answer != 0 ? 1 : 0;
    }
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
                       seen[static_cast<std::size_t>(row) * columns + column] != 0;
    if (march) {
        last = Marched{image, imageTurn};
    }
    return march;
}

void SkyTiles::compositeBehind(GLuint screenProgram, int screenTextureLoc, const HoleFBO& target,
                               FullScreenQuad& quad, int width, int height, int nextPart) {
    beginSkyBehind(screenProgram, screenTextureLoc, target, width, height);
    // Each pixel's centre falls on its texel's centre, where bilinear filtering gives the texel
    // itself: a software rasteriser takes one texel for it instead of blending four.
    const bool exact = width == targetWidth && height == targetHeight;
    if (exact) {
        glBindSampler(0, exactSampler);
    }
    quad.draw();
    if (exact) {
        glBindSampler(0, 0);
    }
    std::fill(asked.begin(), asked.end(), 0);
    // A moving camera marches every square, so only an unmoved one needs the answers; the first
    // frame after a move marches every square too, as nothing was asked for it.
    queried = unmoved && !queries.empty();
    if (queried) {
        // Only the squares the next part marches are asked about, each laid again depth only:
        // a query costs a software rasteriser work in every square of the window, and the sky's
        // colour is already there.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glEnable(GL_SCISSOR_TEST);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                if (!inHolePart(column, row, nextPart)) {
                    continue;
                }
                const std::size_t i = static_cast<std::size_t>(row) * columns + column;
                glBeginQuery(GL_ANY_SAMPLES_PASSED, queries[i]);
                glScissor(column * TILE, row * TILE, TILE, TILE);
                quad.draw();
                glEndQuery(GL_ANY_SAMPLES_PASSED);
                asked[i] = 1;
            }
        }
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    endSkyBehind();
}
