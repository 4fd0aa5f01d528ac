# A module of the program: a shared library in the modules/ folder beside the
# executable that the program loads at the first use of what it holds
# (Platform::ProgramModuleEntry), so that a start does not load it and the
# libraries it needs. (Below a folder of its own, the package's scripts need
# not run ldconfig for it.)
set(NOTAVO_MODULE_DIR ${NOTAVO_PROGRAM_DIR}/modules)
function(notavo_add_module name)
    cmake_parse_arguments(M "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} MODULE ${M_SOURCES})
    target_link_libraries(${name} PRIVATE notavo_build_settings ${M_LIBS})
    # Every library named is needed, the C library too, also by a module that
    # calls it only through others.
    target_link_options(${name} PRIVATE LINKER:--no-as-needed)
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${NOTAVO_MODULE_DIR})
    install(TARGETS ${name} LIBRARY DESTINATION ${NOTAVO_INSTALL_DIR}/modules)
    set_property(GLOBAL APPEND PROPERTY NOTAVO_MODULES ${name})
endfunction()
