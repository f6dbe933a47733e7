# The browser build (configured by `make web` with emcmake): the same sources under emscripten,
# linked against the libraries scripts/wasm-libs built from Debian's source packages. The targets
# the desktop build finds through find_package and pkg-config are made here under the same names,
# so the source folders' CMake files serve both builds.

set(PW_WASM_PREFIX "" CACHE PATH "Where scripts/wasm-libs put the WebAssembly libraries")
if(NOT PW_WASM_PREFIX OR NOT EXISTS ${PW_WASM_PREFIX}/lib/libcairo.a)
  message(FATAL_ERROR "No WebAssembly libraries at '${PW_WASM_PREFIX}': run `scripts/install-deps web` "
    "and configure with -DPW_WASM_PREFIX=$(scripts/wasm-libs prefix) (make web does both)")
endif()

# Wasm exceptions (the prebuilt libc++ has them) cost nothing until one is thrown; tail calls let
# a routine that awaits another hand over without growing the stack.
add_compile_options(-fwasm-exceptions -mtail-call)
add_link_options(-fwasm-exceptions -mtail-call)
# libc++ here lacks <coroutine> and <source_location>; web/compat has both, for C++ only.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-isystem${PROJECT_SOURCE_DIR}/web/compat>)

set(P ${PW_WASM_PREFIX})
function(pw_web_library name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(ARG_INCLUDES)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}")
  endif()
  if(ARG_LIBS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARG_LIBS}")
  endif()
  if(ARG_DEFINES)
    set_target_properties(${name} PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
  endif()
endfunction()

pw_web_library(SDL2::SDL2 INCLUDES ${P}/include/SDL2 LIBS ${P}/lib/libSDL2.a)
pw_web_library(box2d::box2d INCLUDES ${P}/include LIBS ${P}/lib/libbox2d.a)
pw_web_library(fmt::fmt INCLUDES ${P}/include DEFINES FMT_HEADER_ONLY)
pw_web_library(PkgConfig::FREETYPE INCLUDES ${P}/include/freetype2 LIBS ${P}/lib/libfreetype.a)
pw_web_library(PkgConfig::CAIRO
  INCLUDES "${P}/include/cairo;${P}/include/pixman-1;${P}/include/freetype2"
  LIBS "${P}/lib/libcairo.a;${P}/lib/libpixman-1.a;${P}/lib/libfreetype.a")
# WebGL 1 is GL ES 2.0; emscripten has its headers and links it. The page has no EGL of its own
# to ask for, no fontconfig (fonts are packaged files) and no threads.
pw_web_library(PkgConfig::GLES2)
pw_web_library(PkgConfig::EGL)
pw_web_library(PkgConfig::FONTCONFIG)
pw_web_library(Threads::Threads)
# Debian links stb_image_write's code from its own library; here it is compiled once.
add_library(pw_web_stb STATIC ${PROJECT_SOURCE_DIR}/web/stb_image_write.c)
target_include_directories(pw_web_stb SYSTEM PUBLIC ${P}/include ${P}/include/stb)
add_library(PkgConfig::STB ALIAS pw_web_stb)
