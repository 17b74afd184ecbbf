# Pictures held with the windows are compiled into the programs: a build step
# writes the file's bytes into a generated source file as an array.

set(PELANDRA_EMBED_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/embed_picture_script.cmake" CACHE INTERNAL "")

# pelandra_embed_picture(<target> <symbol> <file>)
function(pelandra_embed_picture target symbol file)
    get_filename_component(source "${file}" ABSOLUTE)
    set(output "${CMAKE_CURRENT_BINARY_DIR}/embedded/${symbol}.cpp")
    add_custom_command(
        OUTPUT "${output}"
        COMMAND "${CMAKE_COMMAND}" -DSOURCE=${source} -DOUTPUT=${output} -DSYMBOL=${symbol}
                -P "${PELANDRA_EMBED_SCRIPT}"
        DEPENDS "${source}" "${PELANDRA_EMBED_SCRIPT}"
        COMMENT "Embedding ${file} as ${symbol}"
        VERBATIM)
    target_sources(${target} PRIVATE "${output}")
endfunction()
