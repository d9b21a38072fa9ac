kvn_add_fuzzer(poll_buffer fuzz_poll_buffer.cc kvn_tearline)
target_sources(fuzz_poll_buffer PRIVATE ${CMAKE_CURRENT_LIST_DIR}/poll_buffer_model.cc
                                        ${CMAKE_CURRENT_LIST_DIR}/poll_buffer_checks.cc)
kvn_add_fuzzer(poll_buffer_file fuzz_poll_buffer_file.cc kvn_tearline kvn_test_support)
target_sources(fuzz_poll_buffer_file PRIVATE ${CMAKE_CURRENT_LIST_DIR}/poll_buffer_model.cc
                                             ${CMAKE_CURRENT_LIST_DIR}/poll_buffer_checks.cc)
