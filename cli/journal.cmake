# quorrin-cli's journal commands: history, certificate.
target_sources(quorrin-cli PRIVATE ${CMAKE_CURRENT_LIST_DIR}/journal_commands.cpp)
target_link_libraries(quorrin-cli PRIVATE quorrin_journal quorrin_certificate)
