# libFuzzer targets, one executable fuzz_<what> per tests/fuzz/fuzz_<what>.cpp.
# Included from the top-level CMakeLists.txt when KELBFMKEY_FUZZ is on:
#
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -DKELBFMKEY_FUZZ=ON -DKELBFMKEY_BENCH=OFF -DKELBFMKEY_TESTS=OFF
#   cmake --build build-fuzz --target fuzz_all -j2
#
# tests/fuzz/run.sh does both, then runs every target on a copy of its seeds.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "KELBFMKEY_FUZZ needs clang (libFuzzer): configure with CC=clang CXX=clang++")
endif()

# The core once more, with the sanitizers and the fuzzer's coverage hooks:
# built without them, libFuzzer would see no branch of the code under test
# and the sanitizers would miss every fault inside it.
set(KELB_FUZZ_SANITIZE -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
add_library(kelbcore_fuzz STATIC ${KELB_ALL_LAYER_SOURCES} tools/sample_data.cpp)
target_include_directories(kelbcore_fuzz PUBLIC src tools tests/fuzz)
target_include_directories(kelbcore_fuzz SYSTEM PRIVATE ${KELB_THIRD_PARTY_INCLUDE})
target_compile_options(kelbcore_fuzz PRIVATE -fsanitize=fuzzer-no-link PUBLIC ${KELB_FUZZ_SANITIZE})
target_link_options(kelbcore_fuzz PUBLIC -fsanitize=address,undefined)

set(KELB_FUZZ_TARGETS string_list codepage columns catalogue assignments key_file apply_diff language splitter ini script export
    compare actions)
add_custom_target(fuzz_all)
foreach(what ${KELB_FUZZ_TARGETS})
  add_executable(fuzz_${what} tests/fuzz/fuzz_${what}.cpp)
  target_compile_options(fuzz_${what} PRIVATE -fsanitize=fuzzer)
  target_link_options(fuzz_${what} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(fuzz_${what} PRIVATE kelbcore_fuzz)
  add_dependencies(fuzz_all fuzz_${what})
endforeach()

# The script reader is the command-line front end's: its two files join that target alone.
target_sources(fuzz_script PRIVATE src/cli/script.cpp src/cli/json.cpp)
# The action scripts run through the front end's runner and its action table.
target_sources(fuzz_actions PRIVATE src/cli/actions.cpp src/cli/observe.cpp src/cli/runner.cpp src/cli/session.cpp
                                    src/cli/choices.cpp src/cli/terminal_text.cpp src/cli/json.cpp)

# Writes the seed corpora from the sample data (not run by run.sh: the seeds
# are kept in the repository).
add_executable(make_fuzz_seeds tests/fuzz/make_seeds.cpp)
target_link_libraries(make_fuzz_seeds PRIVATE kelbcore_fuzz)
add_dependencies(fuzz_all make_fuzz_seeds)

# The export target reads its JSON back with the tests' strict reader.
target_sources(fuzz_export PRIVATE tests/support/json_reader.cpp)
target_include_directories(fuzz_export PRIVATE tests)
