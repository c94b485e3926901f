# The text-key enumerations, made from the same key lists the content compiler checks the Language
# table against (content/text_keys/*.txt, one member name a line, in declaration order; blank lines
# and '#' lines skipped). The code's keys and the content's keys come from one place and cannot drift.
#
# Included from a CMakeLists.txt this file offers thornvale_text_keys(); run with `cmake -P` it is the
# generator itself:
#   cmake -DENUM=Text_Enums -DLIST=<list.txt> -DHEADER=<out.h> -DSOURCE=<out.cpp> -DINCLUDE=<include path> -P TextKeys.cmake

if(CMAKE_SCRIPT_MODE_FILE)
  foreach(required ENUM LIST HEADER SOURCE INCLUDE)
    if(NOT DEFINED ${required})
      message(FATAL_ERROR "TextKeys.cmake: ${required} is not set")
    endif()
  endforeach()

  file(READ "${LIST}" text)
  string(REPLACE "\n" ";" lines "${text}")
  set(names)
  set(lineNumber 0)
  foreach(line IN LISTS lines)
    math(EXPR lineNumber "${lineNumber} + 1")
    string(STRIP "${line}" name)
    if(name STREQUAL "" OR name MATCHES "^#")
      continue()
    endif()
    if(NOT name MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
      message(FATAL_ERROR "${LIST}:${lineNumber}: \"${name}\" is not a valid key name")
    endif()
    list(FIND names ${name} earlier)
    if(NOT earlier EQUAL -1)
      message(FATAL_ERROR "${LIST}:${lineNumber}: the key ${name} is listed twice")
    endif()
    list(APPEND names ${name})
  endforeach()
  list(LENGTH names count)
  if(count EQUAL 0)
    message(FATAL_ERROR "${LIST}: the key list is empty")
  endif()

  set(members "")
  set(table "")
  foreach(name IN LISTS names)
    string(APPEND members "  ${name},\n")
    string(APPEND table "    \"${name}\",\n")
  endforeach()

  set(header "// Made by the build from ${LIST}; edit the list, not this file.
#pragma once

#include <optional>
#include <string_view>

// Text keys: only a member's name is used (it is the Id of its Language row), never its number.
enum class ${ENUM} : int {
${members}};

inline constexpr int ${ENUM}Count = ${count};

// The member's name; the empty text for a value outside the enumeration.
std::string_view TextKeyName(${ENUM} key);
// The member with this exact name, if there is one.
std::optional<${ENUM}> ${ENUM}FromName(std::string_view name);
")

  set(source "// Made by the build from ${LIST}; edit the list, not this file.
#include \"${INCLUDE}\"

#include <string>
#include <unordered_map>

namespace {

constexpr std::string_view names[] = {
${table}};

}  // namespace

std::string_view TextKeyName(${ENUM} key) {
  const int index = static_cast<int>(key);
  return index >= 0 && index < ${ENUM}Count ? names[index] : std::string_view();
}

std::optional<${ENUM}> ${ENUM}FromName(std::string_view name) {
  static const std::unordered_map<std::string_view, ${ENUM}> byName = [] {
    std::unordered_map<std::string_view, ${ENUM}> map;
    map.reserve(${ENUM}Count);
    for (int i = 0; i < ${ENUM}Count; ++i) map.emplace(names[i], static_cast<${ENUM}>(i));
    return map;
  }();
  const auto it = byName.find(name);
  if (it == byName.end()) return std::nullopt;
  return it->second;
}
")
  # Written only when changed, so an untouched list rebuilds nothing.
  foreach(kind header source)
    string(TOUPPER ${kind} variable)
    set(out "${${variable}}")
    if(EXISTS "${out}")
      file(READ "${out}" old)
      if(old STREQUAL "${${kind}}")
        continue()
      endif()
    endif()
    file(WRITE "${out}" "${${kind}}")
  endforeach()
  return()
endif()

# thornvale_text_keys(<target> <enum name>... )
# For each enum name, content/text_keys/<name>.txt becomes <build>/generated/game/localisation/<name>.h
# and .cpp; the sources join <target> and the headers are reached as "game/localisation/<name>.h".
function(thornvale_text_keys target)
  set(outDir ${CMAKE_BINARY_DIR}/generated)
  set(sources)
  foreach(enum IN LISTS ARGN)
    set(list ${PROJECT_SOURCE_DIR}/content/text_keys/${enum}.txt)
    set(include game/localisation/${enum}.h)
    set(header ${outDir}/${include})
    set(source ${outDir}/game/localisation/${enum}.cpp)
    add_custom_command(
      OUTPUT ${header} ${source}
      COMMAND ${CMAKE_COMMAND} -DENUM=${enum} -DLIST=${list} -DHEADER=${header} -DSOURCE=${source}
              -DINCLUDE=${include} -P ${PROJECT_SOURCE_DIR}/cmake/TextKeys.cmake
      DEPENDS ${list} ${PROJECT_SOURCE_DIR}/cmake/TextKeys.cmake
      COMMENT "Making the ${enum} text keys from content/text_keys/${enum}.txt"
      VERBATIM)
    list(APPEND sources ${header} ${source})
  endforeach()
  target_sources(${target} PRIVATE ${sources})
  target_include_directories(${target} PUBLIC ${outDir})
endfunction()
