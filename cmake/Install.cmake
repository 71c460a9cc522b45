# cmake --install: the game in bin/, its assets in share/orvalune/ (where the game looks for
# them beside its bin/), a menu entry with its icon, and the manual page. cpack -G DEB packs
# the same files.
set(ORVALUNE_ICON_SIZES 16 24 32 48 64 128 256)

install(TARGETS orvalune RUNTIME DESTINATION bin)
install(DIRECTORY src/imports/shaders src/imports/textures DESTINATION share/orvalune
        PATTERN "icon-*" EXCLUDE)
install(FILES docs/orvalune.desktop DESTINATION share/applications)
foreach(size IN LISTS ORVALUNE_ICON_SIZES)
    install(FILES src/imports/textures/icon-${size}.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME orvalune.png)
endforeach()
configure_file(docs/orvalune.6.in ${CMAKE_CURRENT_BINARY_DIR}/orvalune.6 @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/orvalune.6 DESTINATION share/man/man6)

set(CPACK_PACKAGE_NAME orvalune)
set(CPACK_PACKAGE_VENDOR "Orvalune")
set(CPACK_PACKAGE_CONTACT "Orvalune developers <orvalune@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The shared libraries the program links (GL, GLUT, GLEW) become the package's dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
