# Included from the top level under AddressSanitizer, after every target is made.
add_library(tokimekuri_keep_modules_loaded OBJECT
    ${CMAKE_CURRENT_LIST_DIR}/keep_modules_loaded.cpp)
# Loaded libraries call the program's dlclose only if the program exports it.
target_link_options(tokimekuri_keep_modules_loaded INTERFACE
    "LINKER:--export-dynamic-symbol=dlclose")

# Every executable made in DIRECTORY and the folders below it.
function(tokimekuri_executables_below directory out)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    set(found)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE")
            list(APPEND found ${target})
        endif()
    endforeach()
    foreach(subdirectory IN LISTS subdirectories)
        tokimekuri_executables_below(${subdirectory} below)
        list(APPEND found ${below})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

tokimekuri_executables_below(${PROJECT_SOURCE_DIR} executables)
foreach(executable IN LISTS executables)
    target_link_libraries(${executable} PRIVATE tokimekuri_keep_modules_loaded)
endforeach()
