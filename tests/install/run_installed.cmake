# Puts the game into a fresh directory the way a player gets it, then plays
# level 1 there from a directory of its own, so it must find its data beside
# itself:
#   cmake -DFROM=install|package -DBUILD=<build dir> -DWORK=<scratch dir> -P run_installed.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/play)
file(REAL_PATH ${WORK} WORK)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err WORKING_DIRECTORY ${WORK}/play)
  set(rc ${rc} PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

if(FROM STREQUAL "install")
  run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/tree)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${rc}): ${err}")
  endif()
  set(root ${WORK}/tree)
elseif(FROM STREQUAL "package")
  run(${CMAKE_CPACK_COMMAND} --config ${BUILD}/CPackConfig.cmake -B ${WORK}/package)
  file(GLOB debs ${WORK}/package/sniper-rescue_*.deb)
  if(NOT rc EQUAL 0 OR NOT debs)
    message(FATAL_ERROR "cpack made no package (${rc}): ${out}${err}")
  endif()
  run(dpkg-deb --field ${debs} Package Depends)
  if(NOT out MATCHES "Package: sniper-rescue" OR NOT out MATCHES "Depends: .*libc6")
    message(FATAL_ERROR "package fields: ${out}${err}")
  endif()
  run(dpkg-deb --extract ${debs} ${WORK}/tree)
  set(root ${WORK}/tree/usr)
else()
  message(FATAL_ERROR "FROM must be install or package")
endif()

run(${root}/bin/sniper-rescue --headless --autoplay --level 1 --prefs ${WORK}/prefs.json)
if(NOT rc EQUAL 0 OR NOT out MATCHES "level 1: completed")
  message(FATAL_ERROR "the installed game did not win level 1 (${rc}):\n${out}${err}")
endif()

# The data it used is the installed copy: without its ad settings it does not
# start, and names them.
file(REMOVE ${root}/share/sniper-rescue/ads.json)
run(${root}/bin/sniper-rescue --headless --prefs ${WORK}/prefs.json)
if(NOT rc EQUAL 2 OR NOT err MATCHES "Ad settings: cannot read ${root}/share/sniper-rescue/ads.json")
  message(FATAL_ERROR "the installed game read its data elsewhere:\n${out}${err}")
endif()
