# Run by CPack once the package's files are staged: Debian ships manual pages
# compressed with gzip -9n, without file name and time stamp, so that the
# same page always gives the same bytes.
set(mandir "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_TAKTUHR_MANDIR}")
file(GLOB_RECURSE pages "${mandir}/*.[1-9]")
if(NOT pages)
  message(FATAL_ERROR "No manual page staged under ${mandir}")
endif()
foreach(page IN LISTS pages)
  execute_process(COMMAND gzip -9nf "${page}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
