# Removes from the folder COPY every file that the folder SOURCE does not hold.
file(GLOB_RECURSE copied RELATIVE ${COPY} ${COPY}/*)
foreach(f IN LISTS copied)
  if(NOT EXISTS ${SOURCE}/${f})
    file(REMOVE ${COPY}/${f})
  endif()
endforeach()
