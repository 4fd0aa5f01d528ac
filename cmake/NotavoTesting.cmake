# notavo_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [OWN_MAIN]
#                 [LAUNCHER <command...>] [ALONE <tests...>])
# One GoogleTest executable per call, run by ctest (through the launcher when
# given) with a private home folder, Qt's offscreen platform and no session
# bus, so no test touches the real user's files or desktop. The tests named in
# ALONE ("Suite.Test") run as ctest entries of their own, so that slow ones
# run beside the others.
set(NOTAVO_TEST_HOME ${CMAKE_BINARY_DIR}/test-home)
# The update check of a window under test goes to a proxy address where
# nothing listens, so no test reaches beyond this machine.
set(NOTAVO_TEST_ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;HOME=${NOTAVO_TEST_HOME};XDG_CONFIG_HOME=${NOTAVO_TEST_HOME}/config;XDG_DATA_HOME=${NOTAVO_TEST_HOME}/data;XDG_RUNTIME_DIR=${NOTAVO_TEST_HOME}/run;DBUS_SESSION_BUS_ADDRESS=unix:path=${NOTAVO_TEST_HOME}/no-bus;https_proxy=http://127.0.0.1:9;no_proxy=")
function(notavo_add_test)
    cmake_parse_arguments(T "OWN_MAIN" "NAME" "SOURCES;LIBS;LAUNCHER;ALONE" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE notavo_build_settings notavo_testsupport
        ${T_LIBS} GTest::gtest Qt6::Test)
    if(NOT T_OWN_MAIN)
        target_link_libraries(${T_NAME} PRIVATE notavo_testmain)
    endif()
    # The program's modules are found where Notavo finds them.
    get_property(modules GLOBAL PROPERTY NOTAVO_MODULES)
    set_target_properties(${T_NAME} PROPERTIES BUILD_RPATH ${NOTAVO_MODULE_DIR})
    add_dependencies(${T_NAME} ${modules})
    set(command ${T_LAUNCHER} $<TARGET_FILE:${T_NAME}>)
    set(entries ${T_NAME})
    if(T_ALONE)
        list(JOIN T_ALONE ":" alone)
        add_test(NAME ${T_NAME} COMMAND ${command} --gtest_filter=-${alone})
        foreach(test ${T_ALONE})
            add_test(NAME ${T_NAME}.${test} COMMAND ${command} --gtest_filter=${test})
            list(APPEND entries ${T_NAME}.${test})
        endforeach()
    else()
        add_test(NAME ${T_NAME} COMMAND ${command})
    endif()
    set_tests_properties(${entries} PROPERTIES
        TIMEOUT 300
        ENVIRONMENT "${NOTAVO_TEST_ENVIRONMENT}")
endfunction()
