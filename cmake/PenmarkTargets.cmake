# Shared compile settings and helpers for Penmark's targets.

add_library(penmark_warnings INTERFACE)
target_compile_options(penmark_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Woverloaded-virtual
  $<$<BOOL:${PENMARK_WERROR}>:-Werror>)

set(PENMARK_SANITIZER_ENVIRONMENT "")
if(PENMARK_SANITIZE)
  add_compile_options(-fsanitize=${PENMARK_SANITIZE} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${PENMARK_SANITIZE})
  if(PENMARK_SANITIZE MATCHES "address")
    # Undefined behaviour fails the test that shows it, as an address error does, instead of a line in its
    # output.
    set(PENMARK_SANITIZER_ENVIRONMENT
      "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp;UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
  elseif(PENMARK_SANITIZE MATCHES "thread")
    set(PENMARK_SANITIZER_ENVIRONMENT "TSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/tsan.supp")
  endif()
endif()

# penmark_add_test(NAME <name> SOURCES <files...> LIBRARIES <targets...> [ENVIRONMENT <VAR=value...>])
# One GoogleTest executable per module; each test case is registered with ctest.
# Tests run headless (offscreen Qt platform) with XDG folders in a private temporary home.
function(penmark_add_test)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBRARIES;ENVIRONMENT" ${ARGN})
  # TestLogger.cpp: the default logger made before any thread starts.
  add_executable(${ARG_NAME} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/Support/TestLogger.cpp)
  target_include_directories(${ARG_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gmock GTest::gtest_main penmark_warnings spdlog::spdlog
    PenmarkTestTranslations)
  set(home "${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}-home")
  # The environment goes through a launcher: a list-valued ENVIRONMENT property does not survive
  # test discovery intact.
  set_target_properties(${ARG_NAME} PROPERTIES CROSSCOMPILING_EMULATOR
    "${CMAKE_COMMAND};-E;env;QT_QPA_PLATFORM=offscreen;HOME=${home};XDG_DATA_HOME=${home}/data;XDG_CONFIG_HOME=${home}/config;XDG_STATE_HOME=${home}/state;XDG_CACHE_HOME=${home}/cache;XDG_RUNTIME_DIR=${home}/runtime;${PENMARK_SANITIZER_ENVIRONMENT};${ARG_ENVIRONMENT}")
  file(MAKE_DIRECTORY "${home}/runtime")
  file(CHMOD "${home}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  gtest_discover_tests(${ARG_NAME}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120)
endfunction()
