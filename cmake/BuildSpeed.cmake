# Compiler cache and linker: what keeps a cold build short and a warm one shorter.
#
# ccache, when present, hashes paths inside the source tree relative to it and leaves the working
# folder out of the hash, so every checkout of the project (CI's fresh clones, a second work tree)
# shares one cache. The sloppiness lets precompiled headers be cached.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(DOSARIO_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env
        CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
        CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${CCACHE_PROGRAM})
    set(CMAKE_C_COMPILER_LAUNCHER ${DOSARIO_COMPILER_LAUNCHER})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${DOSARIO_COMPILER_LAUNCHER})
endif()

# mold links the test programs several times faster than the default linker, and with less memory;
# lld is the next choice. DOSARIO_LINKER=default keeps the toolchain's own.
set(DOSARIO_LINKER "auto" CACHE STRING "Linker: auto (mold, else lld, else default), mold, lld or default")
if(DOSARIO_LINKER STREQUAL "auto")
    find_program(DOSARIO_MOLD mold)
    find_program(DOSARIO_LLD ld.lld)
    if(DOSARIO_MOLD)
        set(DOSARIO_LINKER_CHOSEN mold)
    elseif(DOSARIO_LLD)
        set(DOSARIO_LINKER_CHOSEN lld)
    endif()
elseif(NOT DOSARIO_LINKER STREQUAL "default")
    set(DOSARIO_LINKER_CHOSEN ${DOSARIO_LINKER})
endif()
if(DOSARIO_LINKER_CHOSEN)
    add_link_options(-fuse-ld=${DOSARIO_LINKER_CHOSEN})
endif()
