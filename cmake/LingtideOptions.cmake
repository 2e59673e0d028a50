# One interface target that carries the language standard, warnings and strict Qt defines.
add_library(lingtide_options INTERFACE)
target_compile_features(lingtide_options INTERFACE cxx_std_20)
target_compile_options(lingtide_options INTERFACE -Wall -Wextra -Wpedantic)
if(LINGTIDE_WERROR)
    target_compile_options(lingtide_options INTERFACE -Werror)
endif()
target_compile_definitions(lingtide_options INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_NO_CONTEXTLESS_CONNECT
    QT_NO_FOREACH
    QT_DISABLE_DEPRECATED_UP_TO=0x060400
    OPENSSL_API_COMPAT=30000
    OPENSSL_NO_DEPRECATED)
set(CMAKE_AUTOMOC ON)

# lld links several times faster than the default linker; used wherever it is installed.
option(LINGTIDE_LLD "Link with lld when it is installed" ON)
find_program(LINGTIDE_LLD_PROGRAM ld.lld)
if(LINGTIDE_LLD AND LINGTIDE_LLD_PROGRAM)
    add_link_options(-fuse-ld=lld)
endif()
