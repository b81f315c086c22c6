# How the project's libraries and programs are declared. Each takes every source file below its folder.

# Nearly every file uses these headers, so they are compiled once.
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/precompiled.cpp" CONTENT "")
add_library(precompiled OBJECT "${CMAKE_BINARY_DIR}/precompiled.cpp")
target_precompile_headers(precompiled PRIVATE
  <algorithm> <any> <array> <chrono> <cmath> <coroutine> <filesystem> <functional> <map> <memory> <mutex> <optional>
  <span> <string> <unordered_map> <utility> <variant> <vector> <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
target_link_libraries(precompiled PUBLIC fmt::fmt glm::glm Threads::Threads)
# pkg-config hands these to some targets; a precompiled header only fits if all have them.
add_compile_options(-pthread)
target_compile_options(precompiled PRIVATE -pthread)

function(fenwar_sources_below folder result)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  set(${result} ${sources} PARENT_SCOPE)
endfunction()

function(fenwar_use target)
  target_link_libraries(${target} PUBLIC ${ARGN} fmt::fmt glm::glm Threads::Threads)
  target_precompile_headers(${target} REUSE_FROM precompiled)
endfunction()

# fenwar_library(<name> <folder> [libraries...]): a static library. A main.cpp in the folder is left to a program.
function(fenwar_library name folder)
  fenwar_sources_below("${folder}" sources)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name} STATIC ${sources} "${CMAKE_BINARY_DIR}/precompiled.cpp")
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  fenwar_use(${name} ${ARGN})
endfunction()

# fenwar_program(<name> <source file> [libraries...])
function(fenwar_program name source)
  add_executable(${name} ${source})
  fenwar_use(${name} ${ARGN})
endfunction()
