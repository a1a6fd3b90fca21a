# Fixtures of the gravity list: a running quorrin-gravityd on a free port, and misbehaving HTTP peers.
add_library(quorrin_test_support_query STATIC
    ${CMAKE_CURRENT_LIST_DIR}/service_process.h ${CMAKE_CURRENT_LIST_DIR}/service_process.cpp
    ${CMAKE_CURRENT_LIST_DIR}/query_test_servers.h ${CMAKE_CURRENT_LIST_DIR}/query_test_servers.cpp)
target_include_directories(quorrin_test_support_query PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_definitions(quorrin_test_support_query PRIVATE QUORRIN_FIXTURE_BUILD_DIR="${PROJECT_BINARY_DIR}")
target_link_libraries(quorrin_test_support_query PUBLIC quorrin_test_support Qt6::Core Qt6::Network)
quorrin_warnings(quorrin_test_support_query)

# PostgreSQL for the store tests: a throw-away cluster through scripts/pg-cluster.sh, a database per test.
add_library(quorrin_test_support_pg STATIC
    ${CMAKE_CURRENT_LIST_DIR}/pg_cluster.h ${CMAKE_CURRENT_LIST_DIR}/pg_cluster.cpp)
target_include_directories(quorrin_test_support_pg PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_definitions(quorrin_test_support_pg PRIVATE QUORRIN_FIXTURE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_link_libraries(quorrin_test_support_pg PUBLIC PkgConfig::PQ)
quorrin_warnings(quorrin_test_support_pg)
