# kelbfmkey-cli: the main window on the headless backend, driven from the
# command line by scripts of actions or by verbs. Native and Windows builds.
# Included from the top-level CMakeLists.txt.

add_executable(kelbfmkey-cli
  src/cli/main.cpp
  src/cli/args.cpp
  src/cli/json.cpp
  src/cli/session.cpp
  src/cli/actions.cpp
  src/cli/observe.cpp
  src/cli/runner.cpp
  src/cli/script.cpp
  src/cli/verbs.cpp
  src/cli/terminal_text.cpp
  src/cli/choices.cpp
)
target_link_libraries(kelbfmkey-cli PRIVATE kelb_ui)
if(WIN32)
  # A console program with a wide-character entry point, linked statically
  # like every exe of the project, so it imports only Windows' own DLLs.
  target_link_options(kelbfmkey-cli PRIVATE -municode -static)
endif()

if(KELBFMKEY_TESTS AND NOT WIN32)
  add_subdirectory(tests/cli ${CMAKE_BINARY_DIR}/cli-tests)
endif()
