# quorrin_warnings(target): the project's warning set, errors when QUORRIN_WERROR is on.
function(quorrin_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wshadow -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual
        -Wpedantic -Wconversion -Wno-sign-conversion)
    if(QUORRIN_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
