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

# tt_library(name DIR... [EXCLUDE DIR...]): a static library of every source
# under the given folders, less those under the EXCLUDE folders (sub-libraries
# such as engine/render that must stay out of headless targets).
function(tt_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "EXCLUDE")
  set(sources)
  foreach(dir IN LISTS arg_UNPARSED_ARGUMENTS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  foreach(dir IN LISTS arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/")
  endforeach()
  if(NOT sources)
    # A layer with no code yet still links: give it an empty unit.
    set(sources "${CMAKE_BINARY_DIR}/${name}_empty.cpp")
    file(WRITE "${sources}" "")
  endif()
  add_library(${name} STATIC ${sources})
  tt_warnings(${name})
endfunction()

# tt_include_root(target FOLDER): the target's headers are included from the
# source root ("economy/CoinCtrl.h"), but only targets that link it can see
# them: FOLDER gets an include root of its own (a directory holding one link
# to the source folder), made public on the target. There is no global
# include path, so an include of a folder the target does not link fails to
# compile; the link graph is the layer order.
function(tt_include_root target folder)
  set(root "${CMAKE_BINARY_DIR}/include-roots/${folder}")
  file(MAKE_DIRECTORY "${root}")
  if(NOT EXISTS "${root}/${folder}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC "${root}")
endfunction()

# tt_layer(name FOLDER): one game folder as one library, with its include root.
function(tt_layer name folder)
  tt_library(${name} ${folder})
  tt_include_root(${name} ${folder})
endfunction()
