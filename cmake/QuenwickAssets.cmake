# Where the game finds its assets. The program looks for them beside itself
# only: `assets/` next to the binary in a build folder, or the prefix's data
# folder when installed. No path of the source or build tree is compiled in,
# so a build that is moved, installed or packaged reads its own files.
include(GNUInstallDirs)

# The game's name on the desktop: its menu entry, icon, metainfo and window class.
set(QUENWICK_DESKTOP_ID org.quenwick.quenwick)

set(QUENWICK_BUILT_ASSETS ${CMAKE_BINARY_DIR}/assets)
file(MAKE_DIRECTORY ${QUENWICK_BUILT_ASSETS})
set(QUENWICK_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/quenwick)
# The data folder as seen from the installed binary ("../share/quenwick").
file(RELATIVE_PATH QUENWICK_DATA_FROM_BINARY
  ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${QUENWICK_INSTALL_DATA_DIR})

# Programs that run from other build folders (tests, benchmarks) find the
# built assets the same way the game does: through an `assets` link beside them.
function(quenwick_assets_beside folder)
  file(MAKE_DIRECTORY ${folder})
  if(NOT EXISTS ${folder}/assets)
    file(CREATE_LINK ${QUENWICK_BUILT_ASSETS} ${folder}/assets SYMBOLIC)
  endif()
endfunction()

# The story tables and the descriptions read at run time are plain copies;
# they are made whether or not the pictures and sounds are built, so every
# build folder holds a playable story.
function(quenwick_copy_text_assets)
  set(asset_source ${PROJECT_SOURCE_DIR}/assets)
  file(GLOB content_tables CONFIGURE_DEPENDS ${asset_source}/content/*.txt ${asset_source}/interface/*.txt)
  file(GLOB engine_descriptions CONFIGURE_DEPENDS ${asset_source}/input/*.json ${asset_source}/anim/*.json)
  set(copies "")
  foreach(table ${content_tables} ${engine_descriptions} ${asset_source}/game.json)
    file(RELATIVE_PATH relative ${asset_source} ${table})
    set(copy ${QUENWICK_BUILT_ASSETS}/${relative})
    add_custom_command(OUTPUT ${copy}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${table} ${copy}
      DEPENDS ${table}
      VERBATIM)
    list(APPEND copies ${copy})
  endforeach()
  add_custom_target(quenwick_text_assets ALL DEPENDS ${copies})
endfunction()
