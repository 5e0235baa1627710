# Writes the program's manual page from its own --help texts, so the page
# always says what the program says. Run at build time:
#   cmake -DPROGRAM=... -DOUTPUT=quenwick.6.gz -DVERSION=... -P QuenwickManPage.cmake
cmake_minimum_required(VERSION 3.25)

function(quenwick_help out)
  # The sanitizer build's leak report at exit is no part of the help text.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 ${PROGRAM} ${ARGN} --help
    OUTPUT_VARIABLE text RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${ARGN} --help failed (${code})")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Plain text made safe for roff: backslashes and dashes escaped, and a line
# that would start with a control character kept as text.
function(quenwick_roff out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  if(text MATCHES "^[.']")
    set(text "\\&${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The "Options:" list of one help text as tagged paragraphs; the
# "Subcommands:" list, when there is one, into `commands`.
function(quenwick_sections help options_out commands_out)
  string(REPLACE "\n" ";" lines "${help}")
  set(section "")
  set(options "")
  set(commands "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z]+):$")
      set(section "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  ([^ ].*[^ ])  +([^ ].*)$")
      set(name "${CMAKE_MATCH_1}")
      quenwick_roff(description "${CMAKE_MATCH_2}")
      if(section STREQUAL "Options")
        # "--content TEXT": the flag bold, its value italic.
        string(REPLACE "," ", " name "${name}")
        if(name MATCHES "^([^ ]+( [^ A-Z]+)*)( (.*))?$")
          quenwick_roff(flag "${CMAKE_MATCH_1}")
          quenwick_roff(value "${CMAKE_MATCH_4}")
          string(REPLACE ", " "\\fR, \\fB" flag "${flag}")
          set(tag "\\fB${flag}\\fR")
          if(NOT value STREQUAL "")
            set(tag "${tag} \\fI${value}\\fR")
          endif()
          string(APPEND options ".TP\n${tag}\n${description}\n")
        endif()
      elseif(section STREQUAL "Subcommands")
        list(APPEND commands "${name}")
      endif()
    endif()
  endforeach()
  set(${options_out} "${options}" PARENT_SCOPE)
  set(${commands_out} "${commands}" PARENT_SCOPE)
endfunction()

quenwick_help(main)
string(REGEX MATCH "^[^\n]*" headline "${main}")
string(REGEX REPLACE "^[^:]*: *" "" summary "${headline}")
quenwick_roff(summary "${summary}")
quenwick_sections("${main}" options commands)

set(synopsis ".B quenwick\n[\\fIOPTIONS\\fR]\n")
set(command_pages "")
foreach(command IN LISTS commands)
  quenwick_help(help ${command})
  string(REGEX MATCH "^[^\n]*" what "${help}")
  quenwick_roff(what "${what}")
  quenwick_sections("${help}" command_options ignored)
  string(APPEND synopsis ".br\n.B quenwick ${command}\n[\\fIOPTIONS\\fR]\n")
  string(APPEND command_pages ".SS ${command}\n${what}.\n${command_options}")
endforeach()

set(page ".TH QUENWICK 6 \"\" \"quenwick ${VERSION}\" \"Games\"
.SH NAME
quenwick \\- ${summary}
.SH SYNOPSIS
${synopsis}.SH DESCRIPTION
Without a command, \\fBquenwick\\fR opens the game's main menu in a window and
plays the built\\-in story, or the story folder given with \\fB\\-\\-content\\fR.
The commands are the tools story writers use.
.SH OPTIONS
${options}.SH COMMANDS
${command_pages}.SH FILES
.TP
.I PREFIX/share/quenwick
The built\\-in story, its pictures, sounds, music and fonts, found from the
program itself: PREFIX is the folder that holds its \\fIbin\\fR folder
(\\fI/usr\\fR for the Debian package).
.TP
.I $XDG_DATA_HOME/quenwick/prefs.sqlite3
Saves, the profile and the settings; without \\fBXDG_DATA_HOME\\fR under
\\fI~/.local/share/quenwick\\fR. \\fB\\-\\-data\\-dir\\fR names another folder.
")

get_filename_component(folder "${OUTPUT}" DIRECTORY)
get_filename_component(name "${OUTPUT}" NAME_WLE)
file(WRITE "${folder}/${name}" "${page}")
file(ARCHIVE_CREATE OUTPUT "${OUTPUT}" PATHS "${folder}/${name}" FORMAT raw COMPRESSION GZip)
