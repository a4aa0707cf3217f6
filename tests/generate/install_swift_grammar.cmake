# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the tree-sitter Swift grammar for the parse check into DIR, once.
# Both packages ship prebuilt binaries; their install scripts would try to
# download or build them, so they are not run.
if(EXISTS "${DIR}/node_modules/tree-sitter-swift/package.json"
   AND EXISTS "${DIR}/node_modules/tree-sitter/package.json")
  return()
endif()
if(NOT NPM)
  message(FATAL_ERROR "npm was not found when the build was configured; install nodejs and npm")
endif()
file(MAKE_DIRECTORY "${DIR}")
execute_process(
  COMMAND "${NPM}" install --ignore-scripts --no-audit --no-fund --no-save --prefix "${DIR}"
          tree-sitter@0.22 tree-sitter-swift@0.7
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "npm install of tree-sitter and tree-sitter-swift failed (${status})")
endif()
