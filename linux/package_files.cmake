# Run by cpack in its staging directory, before the package is made: what a
# Debian package holds beyond the install, as Debian's own build tools make
# it. The manual page and the changelog gzipped without a name or a time in
# them, and the program without the compiler's notes (.comment, .note),
# which cpack's strip leaves.
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
find_program(gzip gzip REQUIRED)

function(gzipped file)
  execute_process(COMMAND ${gzip} -9nf ${file} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip failed on ${file}")
  endif()
endfunction()

gzipped(${root}/share/man/man1/pelkocfg.1)

# A native package's changelog is changelog.gz.
set(doc ${root}/share/doc/pelkocfg)
file(MAKE_DIRECTORY ${doc})
file(COPY_FILE ${CPACK_PELKO_CHANGELOG} ${doc}/changelog)
gzipped(${doc}/changelog)
file(CHMOD ${doc}/changelog.gz PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

execute_process(COMMAND ${CPACK_PELKO_STRIP} --remove-section=.comment --remove-section=.note ${root}/bin/pelkocfg
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "strip failed on ${root}/bin/pelkocfg")
endif()
