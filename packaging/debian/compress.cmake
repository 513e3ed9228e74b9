# Run by CPack on its staging tree, before the package is made, for what
# Debian asks of a binary package beyond `cmake --install`:
# - the manual page and the changelog compressed with gzip -9n (best
#   compression, no name or time stamp, so that rebuilds give the same bytes);
# - the program without the compilers' .comment and .note sections, as
#   dh_strip leaves it.
file(GLOB_RECURSE compress LIST_DIRECTORIES false
    "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/*"
    "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/doc/*/changelog")
foreach(file IN LISTS compress)
    if(NOT file MATCHES "\\.gz$")
        execute_process(COMMAND gzip -9nf "${file}" COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()

file(GLOB programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*")
foreach(program IN LISTS programs)
    execute_process(COMMAND strip --remove-section=.comment --remove-section=.note "${program}"
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
