# quorrin_windows_resources(target FILE name.exe DESCRIPTION text): gives a Windows program its version
# information, the Quorrin icon and a manifest (common controls 6, per-monitor DPI awareness, UTF-8 as the
# process code page, run as the invoking user).
set(_quorrin_windows_dir ${PROJECT_SOURCE_DIR}/packaging/windows)
set(QUORRIN_WINDOWS_ICON ${PROJECT_BINARY_DIR}/packaging/windows/quorrin.ico)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(_icon_images ${PROJECT_SOURCE_DIR}/packaging/icons/quorrin-48.png ${PROJECT_SOURCE_DIR}/packaging/icons/quorrin-128.png
    ${PROJECT_SOURCE_DIR}/packaging/icons/quorrin-256.png)
add_custom_command(OUTPUT ${QUORRIN_WINDOWS_ICON}
    COMMAND ${Python3_EXECUTABLE} ${_quorrin_windows_dir}/make_ico.py ${QUORRIN_WINDOWS_ICON} ${_icon_images}
    DEPENDS ${_quorrin_windows_dir}/make_ico.py ${_icon_images} VERBATIM)
add_custom_target(quorrin_windows_icon DEPENDS ${QUORRIN_WINDOWS_ICON})

function(quorrin_windows_resources target)
    cmake_parse_arguments(R "" "FILE;DESCRIPTION" "" ${ARGN})
    set(dir ${PROJECT_BINARY_DIR}/packaging/windows/${target})
    set(QUORRIN_RC_NAME ${target})
    set(QUORRIN_RC_FILE ${R_FILE})
    set(QUORRIN_RC_DESCRIPTION ${R_DESCRIPTION})
    set(QUORRIN_RC_ICON ${QUORRIN_WINDOWS_ICON})
    set(QUORRIN_RC_MANIFEST ${dir}/${target}.manifest)
    set(QUORRIN_RC_VERSION_DOTS ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0)
    set(QUORRIN_RC_VERSION_COMMAS ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,0)
    configure_file(${_quorrin_windows_dir}/quorrin.manifest.in ${QUORRIN_RC_MANIFEST} @ONLY)
    configure_file(${_quorrin_windows_dir}/program.rc.in ${dir}/${target}.rc @ONLY)
    target_sources(${target} PRIVATE ${dir}/${target}.rc)
    set_source_files_properties(${dir}/${target}.rc PROPERTIES
        OBJECT_DEPENDS "${QUORRIN_WINDOWS_ICON};${QUORRIN_RC_MANIFEST}")
    add_dependencies(${target} quorrin_windows_icon)
endfunction()
