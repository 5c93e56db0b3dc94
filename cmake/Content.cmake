# Sample content: every file under Resources/ lands in <build>/res; readable table
# sources (*.tbl) are compiled by datc into .dat files at the same relative path.
file(GLOB_RECURSE SARNTORMO_RES_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Resources/*)
set(SARNTORMO_RES_OUTPUTS)
foreach(src ${SARNTORMO_RES_FILES})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/Resources ${src})
  if(rel MATCHES "\\.tbl$")
    string(REGEX REPLACE "\\.tbl$" ".dat" rel_out ${rel})
    set(out ${CMAKE_BINARY_DIR}/res/${rel_out})
    add_custom_command(OUTPUT ${out}
      COMMAND datc ${src} ${out}
      DEPENDS datc ${src}
      COMMENT "datc ${rel}" VERBATIM)
  else()
    set(out ${CMAKE_BINARY_DIR}/res/${rel})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${out}
      DEPENDS ${src} VERBATIM)
  endif()
  list(APPEND SARNTORMO_RES_OUTPUTS ${out})
endforeach()
add_custom_target(sarntormo_content ALL DEPENDS ${SARNTORMO_RES_OUTPUTS})
