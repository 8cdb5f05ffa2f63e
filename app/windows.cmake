# Windows parts of the program's build: the resource script's inputs and the
# Qt run-time copied beside the programs in bin/, so that OrvaneTandry.exe
# and the test suites start from there (also under Wine).

# The version everywhere Windows shows one (version resource, manifest,
# installer) is the project version; a resource version has four numbers.
set(_orvane_version_parts "${PROJECT_VERSION_MAJOR}" "${PROJECT_VERSION_MINOR}" "${PROJECT_VERSION_PATCH}" "${PROJECT_VERSION_TWEAK}")
set(_orvane_version_numbers)
foreach(part IN LISTS _orvane_version_parts)
  if(part STREQUAL "")
    set(part 0)
  endif()
  list(APPEND _orvane_version_numbers ${part})
endforeach()
list(SUBLIST _orvane_version_numbers 0 4 _orvane_version_numbers)
string(REPLACE ";" "." ORVANE_VERSION_DOTTED "${_orvane_version_numbers}")
string(REPLACE ";" "," ORVANE_VERSION_COMMAS "${_orvane_version_numbers}")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/orvane_version.h.in ${CMAKE_CURRENT_BINARY_DIR}/orvane_version.h @ONLY)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/OrvaneTandry.manifest.in ${CMAKE_CURRENT_BINARY_DIR}/OrvaneTandry.manifest @ONLY)

if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/OrvaneTandry.rc)
  set(_orvane_rc ${CMAKE_CURRENT_SOURCE_DIR}/OrvaneTandry.rc)
  set(_orvane_rc_inputs ${CMAKE_CURRENT_BINARY_DIR}/OrvaneTandry.manifest ${CMAKE_CURRENT_BINARY_DIR}/orvane_version.h)
  set_property(SOURCE ${_orvane_rc} APPEND PROPERTY INCLUDE_DIRECTORIES ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR})
  if(EXISTS ${CMAKE_SOURCE_DIR}/res/icon.ico)
    # A flag, not the path: windres loses the quotes of a string definition.
    # The resource compilers look for "icon.ico" in the include folders.
    set_property(SOURCE ${_orvane_rc} APPEND PROPERTY COMPILE_DEFINITIONS ORVANE_HAS_ICON)
    set_property(SOURCE ${_orvane_rc} APPEND PROPERTY INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR}/res)
    list(APPEND _orvane_rc_inputs ${CMAKE_SOURCE_DIR}/res/icon.ico)
  else()
    message(STATUS "res/icon.ico is not there yet: OrvaneTandry.exe is built without an icon")
  endif()
  set_property(SOURCE ${_orvane_rc} APPEND PROPERTY OBJECT_DEPENDS ${_orvane_rc_inputs})
endif()

# The manifest comes from the resource script; the MSVC linker would add a
# second one of its own.
if(MSVC)
  target_link_options(OrvaneTandry PRIVATE /MANIFEST:NO)
endif()

# Qt's DLLs (and the compiler run-time DLLs that come with the mingw build)
# and the plug-ins the program loads, copied into bin/.
get_filename_component(ORVANE_QT_PREFIX "${Qt5_DIR}/../../.." ABSOLUTE)
set(ORVANE_QT_PREFIX ${ORVANE_QT_PREFIX} CACHE INTERNAL "Root of the Qt installation")
file(GLOB _orvane_qt_dlls "${ORVANE_QT_PREFIX}/bin/*.dll")
set(_orvane_plugin_copies)
foreach(plugin_dir platforms imageformats styles)
  if(EXISTS ${ORVANE_QT_PREFIX}/plugins/${plugin_dir})
    list(APPEND _orvane_plugin_copies COMMAND ${CMAKE_COMMAND} -E copy_directory
      ${ORVANE_QT_PREFIX}/plugins/${plugin_dir} ${ORVANE_BIN_DIR}/${plugin_dir})
  endif()
endforeach()
# Qt's own translations (the standard dialogs' buttons) for the languages
# the program ships; a .qm file is the same on every platform, so the host's
# serve. The program looks for them in translations/ beside it.
foreach(lang ${ORVANE_LANGUAGES})
  set(_qm /usr/share/qt5/translations/qtbase_${lang}.qm)
  if(NOT EXISTS ${_qm})
    message(FATAL_ERROR "${_qm} not found: install qttranslations5-l10n")
  endif()
  list(APPEND _orvane_plugin_copies COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_qm} ${ORVANE_BIN_DIR}/translations/)
endforeach()
list(INSERT _orvane_plugin_copies 0 COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVANE_BIN_DIR}/translations)
set(_orvane_runtime_stamp ${CMAKE_CURRENT_BINARY_DIR}/qt-runtime.stamp)
add_custom_command(OUTPUT ${_orvane_runtime_stamp}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVANE_BIN_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_orvane_qt_dlls} ${ORVANE_BIN_DIR}
  ${_orvane_plugin_copies}
  COMMAND ${CMAKE_COMMAND} -E touch ${_orvane_runtime_stamp}
  DEPENDS ${_orvane_qt_dlls}
  COMMENT "Copying the Qt run-time beside the programs"
  VERBATIM)
add_custom_target(orvane_windows_runtime ALL DEPENDS ${_orvane_runtime_stamp})
add_dependencies(OrvaneTandry orvane_windows_runtime)
