# SPDX-License-Identifier: GPL-3.0-or-later
# Gives a Windows program the radio's icon and the project's version, as
# Explorer shows them (packaging/windows/program.rc.in).
function(talvex_windows_resources target description)
    set(TALVEX_RC_NAME ${target})
    set(TALVEX_RC_FILE ${target}.exe)
    set(TALVEX_RC_DESCRIPTION ${description})
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
endfunction()
