/*
 * Checks that an EBO derives its index count from a byte size, uploads all of those bytes and
 * stays bound after construction.
 */
#include <gtest/gtest.h>

#include <vector>

#include "render/EBO.h"
#include "render/VAO.h"

TEST(EBO, CountIsTheByteSizeOverFourRoundedDown) {
    struct Case {
        GLsizeiptr bytes;
        GLsizei count;
    };
    std::vector<GLuint> indices(40, 7u);
    // The element buffer binding is part of the vertex array's state, so one is bound before any
    // EBO is made.
    VAO vao;
    vao.Bind();
    // 146 bytes hold 36 whole indices and 2 spare bytes: the count is 36, but the buffer still has
    // 146 bytes.
    for (Case c : {Case{144, 36}, Case{0, 0}, Case{146, 36}}) {
        SCOPED_TRACE(c.bytes);
        EBO ebo(indices.data(), c.bytes);
        EXPECT_EQ(ebo.count, c.count);

        // Left bound, so the bound vertex array records it.
        GLint bound = 0;
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &bound);
        EXPECT_EQ(static_cast<GLuint>(bound), ebo.ID);
        GLint size = -1;
        glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
        EXPECT_EQ(size, c.bytes);
        ebo.Unbind();
        ebo.Delete();
    }
    vao.Unbind();
    vao.Delete();
}
