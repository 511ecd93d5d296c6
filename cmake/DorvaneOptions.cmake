add_library(dorvane_options INTERFACE)
target_compile_features(dorvane_options INTERFACE cxx_std_20)
target_compile_options(dorvane_options INTERFACE
    -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual)
target_compile_definitions(dorvane_options INTERFACE
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT QT_NO_URL_CAST_FROM_STRING)

if(DORVANE_SANITIZE_ADDRESS)
    target_compile_options(dorvane_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(dorvane_options INTERFACE -fsanitize=address,undefined)
endif()
if(DORVANE_SANITIZE_THREAD)
    target_compile_options(dorvane_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(dorvane_options INTERFACE -fsanitize=thread)
endif()
if(DORVANE_SANITIZE_ADDRESS OR DORVANE_SANITIZE_THREAD)
    # Each program of the build carries the sanitizers' defaults.
    target_sources(dorvane_options INTERFACE
        $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${CMAKE_CURRENT_LIST_DIR}/SanitizerDefaults.cpp>)
endif()

# Adds a GoogleTest executable for one source folder, linked to that folder's library. A suite that names
# dorvane_test_support among its libraries runs inside that library's QApplication main instead of GoogleTest's.
function(dorvane_add_test_suite name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set(test_main GTest::gtest_main)
    if(dorvane_test_support IN_LIST ARG_LIBRARIES)
        set(test_main "")
    endif()
    target_link_libraries(${name} PRIVATE dorvane_options GTest::gtest GTest::gmock ${test_main} ${ARG_LIBRARIES})
    gtest_discover_tests(${name}
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        DISCOVERY_TIMEOUT 60)
endfunction()
