# cmake -DBZIP2=<bzip2> -DIN=<file.bz2> -DOUT=<file> -P unpack_bz2.cmake
get_filename_component(dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
execute_process(COMMAND ${BZIP2} -dc ${IN} OUTPUT_FILE ${OUT}.part RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(REMOVE ${OUT}.part)
  message(FATAL_ERROR "cannot unpack ${IN}")
endif()
file(RENAME ${OUT}.part ${OUT})
