# The local backend of the tests (backend.*) runs on cpp-httplib and builds on the Qt-free core
# alone. It is compiled once, for the tests, the standalone dosario_backend and the benches that
# talk to it.
if(NOT TARGET dosario_local_backend)
    pkg_check_modules(CPP_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
    add_library(dosario_local_backend STATIC ${CMAKE_CURRENT_LIST_DIR}/backend.cpp
                ${CMAKE_CURRENT_LIST_DIR}/backend_sample_data.cpp)
    target_include_directories(dosario_local_backend PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
    target_link_libraries(dosario_local_backend PUBLIC dosario_core PkgConfig::CPP_HTTPLIB
                          PRIVATE dosario_warnings)
endif()
