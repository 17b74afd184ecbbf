# The pictures of the settings dialog, compiled into the saver's library.
# Included by saver/CMakeLists.txt once pelandra_saver exists.
pelandra_embed_picture(pelandra_saver kSettingsLogoPicture
    "${PROJECT_SOURCE_DIR}/assets/pictures/settings_logo.bmp")
pelandra_embed_picture(pelandra_saver kSettingsIconPicture
    "${PROJECT_SOURCE_DIR}/assets/pictures/pelandra_icon.png")
