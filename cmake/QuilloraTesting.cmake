include(GoogleTest)

# quillora_add_test(NAME <name> SOURCES <files...> LIBS <targets...>
#                   [DEFINES <definitions...>] [DEPENDS <targets...>])
# One test executable per area; each test case becomes its own CTest entry.
# DEFINES become private compile definitions; DEPENDS are targets that must
# be built first (the library, the programs or files a test runs on).
function(quillora_add_test)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS;DEFINES;DEPENDS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE quillora_testsupport ${ARG_LIBS})
  if(ARG_DEFINES)
    target_compile_definitions(${ARG_NAME} PRIVATE ${ARG_DEFINES})
  endif()
  if(ARG_DEPENDS)
    add_dependencies(${ARG_NAME} ${ARG_DEPENDS})
  endif()
  gtest_discover_tests(${ARG_NAME}
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
