# Resource-only PE modules (language modules, the icon library), built from
# resource scripts with the cross binutils: windres without a preprocessor,
# then a DLL link with no entry point.
find_program(ZL_WINDRES NAMES x86_64-w64-mingw32-windres REQUIRED)
find_program(ZL_PE_LD NAMES x86_64-w64-mingw32-ld REQUIRED)

# zl_resource_module(TARGET <name> RC <script> OUTPUT <file> [DEPENDS files...])
# Builds <file> (a path in the build tree) from <script>. Scripts are 8-bit
# Windows-1252 text; paths to icons inside them are relative to the script
# (windres runs in its folder; it hands -I to the preprocessor, which is cat).
function(zl_resource_module)
  cmake_parse_arguments(M "" "TARGET;RC;OUTPUT" "DEPENDS" ${ARGN})
  get_filename_component(rc_dir ${M_RC} DIRECTORY)
  set(obj ${CMAKE_CURRENT_BINARY_DIR}/${M_TARGET}.res.o)
  add_custom_command(
    OUTPUT ${M_OUTPUT}
    COMMAND ${ZL_WINDRES} --preprocessor=cat -c 1252 -i ${M_RC} -o ${obj}
    COMMAND ${ZL_PE_LD} --dll -e 0 -s -o ${M_OUTPUT} ${obj}
    DEPENDS ${M_RC} ${M_DEPENDS}
    WORKING_DIRECTORY ${rc_dir}
    COMMENT "Building resource module ${M_OUTPUT}"
    VERBATIM)
  add_custom_target(${M_TARGET} DEPENDS ${M_OUTPUT})
endfunction()
