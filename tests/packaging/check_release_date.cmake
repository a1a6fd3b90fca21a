# cmake -P: the changelog's date line for dates whose weekday and month are known.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ReleaseDate.cmake)
set(cases
    "2026-12-13|Sun, 13 Dec 2026 12:00:00 +0000"
    "2024-02-29|Thu, 29 Feb 2024 12:00:00 +0000"
    "2024-03-01|Fri, 01 Mar 2024 12:00:00 +0000"
    "2000-01-01|Sat, 01 Jan 2000 12:00:00 +0000"
    "1999-12-31|Fri, 31 Dec 1999 12:00:00 +0000"
    "2100-02-28|Sun, 28 Feb 2100 12:00:00 +0000"
    "2027-01-08|Fri, 08 Jan 2027 12:00:00 +0000")
set(failures 0)
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 date)
    list(GET parts 1 expected)
    quorrin_rfc2822_noon("${date}" got)
    if(NOT got STREQUAL expected)
        message(SEND_ERROR "${date}: '${got}', expected '${expected}'")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()
message(STATUS "${failures} of the release dates wrong")
