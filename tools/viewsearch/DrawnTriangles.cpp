/*
 * Wraps one GL query object, so a GL context must be current from construction to destruction;
 * begin/end pairs cannot nest.
 */
#include "DrawnTriangles.h"

DrawnTriangles::DrawnTriangles() {
    glGenQueries(1, &query);
}

DrawnTriangles::~DrawnTriangles() {
    glDeleteQueries(1, &query);
}

void DrawnTriangles::begin() {
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
}

GLuint64 DrawnTriangles::end() {
    glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint64 count = 0;
    glGetQueryObjectui64v(query, GL_QUERY_RESULT, &count);
    return count;
}
