# Skin archives: the XML layouts and images of a skin folder, zipped at
# build time, for a program's resources.

# add_skin_archive(<target> SOURCE_DIR <folder> OUTPUT <zip>)
# Zips every file below <folder> (names relative to it, sub-folders kept)
# into <zip>; building <target> makes it.
function(add_skin_archive target)
  cmake_parse_arguments(S "" "SOURCE_DIR;OUTPUT" "" ${ARGN})
  file(GLOB_RECURSE members CONFIGURE_DEPENDS RELATIVE ${S_SOURCE_DIR} ${S_SOURCE_DIR}/*)
  list(SORT members)
  list(TRANSFORM members PREPEND ${S_SOURCE_DIR}/ OUTPUT_VARIABLE sources)
  add_custom_command(OUTPUT ${S_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${S_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -E tar cf ${S_OUTPUT} --format=zip ${members}
    WORKING_DIRECTORY ${S_SOURCE_DIR}
    DEPENDS ${sources}
    COMMENT "Zipping skin ${S_SOURCE_DIR}"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${S_OUTPUT})
endfunction()

# target_skin_archive(<exe target> <archive target> <zip> RC <rc file>)
# Lets <rc file> of <exe target> name the zip by its file name (for example
# `102 ZIPRES "skin.zip"`): the zip's folder goes on the resource compiler's
# search path and the resources are compiled again when the zip changes.
function(target_skin_archive exe archive_target zip)
  cmake_parse_arguments(S "" "RC" "" ${ARGN})
  get_filename_component(folder ${zip} DIRECTORY)
  target_include_directories(${exe} PRIVATE ${folder})
  set_property(SOURCE ${S_RC} APPEND PROPERTY OBJECT_DEPENDS ${zip})
  add_dependencies(${exe} ${archive_target})
endfunction()
