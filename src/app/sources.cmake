list(APPEND ORVALUNE_GL_SOURCES
    src/app/Banner.cpp
    src/app/FrameTicks.cpp
    src/app/GameWindow.cpp
    src/app/GlutCallbacks.cpp
    src/app/Renderer.cpp
)
