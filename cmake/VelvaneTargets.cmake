# One place for what every target of the project shares.

# Warnings for the project's own targets (third-party headers come in as system headers).
function(velvane_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion -Wnon-virtual-dtor
    -Woverloaded-virtual -Wpedantic)
endfunction()

# A library of one layer: sources listed explicitly, headers included from the repository root
# ("engine/util/Maths.h").
function(velvane_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  velvane_warnings(${target})
endfunction()
