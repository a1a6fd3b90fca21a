# quorrin-cli's scale commands: ports, detect, calibrate.
target_sources(quorrin-cli PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/scale_commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scale_terminal_host.h ${CMAKE_CURRENT_LIST_DIR}/scale_terminal_host.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scale_options.h ${CMAKE_CURRENT_LIST_DIR}/scale_options.cpp
    ${CMAKE_CURRENT_LIST_DIR}/max_wait.h ${CMAKE_CURRENT_LIST_DIR}/max_wait.cpp)
target_link_libraries(quorrin-cli PRIVATE quorrin_session)
