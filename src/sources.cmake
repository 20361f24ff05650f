# The program's layers, one static library each. Each layer includes and
# links only the layers it builds on ("A <- B": B builds on A):
#   platform <- widgets <- i18n <- ui; platform <- model <- ui; platform <- host <- ui; ui <- app; ui <- cli
# The widgets layer is src/platform/widgets, src/platform/headless and the
# Win32 widget backend in src/platform/win32 (kelbwin32, win32.cmake); the rest
# of src/platform is the platform core. tests/check_layers.sh fails the
# build's tests when a file includes a header of a layer it does not build on.
set(KELB_PLATFORM_SOURCES
  src/platform/text.cpp
  src/platform/text_width.cpp
  src/platform/codepage.cpp
  src/platform/string_list.cpp
  src/platform/file_system.cpp
  src/platform/backups.cpp
  src/platform/folder_watch.cpp
  src/platform/ini_file.cpp
  src/platform/process.cpp
  src/platform/desktop.cpp
)
set(KELB_WIDGETS_SOURCES
  src/platform/widgets/component.cpp
  src/platform/widgets/controls.cpp
  src/platform/widgets/listview.cpp
  src/platform/widgets/keyboard_view.cpp
  src/platform/widgets/lists.cpp
  src/platform/widgets/form.cpp
  src/platform/widgets/application.cpp
  src/platform/widgets/accessible.cpp
  src/platform/headless/headless_backend.cpp
)
if(WIN32)
  list(APPEND KELB_PLATFORM_SOURCES
    src/platform/win32/file_system_win32.cpp
    src/platform/win32/folder_watch_win32.cpp
    src/platform/win32/codepage_win32.cpp
    src/platform/win32/process_win32.cpp
    src/platform/win32/console_win32.cpp)
else()
  list(APPEND KELB_PLATFORM_SOURCES
    src/platform/posix/file_system_posix.cpp
    src/platform/posix/folder_watch_posix.cpp
    src/platform/posix/codepage_posix.cpp
    src/platform/posix/process_posix.cpp
    src/platform/posix/console_posix.cpp)
endif()
set(KELB_MODEL_SOURCES
  src/model/catalogue.cpp
  src/model/assignments.cpp
  src/model/key_map.cpp
  src/model/key_file.cpp
  src/model/edit_history.cpp
  src/model/command_search.cpp
  src/model/keyboard_layout.cpp
  src/model/key_sheet.cpp
  src/model/key_map_document.cpp
  src/model/export_text.cpp
  src/model/key_list_export.cpp
  src/model/key_list_html.cpp
  src/model/key_map_compare.cpp
  src/model/upgrade_report.cpp
)
set(KELB_I18N_SOURCES
  src/i18n/line_splitter.cpp
  src/i18n/language_file.cpp
)
set(KELB_HOST_SOURCES
  src/host/host_switches.cpp
  src/host/macro_file.cpp
  src/host/host_process.cpp
)
set(KELB_UI_SOURCES
  src/ui/main_form.cpp
  src/ui/main_form_startup.cpp
  src/ui/main_form_language.cpp
  src/ui/main_form_host.cpp
  src/ui/main_form_windows.cpp
  src/ui/binding_views.cpp
  src/ui/row_painter.cpp
  src/ui/key_file_handlers.cpp
  src/ui/key_map_list_form.cpp
  src/ui/help_form.cpp
  src/ui/main_form_edit.cpp
  src/ui/find_forms.cpp
  src/ui/export_texts.cpp
  src/ui/key_list_export_handlers.cpp
  src/ui/key_map_save_as.cpp
  src/ui/own_files.cpp
  src/ui/main_form_backups.cpp
  src/ui/restore_form.cpp
  src/ui/upgrade_report_form.cpp
  src/ui/keyboard_speech.cpp
  src/ui/key_look.cpp
  src/ui/key_list_speech.cpp
  src/ui/keyboard_form.cpp
  src/ui/keyboard_place.cpp
  src/ui/main_form_keyboard.cpp
  src/ui/compare_form.cpp
  src/ui/main_form_compare.cpp
)
# Every layer's sources, for builds that compile them all with their own
# flags (the fuzz targets).
set(KELB_ALL_LAYER_SOURCES ${KELB_PLATFORM_SOURCES} ${KELB_WIDGETS_SOURCES} ${KELB_MODEL_SOURCES} ${KELB_I18N_SOURCES}
    ${KELB_HOST_SOURCES} ${KELB_UI_SOURCES})

add_library(kelb_platform STATIC ${KELB_PLATFORM_SOURCES})
target_include_directories(kelb_platform PUBLIC ${CMAKE_SOURCE_DIR}/src)
add_library(kelb_widgets STATIC ${KELB_WIDGETS_SOURCES})
target_link_libraries(kelb_widgets PUBLIC kelb_platform)
add_library(kelb_model STATIC ${KELB_MODEL_SOURCES})
target_link_libraries(kelb_model PUBLIC kelb_platform)
# rapidjson (Debian's rapidjson-dev, header-only) reads the exported JSON key
# lists back. Its folder alone is linked into the build tree, so the MinGW and
# i686 builds see it without the host's other headers.
find_path(KELB_RAPIDJSON_DIR rapidjson/reader.h PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT KELB_RAPIDJSON_DIR)
  message(FATAL_ERROR "rapidjson/reader.h not found: install rapidjson-dev (tools/ensure-deps.sh)")
endif()
set(KELB_THIRD_PARTY_INCLUDE ${CMAKE_BINARY_DIR}/third_party/include)
file(MAKE_DIRECTORY ${KELB_THIRD_PARTY_INCLUDE})
file(CREATE_LINK ${KELB_RAPIDJSON_DIR}/rapidjson ${KELB_THIRD_PARTY_INCLUDE}/rapidjson SYMBOLIC)
target_include_directories(kelb_model SYSTEM PRIVATE ${KELB_THIRD_PARTY_INCLUDE})
add_library(kelb_i18n STATIC ${KELB_I18N_SOURCES})
target_link_libraries(kelb_i18n PUBLIC kelb_widgets)
add_library(kelb_host STATIC ${KELB_HOST_SOURCES})
target_link_libraries(kelb_host PUBLIC kelb_platform)
# Comparing with another key map runs once per map the user picks (a full
# map reads and compares in about a millisecond): built for size, its reader,
# window and menu handlers cost the shipped exe about half the bytes.
set_source_files_properties(src/model/key_map_compare.cpp src/ui/compare_form.cpp src/ui/main_form_compare.cpp
                            PROPERTIES COMPILE_OPTIONS -Os)
add_library(kelb_ui STATIC ${KELB_UI_SOURCES})
target_link_libraries(kelb_ui PUBLIC kelb_i18n kelb_host kelb_model kelb_widgets)
