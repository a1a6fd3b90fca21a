# Fixtures of the scale link: a fake serial link on the FakeClock (with the simulated scale's model as
# its far end), and the real simulator on a pseudo-terminal.
add_library(quorrin_scale_test_support STATIC
    ${CMAKE_CURRENT_LIST_DIR}/scale_fake_link.h ${CMAKE_CURRENT_LIST_DIR}/scale_fake_link.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scale_fake_scale.h ${CMAKE_CURRENT_LIST_DIR}/scale_fake_scale.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scale_simulator.h ${CMAKE_CURRENT_LIST_DIR}/scale_simulator.cpp)
set_target_properties(quorrin_scale_test_support PROPERTIES AUTOMOC ON)
target_include_directories(quorrin_scale_test_support PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(quorrin_scale_test_support PUBLIC quorrin_test_support quorrin_scale quorrin_scale_model
    Qt6::Core)
# Where the simulator binary is; QUORRIN_BUILD_DIR in the environment overrides it.
target_compile_definitions(quorrin_scale_test_support PRIVATE
    QUORRIN_SCALE_SIM_PATH="$<TARGET_FILE:quorrin-scale-sim>")
quorrin_warnings(quorrin_scale_test_support)
add_dependencies(quorrin_scale_test_support quorrin-scale-sim)
