# One-line registration of test executables with CTest.

find_package(GTest REQUIRED)

# tokimekuri_add_gtest(NAME source... [LIBS lib...])
function(tokimekuri_add_gtest name)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main ${ARG_LIBS})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
endfunction()

# tokimekuri_add_qtest(NAME source... [LIBS lib...] [ALSO_IN_LOCALES locale...]): a Qt Test
# executable run offscreen, and once more in each locale given (as NAME_ja_JP for ja_JP.UTF-8).
function(tokimekuri_add_qtest name)
    cmake_parse_arguments(ARG "" "" "LIBS;ALSO_IN_LOCALES" ${ARGN})
    add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    foreach(locale IN LISTS ARG_ALSO_IN_LOCALES)
        string(REGEX REPLACE "\\..*" "" suffix "${locale}")
        add_test(NAME ${name}_${suffix} COMMAND ${name})
        set_tests_properties(${name}_${suffix} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=${locale};LC_ALL=${locale}")
    endforeach()
endfunction()
