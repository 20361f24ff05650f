# Sources of the program's own layers (model, forms, localisation, host).
set(KELBFMKEY_APP_SOURCES
  src/model/catalogue.cpp
  src/model/assignments.cpp
  src/model/key_file.cpp
  src/ui/main_form.cpp
  src/ui/main_form_startup.cpp
  src/ui/key_map_handlers.cpp
  src/ui/key_file_handlers.cpp
  src/host/host_handlers.cpp
  src/host/host_program.cpp
  src/ui/key_map_form.cpp
  src/ui/help_form.cpp
  src/ui/secondary_windows.cpp
  src/i18n/my_utility.cpp
  src/i18n/language_files.cpp
)
