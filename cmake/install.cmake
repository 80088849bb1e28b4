# `cmake --install` lays the game out the way a desktop expects: the program in bin/, the
# built content in share/stickerbook/, and the launcher, icon and software-centre metadata
# under the names of the game's application id.
include(GNUInstallDirs)
set(STICKER_APP_ID org.stickerbook.StickerBook)
set(STICKER_INSTALL_CONTENT ${CMAKE_INSTALL_DATADIR}/stickerbook)

# The installed program finds the content from where it lies itself, so the prefix can be
# moved and the game started from any working directory.
file(RELATIVE_PATH sticker_content_from_bin /${CMAKE_INSTALL_BINDIR} /${STICKER_INSTALL_CONTENT})
target_compile_definitions(app PRIVATE STICKER_INSTALLED_CONTENT="${sticker_content_from_bin}")

install(TARGETS stickerbook RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# bookc's own bookkeeping stays in the build folder.
install(DIRECTORY ${CMAKE_BINARY_DIR}/content/ DESTINATION ${STICKER_INSTALL_CONTENT}
        PATTERN ".bookc_*" EXCLUDE PATTERN "*.part" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/dist/stickerbook.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        RENAME ${STICKER_APP_ID}.desktop)
install(FILES ${CMAKE_SOURCE_DIR}/dist/stickerbook.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${STICKER_APP_ID}.svg)
install(FILES ${CMAKE_SOURCE_DIR}/dist/stickerbook.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME ${STICKER_APP_ID}.metainfo.xml)
