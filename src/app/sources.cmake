list(APPEND ORVALUNE_GL_SOURCES
    src/app/Autosave.cpp
    src/app/Banner.cpp
    src/app/FrameTicks.cpp
    src/app/GameShutdown.cpp
    src/app/GameWindow.cpp
    src/app/GlutCallbacks.cpp
    src/app/Renderer.cpp
    src/app/ShutdownSignals.cpp
)
