# Developer builds under the sanitizers, each in a build folder of its own (see the Makefile):
#   DOSARIO_SANITIZE  AddressSanitizer + UndefinedBehaviorSanitizer over everything (make sanitize)
#   DOSARIO_TSAN      ThreadSanitizer (make tsan)
#   DOSARIO_FUZZ      the libFuzzer harnesses under fuzz/, with ASan + UBSan; clang only (make fuzz)
option(DOSARIO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(DOSARIO_TSAN "Build with ThreadSanitizer" OFF)
option(DOSARIO_FUZZ "Build the libFuzzer harnesses (clang)" OFF)

if(DOSARIO_SANITIZE OR DOSARIO_FUZZ)
    set(DOSARIO_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
                                -fno-omit-frame-pointer)
    if(DOSARIO_FUZZ)
        if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
            message(FATAL_ERROR "DOSARIO_FUZZ needs clang (CMAKE_CXX_COMPILER=clang++)")
        endif()
        # Every object gets coverage counters; only the harnesses link libFuzzer's main.
        list(APPEND DOSARIO_SANITIZER_FLAGS -fsanitize=fuzzer-no-link)
    endif()
    add_compile_options(${DOSARIO_SANITIZER_FLAGS})
    add_link_options(-fsanitize=address,undefined)
elseif(DOSARIO_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
    # Every program leaves Qt's own threads' bookkeeping out of the tool's view (see the file).
    add_library(dosario_tsan_qt_threads OBJECT
                ${CMAKE_CURRENT_LIST_DIR}/../tests/sanitizers/qt_threads.cpp)
    set_target_properties(dosario_tsan_qt_threads PROPERTIES POSITION_INDEPENDENT_CODE ON)
    link_libraries(dosario_tsan_qt_threads)
endif()
