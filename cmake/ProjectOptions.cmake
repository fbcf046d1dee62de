# Build settings shared by every target of ours.
#  - Debug builds carry AddressSanitizer and UndefinedBehaviorSanitizer.
#  - tt_warnings(target) turns on -Wall -Wextra -Werror for our own targets only.
#  - TT_FUZZ (clang only) builds the fuzz targets as libFuzzer binaries; every
#    library then carries the coverage instrumentation libFuzzer steers by.

if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

option(TT_FUZZ "Build libFuzzer targets (needs clang)" OFF)
if(TT_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

function(tt_warnings target)
  # Designated initialisers leave defaulted fields out on purpose.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
endfunction()

# tt_library(name DIR...): a static library of every source under the given folders.
function(tt_library name)
  set(sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    # A layer with no code yet still links: give it an empty unit.
    set(sources "${CMAKE_BINARY_DIR}/${name}_empty.cpp")
    file(WRITE "${sources}" "")
  endif()
  add_library(${name} STATIC ${sources})
  tt_warnings(${name})
endfunction()
