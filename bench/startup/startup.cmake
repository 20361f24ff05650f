# The start-up measurement (bench/startup/run.sh): an empty window with the
# program's manifest as the yardstick, the main window's controls without the
# program as the floor, and the watcher that times them.
# Included from src/platform/win32/win32.cmake (Windows builds only).

kelb_add_resource(KELB_YARDSTICK_MANIFEST ${CMAKE_SOURCE_DIR}/bench/startup/empty_window.rc)
add_executable(startup_yardstick WIN32 bench/startup/empty_window.cpp ${KELB_YARDSTICK_MANIFEST})
target_link_options(startup_yardstick PRIVATE -municode -mwindows -static)
set_target_properties(startup_yardstick PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench/startup)

add_executable(startup_floor WIN32 bench/startup/controls_floor.cpp ${KELB_YARDSTICK_MANIFEST})
target_include_directories(startup_floor PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(startup_floor PRIVATE comctl32 user32 gdi32)
target_link_options(startup_floor PRIVATE -municode -mwindows -static)
set_target_properties(startup_floor PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench/startup)

add_executable(startup_watch bench/startup/startup_watch.cpp)
target_include_directories(startup_watch PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(startup_watch PRIVATE user32)
target_link_options(startup_watch PRIVATE -municode -static)
set_target_properties(startup_watch PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench/startup)

list(APPEND KELB_CHECKED_EXES startup_yardstick startup_floor startup_watch)

add_executable(window_open_watch bench/startup/window_open_watch.cpp)
target_include_directories(window_open_watch PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(window_open_watch PRIVATE user32)
target_link_options(window_open_watch PRIVATE -municode -static)
set_target_properties(window_open_watch PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench/startup)
list(APPEND KELB_CHECKED_EXES window_open_watch)
