# notavo_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [OWN_MAIN]
#                 [LAUNCHER <command...>])
# One GoogleTest executable per call, run by ctest (through the launcher when
# given) with a private home folder, Qt's offscreen platform and no session
# bus, so no test touches the real user's files or desktop.
set(NOTAVO_TEST_HOME ${CMAKE_BINARY_DIR}/test-home)
function(notavo_add_test)
    cmake_parse_arguments(T "OWN_MAIN" "NAME" "SOURCES;LIBS;LAUNCHER" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE notavo_build_settings notavo_testsupport
        ${T_LIBS} GTest::gtest Qt6::Test)
    if(NOT T_OWN_MAIN)
        target_link_libraries(${T_NAME} PRIVATE notavo_testmain)
    endif()
    add_test(NAME ${T_NAME} COMMAND ${T_LAUNCHER} $<TARGET_FILE:${T_NAME}>)
    set_tests_properties(${T_NAME} PROPERTIES
        TIMEOUT 300
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;HOME=${NOTAVO_TEST_HOME};XDG_CONFIG_HOME=${NOTAVO_TEST_HOME}/config;XDG_DATA_HOME=${NOTAVO_TEST_HOME}/data;XDG_RUNTIME_DIR=${NOTAVO_TEST_HOME}/run;DBUS_SESSION_BUS_ADDRESS=unix:path=${NOTAVO_TEST_HOME}/no-bus")
endfunction()
