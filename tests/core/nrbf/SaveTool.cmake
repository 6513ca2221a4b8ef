# Builds the BinaryFormatter helper (SaveTool.cs) with Mono for the save file tests. Without
# Mono the tests that need it skip and say why.
find_program(GW_MONO mono)
find_program(GW_MCS mcs)
if(TARGET core_tests)
    if(GW_MONO AND GW_MCS)
        set(nrbf_exe ${CMAKE_CURRENT_BINARY_DIR}/nrbf/Gunwake.exe)
        add_custom_command(OUTPUT ${nrbf_exe}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/nrbf
            COMMAND ${GW_MCS} -nologo -out:${nrbf_exe} ${CMAKE_CURRENT_LIST_DIR}/SaveTool.cs
            DEPENDS ${CMAKE_CURRENT_LIST_DIR}/SaveTool.cs
            COMMENT "Building the BinaryFormatter save tool"
            VERBATIM)
        add_custom_target(core_nrbf_tool DEPENDS ${nrbf_exe})
        add_dependencies(core_tests core_nrbf_tool)
        target_compile_definitions(core_tests PRIVATE GW_MONO="${GW_MONO}"
                                                      GW_NRBF_TOOL="${nrbf_exe}")
    else()
        message(STATUS "mono or mcs not found: the BinaryFormatter save tests will skip")
    endif()
endif()
