# cmake --install: the programs and NIVELLARI.DBF in one folder, as the programs look for the
# level table (and write Horavel.ini) beside their own file, and links to them on the PATH.
include(GNUInstallDirs)

set(VADELTO_INSTALL_DIR "lib/vadelto" CACHE STRING
    "Folder, under the prefix, that holds the programs and NIVELLARI.DBF")
# The links in bin point into it by a relative path, so the installed tree can be moved.
file(RELATIVE_PATH VADELTO_DESDE_BIN "/${CMAKE_INSTALL_BINDIR}" "/${VADELTO_INSTALL_DIR}")

# Installs the program `target` into the folder and links bin/<target> to it.
function(vadelto_instalar_programa target)
  install(TARGETS ${target} RUNTIME DESTINATION ${VADELTO_INSTALL_DIR})
  install(CODE "
    set(enlace \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${target}\")
    message(STATUS \"Linking: \${enlace}\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(REMOVE \"\${enlace}\")
    file(CREATE_LINK \"${VADELTO_DESDE_BIN}/${target}\" \"\${enlace}\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${enlace}\")")
endfunction()
