# Fixtures of the gravity list: a running quorrin-gravityd on a free port, and misbehaving HTTP peers.
add_library(quorrin_test_support_query STATIC
    ${CMAKE_CURRENT_LIST_DIR}/service_process.h ${CMAKE_CURRENT_LIST_DIR}/service_process.cpp
    ${CMAKE_CURRENT_LIST_DIR}/query_test_servers.h ${CMAKE_CURRENT_LIST_DIR}/query_test_servers.cpp)
target_include_directories(quorrin_test_support_query PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_definitions(quorrin_test_support_query PRIVATE QUORRIN_FIXTURE_BUILD_DIR="${PROJECT_BINARY_DIR}")
target_link_libraries(quorrin_test_support_query PUBLIC quorrin_test_support Qt6::Core Qt6::Network)
quorrin_warnings(quorrin_test_support_query)
