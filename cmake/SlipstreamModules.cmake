# One static library per source folder; its sources are every .cpp in the folder.
#
# slipstream_module(NAME DIR [DEPS targets...] [PRIVATE_DEPS targets...] [DEFINES defs...])
#   DEPS          what the folder's headers include; users of NAME get them too (PUBLIC)
#   PRIVATE_DEPS  what only its .cpp files include (PRIVATE)
#   DEFINES       compile definitions for the folder's own .cpp files
# A folder that holds only headers is an INTERFACE library and takes DEPS alone.
#
# The build holds every library to its declaration. slipstream_check_layers(), called once when
# every target exists, adds check_layers (part of the default build): it runs
# cmake/CheckLayers.cmake for a library whenever one of the library's files changes. A library
# includes only what it declares (a project header "folder/File.h" belongs to the library of that
# folder; an external library is known by its headers), declares nothing it does not include, and
# lists in DEPS exactly what its headers include. Every executable (the game, tests, benchmarks,
# fuzzers) must link, directly or through its libraries, whatever its sources include from src/.
set(SLIPSTREAM_WARNINGS -Wall -Wextra -Wpedantic)
if(SLIPSTREAM_WERROR)
  list(APPEND SLIPSTREAM_WARNINGS -Werror)
endif()

function(slipstream_apply_flags target)
  target_compile_options(${target} PRIVATE ${SLIPSTREAM_WARNINGS})
  if(SLIPSTREAM_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

function(slipstream_module name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;DEFINES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")  # an executable's entry point stays out
  if(sources)
    add_library(${name} STATIC ${sources})
    slipstream_apply_flags(${name})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
    target_compile_definitions(${name} PRIVATE ${ARG_DEFINES})
  elseif(ARG_PRIVATE_DEPS OR ARG_DEFINES)
    message(FATAL_ERROR "${name}: src/${dir} holds headers only, so it takes DEPS alone")
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  file(RELATIVE_PATH declared ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_LIST_FILE})
  set_target_properties(${name} PROPERTIES
    SLIPSTREAM_FOLDER "${dir}"
    SLIPSTREAM_DEPS "${ARG_DEPS}"
    SLIPSTREAM_PRIVATE_DEPS "${ARG_PRIVATE_DEPS}"
    SLIPSTREAM_DECLARED "${declared}")
  set_property(GLOBAL APPEND PROPERTY SLIPSTREAM_MODULES ${name})
endfunction()

# Every target `target` links, directly or through other targets, private links included (a
# static library's private links end up in the executable all the same).
function(slipstream_linked_closure target out)
  set(closure "")
  get_target_property(queue ${target} LINK_LIBRARIES)
  while(queue)
    list(POP_FRONT queue item)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(item IN_LIST closure OR NOT TARGET ${item})
      continue()
    endif()
    list(APPEND closure ${item})
    get_target_property(imported ${item} IMPORTED)
    get_target_property(type ${item} TYPE)
    if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${item} LINK_LIBRARIES)
      if(links)
        list(APPEND queue ${links})
      endif()
    endif()
    get_target_property(links ${item} INTERFACE_LINK_LIBRARIES)
    if(links)
      list(APPEND queue ${links})
    endif()
  endwhile()
  set(${out} "${closure}" PARENT_SCOPE)
endfunction()

# The executables defined in `dir` and the folders below it.
function(slipstream_executables_under dir out)
  set(found "")
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    slipstream_executables_under(${subdir} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# One build step: checks `target` (KIND library or executable) whenever one of its FILES (absolute
# paths), or for an executable one of the helpers they include, changes. The arguments become the
# manifest cmake/CheckLayers.cmake reads; OUT_STAMPS names the list the step's output joins.
function(slipstream_add_layer_check target)
  cmake_parse_arguments(ARG "" "KIND;DECLARED;OUT_STAMPS" "FILES;DEPS;PRIVATE_DEPS;FOLDERS;INCLUDE_DIRS" ${ARGN})
  set(base ${CMAKE_BINARY_DIR}/layers/${target})
  set(relative "")
  foreach(file ${ARG_FILES})
    file(RELATIVE_PATH path ${CMAKE_SOURCE_DIR} ${file})
    list(APPEND relative ${path})
  endforeach()
  set(content "")
  foreach(pair "ROOT;${CMAKE_SOURCE_DIR}" "TARGET;${target}" "KIND;${ARG_KIND}" "DECLARED;${ARG_DECLARED}"
               "FILES;${relative}" "PUBLIC;${ARG_DEPS}" "PRIVATE;${ARG_PRIVATE_DEPS}" "FOLDERS;${ARG_FOLDERS}"
               "INCLUDE_DIRS;${ARG_INCLUDE_DIRS}" "STAMP;${base}.checked")
    list(POP_FRONT pair key)
    string(APPEND content "set(LAYER_${key} \"${pair}\")\n")
  endforeach()
  set(depfile "")
  if(ARG_KIND STREQUAL "executable")
    string(APPEND content "set(LAYER_DEPFILE \"${base}.d\")\n")
    set(depfile DEPFILE ${base}.d)
  endif()
  file(CONFIGURE OUTPUT ${base}.cmake CONTENT "${content}" @ONLY)  # rewritten only when it changes
  set(script ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake)
  add_custom_command(OUTPUT ${base}.checked
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${base}.cmake -P ${script}
    DEPENDS ${script} ${base}.cmake ${ARG_FILES}
    ${depfile}
    COMMENT "Checking the includes of ${target}"
    VERBATIM)
  set(${ARG_OUT_STAMPS} ${${ARG_OUT_STAMPS}} ${base}.checked PARENT_SCOPE)
endfunction()

# Adds check_layers: every library registered with slipstream_module and every executable in the
# project, each checked as described at the top of this file. Call once, after the last target.
function(slipstream_check_layers)
  get_property(modules GLOBAL PROPERTY SLIPSTREAM_MODULES)
  set(folders "")
  foreach(module ${modules})
    get_target_property(folder ${module} SLIPSTREAM_FOLDER)
    list(APPEND folders "${folder}=${module}")
  endforeach()
  set(stamps "")
  foreach(module ${modules})
    get_target_property(folder ${module} SLIPSTREAM_FOLDER)
    get_target_property(public ${module} SLIPSTREAM_DEPS)
    get_target_property(private ${module} SLIPSTREAM_PRIVATE_DEPS)
    get_target_property(declared ${module} SLIPSTREAM_DECLARED)
    file(GLOB files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.h ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
    list(FILTER files EXCLUDE REGEX "/main\\.cpp$")
    slipstream_add_layer_check(${module} KIND library FILES ${files} DEPS ${public} PRIVATE_DEPS ${private}
                               DECLARED ${declared} FOLDERS ${folders} OUT_STAMPS stamps)
  endforeach()
  slipstream_executables_under(${CMAKE_SOURCE_DIR} executables)
  foreach(executable ${executables})
    get_target_property(sources ${executable} SOURCES)
    get_target_property(dir ${executable} SOURCE_DIR)
    set(files "")
    foreach(source ${sources})
      get_filename_component(source ${source} ABSOLUTE BASE_DIR ${dir})
      if(source MATCHES "\\.(cpp|h)$")
        list(APPEND files ${source})
      endif()
    endforeach()
    slipstream_linked_closure(${executable} linked)
    get_target_property(include_dirs ${executable} INCLUDE_DIRECTORIES)
    list(FILTER include_dirs EXCLUDE REGEX "\\$<")  # generator expressions are not known yet
    file(RELATIVE_PATH declared ${CMAKE_SOURCE_DIR} ${dir}/CMakeLists.txt)
    slipstream_add_layer_check(${executable} KIND executable FILES ${files} PRIVATE_DEPS ${linked}
                               INCLUDE_DIRS ${include_dirs} DECLARED ${declared} FOLDERS ${folders}
                               OUT_STAMPS stamps)
  endforeach()
  add_custom_target(check_layers ALL DEPENDS ${stamps})
endfunction()
