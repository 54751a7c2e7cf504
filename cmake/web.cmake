# The browser build's libraries: the targets the desktop build finds through CMake and
# pkg-config, made from the prefix scripts/web-deps.sh fills (Debian's source packages built
# with emscripten). Included from the top CMakeLists.txt when the tool chain is emscripten.
set(SITECREW_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps" CACHE PATH
    "The browser build's library prefix (scripts/web-deps.sh)")
set(_web "${SITECREW_WEB_DEPS}/prefix")
if(NOT EXISTS "${_web}/lib/libbullet.a")
  message(FATAL_ERROR "no browser libraries in ${_web}: run ./web (scripts/web-deps.sh) first")
endif()

# Symmetric transfer in the scheduler's coroutines needs wasm tail calls; the game catches
# exceptions (JSON, the command line), which wasm exceptions do smallest and fastest. The shim
# folder supplies <coroutine>.
add_compile_options(-mtail-call -fwasm-exceptions)
add_link_options(-mtail-call -fwasm-exceptions)
include_directories(SYSTEM "${_web}/include/compat")

function(_sitecrew_web_lib target)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(includes)
  foreach(dir ${ARG_INCLUDES})
    list(APPEND includes "${_web}/include/${dir}")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                                             INTERFACE_LINK_LIBRARIES "${ARG_LIBS}")
endfunction()

_sitecrew_web_lib(nlohmann_json::nlohmann_json INCLUDES .)
_sitecrew_web_lib(CLI11::CLI11 INCLUDES .)
_sitecrew_web_lib(simdjson::simdjson INCLUDES . LIBS "${_web}/lib/libsimdjson.a")
_sitecrew_web_lib(PkgConfig::PUGIXML INCLUDES . LIBS "${_web}/lib/libpugixml.a")
_sitecrew_web_lib(PkgConfig::BULLET INCLUDES bullet LIBS "${_web}/lib/libbullet.a")
_sitecrew_web_lib(sc_recast INCLUDES recastnavigation LIBS "${_web}/lib/librecast.a")
_sitecrew_web_lib(sc_sha256 INCLUDES . LIBS "${_web}/lib/libmd.a")
# SDL 2 goes first on the include path (-I): emcc's own search path has its old SDL 1 headers.
add_library(sc_web_sdl2 INTERFACE)
target_include_directories(sc_web_sdl2 BEFORE INTERFACE "${_web}/include/SDL2")
target_link_libraries(sc_web_sdl2 INTERFACE "${_web}/lib/libSDL2.a")
add_library(PkgConfig::SDL2 ALIAS sc_web_sdl2)
_sitecrew_web_lib(PkgConfig::IMGUI INCLUDES imgui LIBS "${_web}/lib/libimgui.a")
_sitecrew_web_lib(PkgConfig::STB INCLUDES stb LIBS "${_web}/lib/libstb.a")
# WebGL 2 is emscripten's own: nothing to link but the flags below.
add_library(OpenGL::GL INTERFACE IMPORTED GLOBAL)

# sitecrew_web_targets(TARGET): the page's module (TARGET.js, .wasm and .data: the content and
# the fonts preloaded) and, beside it, the headless runner for node (TARGET_node.js, which reads
# and writes the real file system).
function(sitecrew_web_targets target)
  # The fonts, cut down to the characters the game's texts use.
  set(fonts "${CMAKE_BINARY_DIR}/fonts")
  file(GLOB_RECURSE texts CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/content/*.json")
  add_custom_command(OUTPUT "${fonts}/DejaVuSans.ttf"
    COMMAND /usr/bin/python3 "${PROJECT_SOURCE_DIR}/scripts/web_fonts.py" "${fonts}"
            "${PROJECT_SOURCE_DIR}"
    DEPENDS "${PROJECT_SOURCE_DIR}/scripts/web_fonts.py" ${texts}
    COMMENT "Subsetting the fonts for the page")
  add_custom_target(${target}_fonts DEPENDS "${fonts}/DejaVuSans.ttf")
  add_dependencies(${target} ${target}_fonts)
  file(GLOB_RECURSE content CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/content/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${content} "${fonts}/DejaVuSans.ttf")
  # SDL's audio needs two library functions emscripten 3.1.6 leaves out; their names start with
  # '$', which no shell and no ninja file lets through, so they come from a file.
  set(funcs "${CMAKE_BINARY_DIR}/web_library_funcs.json")
  file(WRITE "${funcs}" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  set(webgl -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
            -sINITIAL_MEMORY=67108864 "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${funcs}")
  target_link_options(${target} PRIVATE ${webgl} -lidbfs.js -sFORCE_FILESYSTEM=1
    "-sEXPORTED_RUNTIME_METHODS=['FS','callMain','addRunDependency','removeRunDependency']"
    -sINVOKE_RUN=0 -sEXIT_RUNTIME=0
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${fonts}@/content/fonts")
  set_target_properties(${target} PROPERTIES SUFFIX ".js")

  get_target_property(sources ${target} SOURCES)
  get_target_property(libs ${target} LINK_LIBRARIES)
  add_executable(${target}_node ${sources})
  target_link_libraries(${target}_node PRIVATE ${libs})
  target_link_options(${target}_node PRIVATE ${webgl} -sNODERAWFS=1 -sEXIT_RUNTIME=1)
  set_target_properties(${target}_node PROPERTIES SUFFIX ".js")
endfunction()
