# SPDX-License-Identifier: GPL-3.0-or-later
# The window: a Qt Widgets program whose layout, labels and element names
# come from its Designer form. The controller is a library of its own so
# that the window test drives the very same code.
qt_wrap_ui(qm_window_forms view_controller.ui)

# The JSON editor is QScintilla (Debian's libqscintilla2-qt6-dev), which
# ships neither a CMake package nor a pkg-config file.
find_path(QSCINTILLA_INCLUDE_DIR Qsci/qsciscintilla.h
  PATHS ${Qt6Widgets_INCLUDE_DIRS} /usr/include/${CMAKE_LIBRARY_ARCHITECTURE}/qt6 REQUIRED)
find_library(QSCINTILLA_LIBRARY NAMES qscintilla2_qt6 REQUIRED)

add_library(qm_window STATIC
  about.cpp
  view_controller.cpp
  message_console.cpp
  name_warning_panel.cpp
  json_text.cpp
  json_error_text.cpp
  json_editor.cpp
  large_text_view.cpp
  json_input.cpp
  ${qm_window_forms}
)
set_target_properties(qm_window PROPERTIES AUTOMOC ON)
# The generated form header is included as app/ui_view_controller.h.
target_include_directories(qm_window PUBLIC ${PROJECT_BINARY_DIR})
target_include_directories(qm_window SYSTEM PUBLIC ${QSCINTILLA_INCLUDE_DIR})
target_link_libraries(qm_window PUBLIC qm_run Qt6::Widgets ${QSCINTILLA_LIBRARY})
target_compile_definitions(qm_window PRIVATE QM_HOMEPAGE_URL="${PROJECT_HOMEPAGE_URL}")

add_executable(quillmorph main.cpp)
target_link_libraries(quillmorph PRIVATE qm_window)

install(TARGETS quillmorph RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
