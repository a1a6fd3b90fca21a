# Step 4 with the gravity factor: the gravity zone page and its gravity list client.
target_sources(quorrin_wizard PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/gravity_factor_page.h ${CMAKE_CURRENT_LIST_DIR}/gravity_factor_page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gravity_compute_dialog.h ${CMAKE_CURRENT_LIST_DIR}/gravity_compute_dialog.cpp)
target_link_libraries(quorrin_wizard PUBLIC quorrin_query)
