# Every target links the same set of Qt modules so that the shared
# precompiled header can be reused everywhere (identical definitions).
add_library(qv_qt INTERFACE)
target_link_libraries(qv_qt INTERFACE
  Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Concurrent Qt5::Network
  Qt5::Multimedia Qt5::Sql Qt5::PrintSupport)

# Writes content to file only when it differs, so that its time stamp (and what depends on
# it) changes only with its content; <changed> tells whether it was written.
function(qv_write_if_changed file content changed)
  set(old "")
  if(EXISTS ${file})
    file(READ ${file} old)
  endif()
  if(old STREQUAL content)
    set(${changed} FALSE PARENT_SCOPE)
  else()
    file(WRITE ${file} "${content}")
    set(${changed} TRUE PARENT_SCOPE)
  endif()
endfunction()

# moc runs again when files are added to or removed from a globbed folder: the list is kept
# in a file, and when it changes the moc step's stamp is removed so that it runs again.
function(qv_autogen_on_new_files target srcs)
  string(REPLACE ";" "\n" content "${srcs}")
  qv_write_if_changed(${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt "${content}" changed)
  if(changed)
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
endfunction()

function(qv_use_pch target)
  target_precompile_headers(${target} REUSE_FROM qv_pch)
endfunction()

# Compiles a target's .cpp files $QV_UNITY_BATCH at a time, each batch as one object: the
# headers they share are parsed once per batch instead of once per file. The batch files
# include the sources by paths relative to themselves, so that clones share cache hits.
# Files of one batch share one translation unit: names local to a file (anonymous namespace,
# static) must be unique within its library, and a header's declarations must not depend on
# which file came first. -DQV_UNITY_BATCH=1 compiles every file alone; a source with the
# property QV_UNITY_ALONE is always compiled alone.
set(QV_UNITY_BATCH 8 CACHE STRING "Source files compiled together as one object (1: each alone)")
function(qv_unity target srcs)
  if(QV_UNITY_BATCH LESS 2)
    return()
  endif()
  set(cpps "")
  foreach(f ${srcs})
    get_source_file_property(alone ${f} QV_UNITY_ALONE)
    if(f MATCHES "\\.cpp$" AND NOT alone)
      list(APPEND cpps ${f})
    endif()
  endforeach()
  list(SORT cpps)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity)
  set(batch 0)
  set(count 0)
  set(content "")
  set(unity_files "")
  list(LENGTH cpps total)
  set(i 0)
  foreach(f ${cpps})
    file(RELATIVE_PATH rel ${dir} ${f})
    string(APPEND content "#include \"${rel}\"\n")
    math(EXPR count "${count} + 1")
    math(EXPR i "${i} + 1")
    if(count EQUAL QV_UNITY_BATCH OR i EQUAL total)
      set(out ${dir}/unity_${batch}.cpp)
      qv_write_if_changed(${out} "${content}" changed)
      list(APPEND unity_files ${out})
      math(EXPR batch "${batch} + 1")
      set(count 0)
      set(content "")
    endif()
  endforeach()
  # The batch files are written at configure time; batches no longer used are removed.
  file(GLOB stale ${dir}/unity_*.cpp)
  list(REMOVE_ITEM stale ${unity_files} "")
  if(stale)
    file(REMOVE ${stale})
  endif()
  set_source_files_properties(${cpps} PROPERTIES HEADER_FILE_ONLY ON)
  set_source_files_properties(${unity_files} PROPERTIES SKIP_AUTOGEN ON)
  target_sources(${target} PRIVATE ${unity_files})
endfunction()

# qv_add_area(<name> [DEPS <libs...>])
# Builds code/UI/<name> into the static library qv_<name>: every .cpp, .h and .ui of the folder.
function(qv_add_area name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.ui)
  add_library(qv_${name} STATIC ${srcs})
  target_include_directories(qv_${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(qv_${name} PUBLIC qv_qt QuorvexSvc ${A_DEPS})
  qv_use_pch(qv_${name})
  qv_unity(qv_${name} "${srcs}")
  qv_autogen_on_new_files(qv_${name} "${srcs}")
  set_property(GLOBAL APPEND PROPERTY QV_AREA_LIBS qv_${name})
endfunction()

# qv_add_test_area(<name> [SERIAL] [DEPS <libs...>])
# SERIAL: the area's classes share files beside the executable and never run at the same time.
# One executable per folder of tests/; every class registered with QV_TEST_CLASS in a
# tst_*.cpp file becomes its own CTest entry, run in a fresh data folder.
function(qv_add_test_area name)
  cmake_parse_arguments(A "SERIAL" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  set(exe tst_${name})
  add_executable(${exe} ${srcs})
  target_link_libraries(${exe} PRIVATE qv_test_main QuorvexSvcTesting qv_pictures ${A_DEPS})
  target_precompile_headers(${exe} REUSE_FROM qv_pch_test)
  qv_autogen_on_new_files(${exe} "${srcs}")
  set(classes "")
  foreach(f ${srcs})
    if(f MATCHES "\\.cpp$")
      file(STRINGS ${f} lines REGEX "^QV_TEST_CLASS\\(")
      foreach(l ${lines})
        string(REGEX REPLACE "^QV_TEST_CLASS\\(([A-Za-z0-9_]+)\\).*" "\\1" cls "${l}")
        list(APPEND classes ${cls})
      endforeach()
    endif()
  endforeach()
  set(env QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=Europe/Berlin
      QV_SOURCE_DIR=${PROJECT_SOURCE_DIR}
      LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0)
  set(timeout 300)
  if(QV_SANITIZE)
    list(APPEND env ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1)
    set(timeout 900)
  endif()
  foreach(cls ${classes})
    add_test(NAME ${name}.${cls} COMMAND ${exe} ${cls})
    set_tests_properties(${name}.${cls} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${timeout})
    if(A_SERIAL)
      set_tests_properties(${name}.${cls} PROPERTIES RESOURCE_LOCK module_dir_files)
    endif()
  endforeach()
endfunction()

# Areas register themselves so that the executable and the tests can link all of them.
define_property(GLOBAL PROPERTY QV_AREA_LIBS BRIEF_DOCS "client area libraries" FULL_DOCS "client area libraries")
function(qv_register_area lib)
  set_property(GLOBAL APPEND PROPERTY QV_AREA_LIBS ${lib})
endfunction()

# Gives every target that runs moc a moc that skips the compiler's own include folders
# (cmake/moc-lean.sh.in). Called once, after every target is defined.
function(qv_lean_moc)
  get_target_property(_moc Qt5::moc IMPORTED_LOCATION)
  if(NOT _moc OR NOT CMAKE_HOST_UNIX)
    return()
  endif()
  set(QV_MOC "${_moc}")
  list(JOIN CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES "\n" QV_MOC_DROP)
  set(_wrapper "${CMAKE_BINARY_DIR}/moc-lean.sh")
  configure_file("${CMAKE_SOURCE_DIR}/cmake/moc-lean.sh.in" "${_wrapper}" @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(_dirs "${CMAKE_SOURCE_DIR}")
  while(_dirs)
    list(POP_FRONT _dirs _dir)
    get_property(_subs DIRECTORY "${_dir}" PROPERTY SUBDIRECTORIES)
    list(APPEND _dirs ${_subs})
    get_property(_targets DIRECTORY "${_dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(_t IN LISTS _targets)
      get_target_property(_automoc ${_t} AUTOMOC)
      if(_automoc)
        set_target_properties(${_t} PROPERTIES AUTOMOC_EXECUTABLE "${_wrapper}")
      endif()
    endforeach()
  endwhile()
endfunction()
