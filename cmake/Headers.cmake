# quorrin_headers(target): gives the target an include root of its own that holds only the headers in
# its source list, at their paths in the source tree (build/include/<target>/scale/frames.h links to
# scale/frames.h). Libraries publish that root to what links them; programs and tests keep it to
# themselves. So `#include "scale/serial_link.h"` compiles only in a target that lists or links the
# library owning that header, and a layer reaching past its links fails to build (tests/layering shows it).
# Generated headers under build/generated/ keep their path below it (rules/version.h).
function(quorrin_headers target)
    get_target_property(type ${target} TYPE)
    get_target_property(sources ${target} SOURCES)
    if(type STREQUAL "INTERFACE_LIBRARY")
        set(scope INTERFACE)
    elseif(type STREQUAL "EXECUTABLE")
        set(scope PRIVATE)
    else()
        set(scope PUBLIC)
    endif()
    get_target_property(dir ${target} SOURCE_DIR)
    set(root ${PROJECT_BINARY_DIR}/include/${target})
    # Made anew at each configure, so a header taken off the list is gone from the root too.
    file(REMOVE_RECURSE ${root})
    file(MAKE_DIRECTORY ${root})
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.h$")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE absolute)
        cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${absolute}" NORMALIZE generated)
        if(generated)
            cmake_path(RELATIVE_PATH absolute BASE_DIRECTORY ${PROJECT_BINARY_DIR}/generated OUTPUT_VARIABLE relative)
        else()
            cmake_path(RELATIVE_PATH absolute BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE relative)
        endif()
        cmake_path(GET relative PARENT_PATH parent)
        file(MAKE_DIRECTORY ${root}/${parent})
        file(CREATE_LINK ${absolute} ${root}/${relative} SYMBOLIC)
    endforeach()
    target_include_directories(${target} ${scope} ${root})
endfunction()
