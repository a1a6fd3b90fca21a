# Fixtures for page tests: a wizard on the fake clock with a scripted probe and dialogs, and a local HTTP
# server for the Internet check.
add_library(quorrin_test_wizard STATIC
    ${CMAKE_CURRENT_LIST_DIR}/wizard_fixture.h ${CMAKE_CURRENT_LIST_DIR}/wizard_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wizard_http_server.h ${CMAKE_CURRENT_LIST_DIR}/wizard_http_server.cpp)
set_target_properties(quorrin_test_wizard PROPERTIES AUTOMOC ON)
target_include_directories(quorrin_test_wizard PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(quorrin_test_wizard PUBLIC quorrin_wizard quorrin_test_support Qt6::Network Qt6::Widgets
    GTest::gtest)
quorrin_warnings(quorrin_test_wizard)
