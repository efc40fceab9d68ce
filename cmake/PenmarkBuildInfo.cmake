# The constants fixed when Penmark is built, in one generated header (PenmarkBuildInfo.h, target
# PenmarkBuildInfo). Packagers set them with -D on the cmake command line.
set(PENMARK_SUPPORT_EMAIL "penmark-support@example.org" CACHE STRING
  "Address that receives error reports and log files")
set(PENMARK_SUPPORT_URL "https://penmark.example.org/support" CACHE STRING
  "Support web page opened from the About window")
set(PENMARK_UPDATE_FEED_RELEASE "https://penmark.example.org/updates/release.xml" CACHE STRING
  "Feed address of the release update channel")
set(PENMARK_UPDATE_FEED_BETA "https://penmark.example.org/updates/beta.xml" CACHE STRING
  "Feed address of the beta update channel")
math(EXPR penmark_default_build
  "${PROJECT_VERSION_MAJOR} * 10000 + ${PROJECT_VERSION_MINOR} * 100 + ${PROJECT_VERSION_PATCH}")
set(PENMARK_BUILD_NUMBER "${penmark_default_build}" CACHE STRING "Build number shown beside the version")

string(STRIP "${PENMARK_SUPPORT_EMAIL}" penmark_support_email_stripped)
if(penmark_support_email_stripped STREQUAL "")
  message(FATAL_ERROR "PENMARK_SUPPORT_EMAIL is empty: error reports would have no recipient")
endif()
message(STATUS "Penmark support address: ${PENMARK_SUPPORT_EMAIL}")

# The values go into raw string literals; their closing sequence would end the literal early.
foreach(penmark_variable PENMARK_SUPPORT_EMAIL PENMARK_SUPPORT_URL PENMARK_UPDATE_FEED_RELEASE
                         PENMARK_UPDATE_FEED_BETA PENMARK_BUILD_NUMBER)
  string(FIND "${${penmark_variable}}" ")penmark\"" penmark_closing)
  if(NOT penmark_closing EQUAL -1)
    message(FATAL_ERROR "${penmark_variable} holds )penmark\", which would end its text in PenmarkBuildInfo.h")
  endif()
endforeach()

configure_file("${CMAKE_CURRENT_LIST_DIR}/PenmarkBuildInfo.h.in"
  "${PROJECT_BINARY_DIR}/generated/PenmarkBuildInfo.h" @ONLY)
add_library(PenmarkBuildInfo INTERFACE)
target_include_directories(PenmarkBuildInfo INTERFACE "${PROJECT_BINARY_DIR}/generated")
