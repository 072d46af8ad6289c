# Shared compile options and the helpers the folders use:
#   aero_library(NAME [DEPS lib...] [EXCLUDE file...])  one static library from the folder's *.cpp
#   aero_test(NAME LIBS lib...)       one GoogleTest program from the folder's *.cpp
#   aero_fuzz(NAME [LIBS lib...])     one libFuzzer target from NAME_fuzz.cpp (tests/fuzz, with -DAERO_FUZZ=ON)

add_library(aero_options INTERFACE)
target_compile_options(aero_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
if(AERO_WERROR)
  target_compile_options(aero_options INTERFACE -Werror)
endif()
if(AERO_SANITIZE)
  target_compile_options(aero_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=undefined
                                                -fno-omit-frame-pointer)
  target_link_options(aero_options INTERFACE -fsanitize=address,undefined)
endif()
if(EMSCRIPTEN)
  # The game leaves by an exception (and the machine stops by one): the browser build must catch them.
  target_compile_options(aero_options INTERFACE -fexceptions)
  target_link_options(aero_options INTERFACE -fexceptions)
endif()
if(AERO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "AERO_FUZZ needs clang with libFuzzer: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Every library carries libFuzzer's coverage hooks and both sanitizers, and the standard library checks
  # the bounds of every std::array and std::vector index, so a read past a record's field is caught too.
  target_compile_options(aero_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                                -fno-sanitize-recover=all -fno-omit-frame-pointer
                                                -fsanitize-coverage-ignorelist=${PROJECT_SOURCE_DIR}/tests/fuzz/coverage_ignore.txt)
  target_compile_definitions(aero_options INTERFACE _GLIBCXX_ASSERTIONS)
  target_link_options(aero_options INTERFACE -fsanitize=address,undefined)
endif()
if(AERO_TSAN)
  target_compile_options(aero_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(aero_options INTERFACE -fsanitize=thread)
endif()

# Programs link the game's libraries as one group, so that a program may name them in any order (which
# folder may use which is checked by scripts/check_arrows.py).
set(AERO_GAME_LIBS aero_shell aero_career aero_view aero_sim aero_gfx aero_platform aero_math aero_data
    CACHE INTERNAL "")

function(aero_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES;EXCLUDE" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  if(NOT srcs AND NOT ARG_SOURCES)
    # a folder whose code has not been written yet still makes a (empty) library
    set(empty ${CMAKE_CURRENT_BINARY_DIR}/empty_${name}.cpp)
    file(WRITE ${empty} "")
    list(APPEND srcs ${empty})
  endif()
  add_library(aero_${name} STATIC ${srcs} ${ARG_SOURCES})
  target_include_directories(aero_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(aero_${name} PUBLIC aero_options ${ARG_DEPS})
  set_target_properties(aero_${name} PROPERTIES LINKER_LANGUAGE CXX)
endfunction()

# emscripten's linker takes the same group (CMake knows the feature only for the usual native linkers).
if(EMSCRIPTEN)
  set(CMAKE_CXX_LINK_GROUP_USING_RESCAN "LINKER:--start-group" "LINKER:--end-group")
  set(CMAKE_CXX_LINK_GROUP_USING_RESCAN_SUPPORTED TRUE)
endif()

# The fronts come first and the emulated PC last: only the game's own libraries form the group, so that
# nothing outside it depends back into it.
function(aero_link_group target)
  set(fronts "")
  set(game "")
  set(machine "")
  foreach(lib ${ARGN})
    if(lib MATCHES "^aero_host_")
      list(APPEND fronts ${lib})
    elseif(lib STREQUAL "aero_pc")
      list(APPEND machine ${lib})
    else()
      list(APPEND game ${lib})
    endif()
  endforeach()
  # What the fronts share comes last of them and before the game: its recorder and its run of the program
  # call into the game.
  if(fronts AND NOT "aero_host_common" IN_LIST fronts)
    list(APPEND fronts aero_host_common)
  endif()
  target_link_libraries(${target} PRIVATE ${fronts} "$<LINK_GROUP:RESCAN,${game}>" ${machine})
endfunction()

function(aero_test name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(test_${name} ${srcs})
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_precompile_headers(test_${name} REUSE_FROM aero_test_headers)
  target_compile_options(test_${name} PRIVATE ${AERO_TEST_OPTIMIZATION})
  aero_link_group(test_${name} ${ARG_LIBS})
  target_link_libraries(test_${name} PRIVATE aero_options GTest::gtest GTest::gtest_main)
  set(environment "")
  if(AERO_SANITIZE)
    # the programs the tests start inherit it too
    set(environment "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sanitizers/lsan.supp:print_suppressions=0")
  endif()
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                       PROPERTIES ENVIRONMENT "${environment}")
endfunction()

# A fuzz target fuzz_NAME from NAME_fuzz.cpp in the calling folder, linked with LIBS (by default the whole
# program's libraries). Its seeds lie in corpus/NAME/; ctest runs each seed once, and tests/fuzz/run.sh
# fuzzes every target it finds.
function(aero_fuzz name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  if(NOT ARG_LIBS)
    set(ARG_LIBS aero_host_headless ${AERO_GAME_LIBS} aero_pc)
  endif()
  add_executable(fuzz_${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}_fuzz.cpp)
  target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  aero_link_group(fuzz_${name} ${ARG_LIBS})
  target_link_libraries(fuzz_${name} PRIVATE aero_options)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_compile_definitions(fuzz_${name} PRIVATE AERO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_dependencies(fuzz fuzz_${name})
  add_test(NAME fuzz_${name}_seeds COMMAND fuzz_${name} -runs=0 ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
endfunction()
