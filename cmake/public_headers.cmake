# Others use a module only through what its public header names: the header
# named after the folder (platform/physics/physics.h, level/level.h) includes
# the headers other folders may include; the rest of the folder is its own.
# Tests, benchmarks and fuzz targets may look inside; src/ may not.
#   cmake -DSRC=<src dir> -DMODULES=<folder,...> [-DPUBLIC_SRC=<dir holding the public headers>]
#         -P public_headers.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(SRC ${SRC} ABSOLUTE)
if(NOT PUBLIC_SRC)
  set(PUBLIC_SRC ${SRC})
endif()

# The modules: the folders with a library of their own, as the build declares them.
string(REPLACE "," ";" modules "${MODULES}")

# The module a path lies in: the longest module folder it starts with.
function(module_of path out)
  set(found "")
  foreach(module ${modules})
    string(LENGTH "${module}" length)
    string(LENGTH "${found}" best)
    if(path MATCHES "^${module}/" AND length GREATER best)
      set(found ${module})
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

foreach(module ${modules})
  get_filename_component(name ${module} NAME)
  set(public ${module}/${name}.h)
  # A NAME.h that includes nothing of its own folder is the folder's one
  # header, or a header that is not yet the public one: nothing to check.
  set(lines)
  if(EXISTS ${PUBLIC_SRC}/${public})
    file(STRINGS ${PUBLIC_SRC}/${public} lines REGEX "^#include \"${module}/")
  endif()
  if(lines)
    set(allowed ${public})
    foreach(line ${lines})
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
      list(APPEND allowed ${header})
    endforeach()
    set(public_${module} ${public})
    set(allowed_${module} ${allowed})
  endif()
endforeach()

set(problems)
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
foreach(file ${files})
  module_of(${file} owner)
  file(STRINGS ${SRC}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    module_of(${header} module)
    if(module AND NOT module STREQUAL owner AND DEFINED public_${module}
       AND NOT header IN_LIST allowed_${module})
      list(APPEND problems "  src/${file} includes ${header}, which ${public_${module}} does not name")
    endif()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "Headers used from outside their module without being public:\n${text}\n"
          "Include what the module's public header names, or add the header there if others may use it.")
endif()
