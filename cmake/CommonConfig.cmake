# Compile settings shared by every target of the project.
add_library(notavo_build_settings INTERFACE)
target_compile_features(notavo_build_settings INTERFACE cxx_std_20)
target_compile_options(notavo_build_settings INTERFACE -Wall -Wextra -Wpedantic)
target_compile_definitions(notavo_build_settings INTERFACE
    QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER NOTAVO_VERSION="${PROJECT_VERSION}")
set(CMAKE_CXX_EXTENSIONS OFF)
