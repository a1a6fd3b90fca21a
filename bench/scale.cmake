# The scale link on a real pseudo-terminal: CPU while waiting, wake-up delay, paced detection time.
add_executable(bench_scale bench_scale.cpp)
target_include_directories(bench_scale PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(bench_scale PRIVATE quorrin_scale_test_support quorrin_scale)
add_dependencies(bench_scale quorrin-scale-sim)
quorrin_warnings(bench_scale)
