# The header-only libraries of the browser build, from the Debian packages the native build
# uses. Emscripten's toolchain searches only its own sysroot, and all of /usr/include must
# not reach its compiler (the system's C library headers would shadow emscripten's), so
# each library gets an include folder that holds a link to its own folder and nothing else.

# An include folder in the build holding only `name`, a link to `system_folder`.
function(skystack_header_folder out_var name system_folder)
    if(NOT EXISTS ${system_folder})
        message(FATAL_ERROR "${system_folder} is missing: run scripts/install-deps.sh")
    endif()
    set(folder ${CMAKE_BINARY_DIR}/include-${name})
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${system_folder} ${folder}/${name} SYMBOLIC)
    set(${out_var} ${folder} PARENT_SCOPE)
endfunction()

skystack_header_folder(SKYSTACK_NLOHMANN_INCLUDE nlohmann /usr/include/nlohmann)
skystack_header_folder(SKYSTACK_STB_INCLUDE stb /usr/include/stb)

add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${SKYSTACK_NLOHMANN_INCLUDE})
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)

# Exceptions are off by default in this emscripten; the engine reports errors with them.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
