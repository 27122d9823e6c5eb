# Checks a staged install: exactly the expected files, records that name one another, icons
# of the right sizes with an alpha channel. cmake -P check_installed_files.cmake
#   -DINSTALLED=<stage>/usr -DAPP_ID=<desktop id> -DEXECUTABLE=<program> -DVERSION=<version>
set(icon_sizes 16 32 48 64 128 256)
set(expected
    "bin/${EXECUTABLE}"
    "share/applications/${APP_ID}.desktop"
    "share/metainfo/${APP_ID}.metainfo.xml"
    "share/man/man1/${EXECUTABLE}.1"
    "share/doc/${EXECUTABLE}/copyright")
foreach(size IN LISTS icon_sizes)
    list(APPEND expected "share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png")
endforeach()

set(failures "")
macro(fail text)
    string(APPEND failures "\n  ${text}")
endmacro()

file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE "${INSTALLED}" "${INSTALLED}/*")
list(SORT found)
list(SORT expected)
if(NOT found STREQUAL expected)
    fail("installed files differ:\n    found    ${found}\n    expected ${expected}")
endif()

# The records must point at what is installed next to them.
function(key_value file key out)
    file(STRINGS "${file}" lines REGEX "^${key}=" ENCODING UTF-8)
    string(REGEX REPLACE "^${key}=" "" value "${lines}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()
set(desktop "${INSTALLED}/share/applications/${APP_ID}.desktop")
if(EXISTS "${desktop}")
    key_value("${desktop}" "Name" name)
    key_value("${desktop}" "Exec" exec)
    key_value("${desktop}" "Icon" icon)
    key_value("${desktop}" "Categories" categories)
    key_value("${desktop}" "Terminal" terminal)
    if(NOT name STREQUAL "トキメクリ")
        fail("desktop entry Name is '${name}'")
    endif()
    if(NOT EXISTS "${INSTALLED}/bin/${exec}")
        fail("desktop entry runs '${exec}', which is not installed in bin")
    endif()
    if(NOT EXISTS "${INSTALLED}/share/icons/hicolor/32x32/apps/${icon}.png")
        fail("desktop entry names icon '${icon}', which is not installed")
    endif()
    if(NOT categories STREQUAL "Utility\;Calendar\;")
        fail("desktop entry Categories is '${categories}'")
    endif()
    if(NOT terminal STREQUAL "false")
        fail("desktop entry Terminal is '${terminal}'")
    endif()
    foreach(key IN ITEMS GenericName Comment)
        key_value("${desktop}" "${key}" text)
        if(text STREQUAL "" OR text MATCHES "^[ -~]*$")
            fail("desktop entry ${key} '${text}' is not Japanese")
        endif()
    endforeach()
endif()

set(metainfo "${INSTALLED}/share/metainfo/${APP_ID}.metainfo.xml")
if(EXISTS "${metainfo}")
    file(READ "${metainfo}" xml)
    foreach(needle IN ITEMS
            "<id>${APP_ID}</id>"
            "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>"
            "<release version=\"${VERSION}\""
            "<binary>${EXECUTABLE}</binary>"
            "docs/screenshot.png</image>"
            "<project_license>MIT</project_license>")
        string(FIND "${xml}" "${needle}" at)
        if(at EQUAL -1)
            fail("metainfo lacks ${needle}")
        endif()
    endforeach()
endif()

# PNG header: width and height at byte 16, then bit depth and colour type (6: RGBA).
foreach(size IN LISTS icon_sizes)
    set(png "${INSTALLED}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png")
    if(NOT EXISTS "${png}")
        continue()
    endif()
    file(READ "${png}" header OFFSET 16 LIMIT 10 HEX)
    string(SUBSTRING "${header}" 0 8 width_hex)
    string(SUBSTRING "${header}" 8 8 height_hex)
    string(SUBSTRING "${header}" 18 2 colour_type)
    math(EXPR width "0x${width_hex}")
    math(EXPR height "0x${height_hex}")
    if(NOT width EQUAL size OR NOT height EQUAL size OR NOT colour_type STREQUAL "06")
        fail("${size}x${size} icon is ${width}x${height}, colour type ${colour_type}")
    endif()
endforeach()

if(failures)
    message(FATAL_ERROR "staged install under ${INSTALLED}:${failures}")
endif()
