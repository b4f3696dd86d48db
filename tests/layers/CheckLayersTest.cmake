# Runs cmake/CheckLayers.cmake on the fixture tree beside this file, one declaration a case, and
# expects each case's report: nothing for a declaration that matches the includes, otherwise
# exactly the one line that names the disagreement.
#   cmake -DWORK_DIR=<scratch folder> -P tests/layers/CheckLayersTest.cmake
# The fixture: ss_garage (src/garage) has a header including "paint/Paint.h" (ss_paint), a .cpp
# including "tools/Tools.h" (ss_tools) and <fmt/format.h>, and Window.cpp including <SDL.h>; the
# executable "game" (app/) includes garage/Garage.h and, through its own helper Workshop.h,
# tools/Tools.h.
cmake_minimum_required(VERSION 3.25)
get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}/fixture" ABSOLUTE)
get_filename_component(check "${CMAKE_CURRENT_LIST_DIR}/../../cmake/CheckLayers.cmake" ABSOLUTE)
set(folders "garage=ss_garage;paint=ss_paint;tools=ss_tools")
set(failures 0)

function(expect name)
  cmake_parse_arguments(ARG "" "KIND;REPORTS" "FILES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT ARG_KIND)
    set(ARG_KIND library)
  endif()
  if(NOT ARG_FILES)
    set(ARG_FILES src/garage/Garage.h src/garage/Garage.cpp)
  endif()
  set(target ss_garage)
  if(ARG_KIND STREQUAL "executable")
    set(target game)
  endif()
  set(manifest "${WORK_DIR}/${name}.cmake")
  set(stamp "${WORK_DIR}/${name}.checked")
  file(REMOVE "${stamp}")
  file(WRITE "${manifest}" "
set(LAYER_ROOT \"${root}\")
set(LAYER_TARGET ${target})
set(LAYER_KIND ${ARG_KIND})
set(LAYER_DECLARED src/CMakeLists.txt)
set(LAYER_FILES \"${ARG_FILES}\")
set(LAYER_PUBLIC \"${ARG_DEPS}\")
set(LAYER_PRIVATE \"${ARG_PRIVATE_DEPS}\")
set(LAYER_FOLDERS \"${folders}\")
set(LAYER_INCLUDE_DIRS \"${root}/src\")
set(LAYER_STAMP \"${stamp}\")
")
  execute_process(COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest} -P ${check}
                  RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
  string(FIND "${errors}" "CMake Error" summary)
  string(SUBSTRING "${errors}" 0 ${summary} report)  # the problem lines, before the summary
  string(STRIP "${report}" report)
  set(passed TRUE)
  if(ARG_REPORTS)
    if(result EQUAL 0 OR NOT report STREQUAL ARG_REPORTS OR EXISTS "${stamp}")
      set(passed FALSE)
    endif()
  elseif(NOT result EQUAL 0 OR NOT EXISTS "${stamp}")
    set(passed FALSE)
  endif()
  if(NOT passed)
    message(NOTICE "FAILED ${name}\n  expected: ${ARG_REPORTS}\n  exit ${result}, reported:\n${errors}")
    math(EXPR failures "${failures} + 1")
    set(failures ${failures} PARENT_SCOPE)
  endif()
endfunction()

file(MAKE_DIRECTORY "${WORK_DIR}")

expect(exact DEPS ss_paint PRIVATE_DEPS ss_tools fmt::fmt)
expect(undeclared_library DEPS ss_paint PRIVATE_DEPS fmt::fmt
  REPORTS "src/garage/Garage.cpp:3: includes \"tools/Tools.h\" (ss_tools), which ss_garage does not declare")
expect(undeclared_external DEPS ss_paint PRIVATE_DEPS ss_tools
  REPORTS "src/garage/Garage.cpp:5: includes <fmt/format.h> (fmt), which ss_garage does not declare")
expect(external_outside_its_folder FILES src/garage/Window.cpp PRIVATE_DEPS SDL2::SDL2
  REPORTS "src/CMakeLists.txt: ss_garage declares SDL2::SDL2, but SDL2 is for src/platform/input and src/platform/video alone")
expect(unused DEPS ss_paint PRIVATE_DEPS ss_tools fmt::fmt glm::glm
  REPORTS "src/CMakeLists.txt: ss_garage declares glm::glm, which none of its files include")
expect(header_include_declared_private PRIVATE_DEPS ss_paint ss_tools fmt::fmt
  REPORTS "src/garage/Garage.h:3: includes \"paint/Paint.h\" (ss_paint) in a header, so ss_garage must declare it in DEPS, not PRIVATE_DEPS")
expect(source_include_declared_public DEPS ss_paint ss_tools PRIVATE_DEPS fmt::fmt
  REPORTS "src/CMakeLists.txt: ss_garage declares ss_tools in DEPS, but only its .cpp files include it: move it to PRIVATE_DEPS")
expect(unknown_target DEPS ss_paint PRIVATE_DEPS ss_tools fmt::fmt Mystery::Mystery
  REPORTS "src/CMakeLists.txt: ss_garage declares Mystery::Mystery, which the layer check does not know: add it to the external libraries in cmake/CheckLayers.cmake")
expect(include_no_folder_holds FILES src/garage/Stray.cpp
  REPORTS "src/garage/Stray.cpp:1: includes \"nowhere/Thing.h\", which no library's folder holds: include project headers as \"folder/File.h\" from src/")
expect(executable_links_all KIND executable FILES app/Main.cpp PRIVATE_DEPS ss_garage ss_paint ss_tools)
expect(executable_misses_what_its_helper_includes KIND executable FILES app/Main.cpp PRIVATE_DEPS ss_garage ss_paint
  REPORTS "app/Workshop.h:3: includes \"tools/Tools.h\" (ss_tools), which game does not link")

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} layer check case(s) failed")
endif()
