# Helpers that turn a source folder into a library, so that each folder only has to hold its
# .cpp files and name what it stands on.

# thornvale_engine_module(<name> [DEPS <module>...] [LIBS <target>...] [EXCLUDE <subfolder>...])
# Builds engine/<name>/*.cpp into the static library engine_<name>; EXCLUDE names subfolders that are
# libraries of their own.
function(thornvale_engine_module name)
  cmake_parse_arguments(M "" "" "DEPS;LIBS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  foreach(sub IN LISTS M_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${name}/${sub}/")
  endforeach()
  set(target engine_${name})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    set(scope INTERFACE)
  endif()
  foreach(dep IN LISTS M_DEPS)
    target_link_libraries(${target} ${scope} engine_${dep})
  endforeach()
  if(M_LIBS)
    target_link_libraries(${target} ${scope} ${M_LIBS})
  endif()
  set_property(GLOBAL APPEND PROPERTY THORNVALE_ENGINE_MODULES ${target})
endfunction()

# thornvale_link_whole(<target> <libs...>)
# Links <libs> into an executable with every object of every Thornvale library kept: component
# types register themselves from static initialisers that nothing else references, and a plain
# static link would drop them. "thornvale_game" stands for the game and every engine folder.
function(thornvale_link_whole target)
  set(archives)
  foreach(lib IN LISTS ARGN)
    set(expanded ${lib})
    if(lib STREQUAL "thornvale_game")
      get_property(modules GLOBAL PROPERTY THORNVALE_ENGINE_MODULES)
      list(APPEND expanded ${modules})
    endif()
    foreach(item IN LISTS expanded)
      if(TARGET ${item})
        get_target_property(type ${item} TYPE)
        if(type STREQUAL "STATIC_LIBRARY")
          list(APPEND archives "$<TARGET_FILE:${item}>")
        endif()
      endif()
    endforeach()
  endforeach()
  target_link_libraries(${target} PRIVATE ${ARGN})
  if(archives)
    list(REMOVE_DUPLICATES archives)
    list(JOIN archives " " joined)
    target_link_options(${target} PRIVATE "SHELL:-Wl,--whole-archive ${joined} -Wl,--no-whole-archive")
  endif()
endfunction()

# thornvale_test_folder(<folder> <libs...>)
# Every .cpp under tests/<folder> becomes one test executable named after the folder
# (tests/engine/core -> test_engine_core), registered with CTest test by test.
function(thornvale_test_folder folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" name "test_${folder}")
  add_executable(${name} ${sources})
  thornvale_link_whole(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    THORNVALE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    THORNVALE_SHARE_DIR="${THORNVALE_SHARE_DIR}")
  # Tests read the shipped templates, so the content compiler runs first.
  if(TARGET thornvale_content_data)
    add_dependencies(${name} thornvale_content_data)
  endif()
  add_dependencies(${name} thornvale_content_files)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${name}." WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "THORNVALE_SHARE_DIR=${THORNVALE_SHARE_DIR}")
endfunction()
