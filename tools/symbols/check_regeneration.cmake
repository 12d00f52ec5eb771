# Test of the committed symbol library (CTest runs it with cmake -P): the
# check must pass on it, and the generator must make the same bytes again, so
# the file never drifts from its generator. Draws the contact sheet as well.
#
#   -DPYTHON=... -DTOOLS=tools/symbols -DLIBRARY=data/symbols/qorsymbols.qsf
#   -DREGENERATED=<file in the build tree> -DPICTURE=<png in the build tree>
foreach(variable IN ITEMS PYTHON TOOLS LIBRARY REGENERATED PICTURE)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "check_regeneration.cmake needs -D${variable}=...")
  endif()
endforeach()

execute_process(
  COMMAND ${PYTHON} -B ${TOOLS}/check_library.py ${LIBRARY} --picture ${PICTURE}
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "The check found faults in ${LIBRARY}")
endif()

execute_process(
  COMMAND ${PYTHON} -B ${TOOLS}/make_library.py ${REGENERATED}
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "make_library.py failed")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E compare_files ${LIBRARY} ${REGENERATED}
  RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${LIBRARY} is not what ${TOOLS}/make_library.py makes "
    "(${REGENERATED}): build the target qor_regenerate_symbols and commit the file")
endif()
message(STATUS "${LIBRARY} matches its generator; contact sheet in ${PICTURE}")
