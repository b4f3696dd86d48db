# The web build's executables, from the same libraries as the desktop game (included from
# src/CMakeLists.txt when building with Emscripten):
#   slipstream       the game in a browser page (web/index.html loads slipstream.js): the
#                    browser's animation frames drive the frames; content, fonts and culture data
#                    are packed into slipstream.data; the page keeps the profile on IndexedDB.
#   slipstream-node  the same command line under node on the machine's own files: headless runs,
#                    `sim` and scenario scripts check the WebAssembly build's logic.
slipstream_module(ss_web platform/web DEPS ss_core)
# What Emscripten's C library declares and lacks (see the file), for both executables.
add_library(ss_web_compat STATIC ${CMAKE_SOURCE_DIR}/web/compat/spawn.c)

# Wasm tail calls are for the coroutines' hand-over from one to the next (a must-tail call); the
# presets' -fno-optimize-sibling-calls keeps every other call an ordinary one: Emscripten 3.1.6's
# clang 14 turns some plain calls in tail position into wasm tail calls that lose an argument
# (Money::format's string_view sign arrived empty: "1,200" for "$1,200").
set(web_common_link -fexceptions -mtail-call -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=4194304)

add_executable(slipstream ${CMAKE_CURRENT_SOURCE_DIR}/app/web/main.cpp)
target_link_libraries(slipstream PRIVATE ss_app ss_web ss_web_compat)
slipstream_apply_flags(slipstream)
set(web_data_dir /slipstream)
target_link_options(slipstream PRIVATE ${web_common_link} -sENVIRONMENT=web -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=FS,callMain
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@${web_data_dir}/content"
  "SHELL:--preload-file ${SLIPSTREAM_FONT}@${SLIPSTREAM_FONT}"
  "SHELL:--preload-file ${SLIPSTREAM_FONT_BOLD}@${SLIPSTREAM_FONT_BOLD}"
  "SHELL:--preload-file ${SLIPSTREAM_WEB_ICU_DATA}@/usr/share/slipstream/icu")
set_target_properties(slipstream PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/web SUFFIX .js)

add_executable(slipstream-node ${CMAKE_CURRENT_SOURCE_DIR}/app/main.cpp)
target_link_libraries(slipstream-node PRIVATE ss_app ss_web_compat)
slipstream_apply_flags(slipstream-node)
target_link_options(slipstream-node PRIVATE ${web_common_link} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/node-environment.js")
set_target_properties(slipstream-node PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} SUFFIX .js)

# The page and what it serves beside the game, copied next to it.
set(web_page_files index.html slipstream-page.js manifest.webmanifest service-worker.js)
foreach(file ${web_page_files})
  configure_file(${CMAKE_SOURCE_DIR}/web/${file} ${CMAKE_BINARY_DIR}/web/${file} COPYONLY)
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/packaging/slipstream.svg ${CMAKE_BINARY_DIR}/web/icon.svg COPYONLY)
