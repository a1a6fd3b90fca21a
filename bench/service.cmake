# The service's per-request work, and the request maker of scripts/bench-service.sh (wrk over HTTP).
quorrin_add_bench(bench_service SOURCES bench_service.cpp LIBS quorrin_service benchmark::benchmark_main)
add_executable(make_gravity_request make_gravity_request.cpp)
target_link_libraries(make_gravity_request PRIVATE quorrin_query_codec)
quorrin_warnings(make_gravity_request)
# A normal client beside slow connections from its own address (scripts/bench-slow-clients.sh).
add_executable(slow_clients slow_clients.cpp)
target_link_libraries(slow_clients PRIVATE quorrin_query_codec)
quorrin_warnings(slow_clients)
