# Each layer sees only the headers it may use: the core's include root holds a
# single `core` entry, so `#include "engine/..."` from core cannot resolve.
function(quenwick_layer_include_root layer)
  set(root "${CMAKE_BINARY_DIR}/include-${layer}")
  file(MAKE_DIRECTORY "${root}")
  if(NOT EXISTS "${root}/${layer}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${layer}" "${root}/${layer}" SYMBOLIC)
  endif()
  set(QUENWICK_INCLUDE_${layer} "${root}" PARENT_SCOPE)
endfunction()

quenwick_layer_include_root(core)
quenwick_layer_include_root(engine)
quenwick_layer_include_root(game)
quenwick_layer_include_root(app)
