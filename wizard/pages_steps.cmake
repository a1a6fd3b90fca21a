# Steps 3 to 5 on the weights road, the scale error page and the success page (step 1 is in the main list).
target_sources(quorrin_wizard PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/calibration_option_page.h ${CMAKE_CURRENT_LIST_DIR}/calibration_option_page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/display_value_page.h ${CMAKE_CURRENT_LIST_DIR}/display_value_page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scale_data_page.h ${CMAKE_CURRENT_LIST_DIR}/scale_data_page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/error_scale_com_page.h ${CMAKE_CURRENT_LIST_DIR}/error_scale_com_page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cali_success_page.h ${CMAKE_CURRENT_LIST_DIR}/cali_success_page.cpp)
target_link_libraries(quorrin_wizard PUBLIC quorrin_session)
