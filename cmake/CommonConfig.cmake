# Compile settings shared by every target of the project.
add_library(notavo_build_settings INTERFACE)
target_compile_features(notavo_build_settings INTERFACE cxx_std_20)
target_compile_options(notavo_build_settings INTERFACE -Wall -Wextra -Wpedantic)
# The program's full version is the project's version and this build number;
# the update check compares the project's version alone.
set(NOTAVO_BUILD_NUMBER 18)
target_compile_definitions(notavo_build_settings INTERFACE
    QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER NOTAVO_VERSION="${PROJECT_VERSION}"
    NOTAVO_FILE_VERSION="${PROJECT_VERSION}.${NOTAVO_BUILD_NUMBER}")
set(CMAKE_CXX_EXTENSIONS OFF)

# The sanitizer build (scripts/test builds it into build-sanitize with clang):
# AddressSanitizer and UndefinedBehaviorSanitizer, every finding fatal. With
# clang the code is also instrumented for coverage, so the fuzzers of fuzz/
# link against the same libraries.
option(NOTAVO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(NOTAVO_SANITIZE)
    set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
    target_compile_options(notavo_build_settings INTERFACE ${sanitizers} -fno-omit-frame-pointer)
    target_link_options(notavo_build_settings INTERFACE ${sanitizers})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        target_compile_options(notavo_build_settings INTERFACE -fsanitize=fuzzer-no-link)
    endif()
endif()

# Rebuilds of unchanged sources come from ccache when it is installed.
find_program(NOTAVO_CCACHE ccache)
if(NOTAVO_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    # A base folder lets clones in other folders share the cache. Debug
    # information (the sanitizer build has some) would name the build folder
    # and so keep it out of the shared entries: it is left out of the hash.
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
        CCACHE_NOHASHDIR=1 ${NOTAVO_CCACHE})
endif()

# LLVM's linker, when installed, links the many test programs in a fraction of
# the time of the default one.
find_program(NOTAVO_LLD ld.lld)
if(NOTAVO_LLD)
    add_link_options(-fuse-ld=lld)
endif()
