# The scale link's reply handling through discovery and the calibration run, on the fake link.
quorrin_add_fuzzer(fuzz_scale_link SOURCES fuzz_scale_link.cpp LIBS quorrin_scale_test_support)
