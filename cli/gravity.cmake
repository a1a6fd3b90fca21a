# quorrin-cli's gravity list commands.
target_sources(quorrin-cli PRIVATE ${CMAKE_CURRENT_LIST_DIR}/gravity_command.cpp)
target_link_libraries(quorrin-cli PRIVATE quorrin_query)
