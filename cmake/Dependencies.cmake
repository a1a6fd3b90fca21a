# Every outside dependency, looked up once, and only when a part that is built needs it.
#   the programs (QUORRIN_BUILD_APPS)   Qt 6 Core, Network, Gui, Widgets, LinguistTools (lrelease); SerialPort
#                                       off Windows
#   the service (QUORRIN_BUILD_SERVICE) Boost (Asio and Beast, header-only), libpq, threads
#   either of them                      SQLite, for sqlite/ (the journal and the service's list)
#   the tests (BUILD_TESTING)           GoogleTest; Qt Test for the walks (tests/e2e looks it up)
#   the benchmarks                      Google Benchmark
# SQLite comes through CMake's own FindSQLite3 (SQLite::SQLite3), so a cross-build can point
# SQLite3_INCLUDE_DIR and SQLite3_LIBRARY at a copy built for its target.

if(QUORRIN_BUILD_APPS)
    set(_qt_components Core Network Gui Widgets LinguistTools)
    if(NOT WIN32)
        # Windows talks to its serial ports through the Win32 API instead.
        list(APPEND _qt_components SerialPort)
    endif()
    find_package(Qt6 6.4 REQUIRED COMPONENTS ${_qt_components})
endif()

if(QUORRIN_BUILD_APPS OR QUORRIN_BUILD_SERVICE)
    find_package(SQLite3 REQUIRED)
endif()

if(QUORRIN_BUILD_SERVICE)
    find_package(Threads REQUIRED)
    find_package(Boost 1.81 REQUIRED)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(PQ REQUIRED IMPORTED_TARGET libpq)
endif()

if(BUILD_TESTING)
    find_package(GTest REQUIRED)
endif()

if(QUORRIN_BUILD_BENCHMARKS)
    find_package(benchmark REQUIRED)
endif()
