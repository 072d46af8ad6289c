# Shared compile options and the two helpers every folder uses:
#   aero_library(NAME [DEPS lib...] [EXCLUDE file...])  one static library from the folder's *.cpp
#   aero_test(NAME LIBS lib...)       one GoogleTest program from the folder's *.cpp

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
  target_link_libraries(${target} PRIVATE ${fronts} "$<LINK_GROUP:RESCAN,${game}>" ${machine})
endfunction()

function(aero_test name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(test_${name} ${srcs})
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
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
