# What `cmake --install` puts where: the program, and on freedesktop systems
# its desktop entry, icons, AppStream metainfo, manual page, copyright and
# changelog, so that it shows up in application menus and software centres.
# On Windows, one folder that runs as it is: the program, SDL2's DLL beside
# it, both licences and a short README.
include(GNUInstallDirs)
# Every folder the install makes is 0755, whatever the umask of who installs
# or packages it (Debian 13 gives a user 0002).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(WIN32)
  install(TARGETS grainfall RUNTIME DESTINATION .)
  if(GRAINFALL_SDL2_DLL)
    install(FILES $<TARGET_FILE:SDL2::SDL2> DESTINATION .)
  endif()
  # SDL2's own install puts its licence here.
  get_filename_component(sdl2_license ${SDL2_DIR}/../../../share/licenses/SDL2/LICENSE.txt ABSOLUTE)
  if(EXISTS ${sdl2_license})
    install(FILES ${sdl2_license} DESTINATION . RENAME LICENSE-SDL2.txt)
  else()
    message(WARNING "SDL2's licence was not found beside ${SDL2_DIR}; it is left out of the install")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/packaging/README.txt.in configured/README.txt @ONLY)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_CURRENT_BINARY_DIR}/configured/README.txt DESTINATION .)
else()
  install(TARGETS grainfall RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

if(UNIX AND NOT APPLE)
  set(data ${PROJECT_SOURCE_DIR}/data)
  install(FILES ${data}/${GRAINFALL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${data}/${GRAINFALL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(DIRECTORY ${data}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

  # Compressed as Debian does: the most, with no name or time in the header,
  # so that the same page makes the same file.
  find_program(GRAINFALL_GZIP gzip)
  if(NOT GRAINFALL_GZIP)
    message(FATAL_ERROR "gzip not found; it compresses the manual page and the changelog")
  endif()
  function(grainfall_gzip source name)
    add_custom_command(OUTPUT ${name}.gz
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${name}
      COMMAND ${GRAINFALL_GZIP} -9nf ${name}
      DEPENDS ${source} VERBATIM)
  endfunction()
  configure_file(${data}/grainfall.1.in configured/grainfall.1 @ONLY)
  grainfall_gzip(${CMAKE_CURRENT_BINARY_DIR}/configured/grainfall.1 grainfall.1)
  grainfall_gzip(${PROJECT_SOURCE_DIR}/packaging/changelog changelog)
  add_custom_target(grainfall_docs ALL DEPENDS grainfall.1.gz changelog.gz)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/grainfall.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
