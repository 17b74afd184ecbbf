# Run by CPack between laying the package's files down in its staging folder
# and packing them, for what Debian wants beyond CPack's stripping: programs
# without the compiler's .comment and .note sections, and manual pages and
# the changelog compressed with gzip -9, without a name or a time stamp in the
# header (-n), so that the package is the same from one build to the next.
set(staging "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")

function(pelandra_run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${ARGN}: ${status}")
    endif()
endfunction()

foreach(program IN ITEMS "${staging}/bin/pelandrasend" "${staging}/libexec/xscreensaver/pelandra")
    pelandra_run("${CPACK_PELANDRA_STRIP}" --remove-section=.comment --remove-section=.note "${program}")
endforeach()

find_program(GZIP gzip REQUIRED)
file(GLOB_RECURSE documents "${staging}/share/man/*" "${staging}/share/doc/pelandra/changelog.Debian")
foreach(document IN LISTS documents)
    if(NOT document MATCHES "\\.gz$")
        pelandra_run("${GZIP}" -9nf "${document}")
    endif()
endforeach()
