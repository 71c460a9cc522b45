list(APPEND ORVALUNE_GL_SOURCES
    src/app/AssetCheck.cpp
    src/app/Autosave.cpp
    src/app/Banner.cpp
    src/app/FrameRate.cpp
    src/app/FrameTicks.cpp
    src/app/GameShutdown.cpp
    src/app/GameWindow.cpp
    src/app/GlutCallbacks.cpp
    src/app/Hud.cpp
    src/app/HudLayout.cpp
    src/app/HudMessages.cpp
    src/app/HudRenderer.cpp
    src/app/HudText.cpp
    src/app/Renderer.cpp
    src/app/ShutdownSignals.cpp
    src/app/Screenshot.cpp
)
