# The three type faces come from the system's font packages; they are found
# when the build is configured and copied into the built asset folder, so the
# game looks them up by name like any other asset and never by a system path.
file(MAKE_DIRECTORY ${QUENWICK_BUILT_ASSETS}/fonts)
find_program(QUENWICK_FC_MATCH fc-match)

# name: the asset name; file: the packaged file; suffix: its folder under share/;
# pattern: what fc-match is asked when the file is not where packages put it.
function(quenwick_copy_font name file suffix pattern)
  find_file(QUENWICK_FONT_${name} NAMES ${file} PATH_SUFFIXES ${suffix} NO_CACHE)
  if(NOT QUENWICK_FONT_${name} AND QUENWICK_FC_MATCH)
    execute_process(COMMAND ${QUENWICK_FC_MATCH} -f "%{file}" "${pattern}"
      OUTPUT_VARIABLE matched OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    get_filename_component(matched_name "${matched}" NAME)
    if(matched_name STREQUAL file)
      set(QUENWICK_FONT_${name} ${matched})
    endif()
  endif()
  if(NOT QUENWICK_FONT_${name})
    message(WARNING "font ${file} not found: install the package that ships it (see scripts/setup)")
    return()
  endif()
  get_filename_component(extension ${file} LAST_EXT)
  configure_file(${QUENWICK_FONT_${name}} ${QUENWICK_BUILT_ASSETS}/fonts/${name}${extension} COPYONLY)
endfunction()

quenwick_copy_font(EBGaramond EBGaramond12-Regular.otf share/fonts/opentype/ebgaramond "EB Garamond 12:style=Regular")
quenwick_copy_font(DejaVuSans DejaVuSans.ttf share/fonts/truetype/dejavu "DejaVu Sans:style=Book")
quenwick_copy_font(DejaVuSansBold DejaVuSans-Bold.ttf share/fonts/truetype/dejavu "DejaVu Sans:style=Bold")
quenwick_copy_font(OpenDyslexic OpenDyslexic-Regular.otf share/fonts/opentype/opendyslexic "OpenDyslexic:style=Regular")
