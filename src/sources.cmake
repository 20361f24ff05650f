# Sources of the program's own layers (model, forms, localisation, host).
set(KELBFMKEY_APP_SOURCES
)
