# Builds the Debian package with CPack and checks its control record and contents without
# installing it. cmake -P check_debian_package.cmake -DBUILD_DIR=<build tree> -DCPACK=<cpack>
#   -DDPKG_DEB=<dpkg-deb> -DOUT=<scratch dir> -DAPP_ID=<desktop id> -DEXECUTABLE=<program>
#   -DVERSION=<version>
file(REMOVE_RECURSE "${OUT}")
execute_process(
    COMMAND ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${OUT}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cpack failed:\n${output}")
endif()
file(GLOB debs "${OUT}/*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one .deb in ${OUT}, found: ${debs}")
endif()

execute_process(COMMAND ${DPKG_DEB} --field ${debs} Package Version Depends Recommends
    OUTPUT_VARIABLE control COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${DPKG_DEB} --contents ${debs}
    OUTPUT_VARIABLE contents COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "control record:\n${control}")

set(failures "")
macro(expect_match text regex what)
    if(NOT "${text}" MATCHES "${regex}")
        string(APPEND failures "\n  ${what}")
    endif()
endmacro()

expect_match("${control}" "Package: ${EXECUTABLE}\n" "package name is not ${EXECUTABLE}")
string(REPLACE "." "\\." version_regex "${VERSION}")
expect_match("${control}" "Version: ${version_regex}\n" "package version is not ${VERSION}")
string(REGEX MATCH "Depends: [^\n]*" depends "${control}")
# Qt's widgets through dpkg-shlibdeps (it brings the xcb platform plugin with libqt6gui6),
# and the two faces the windows are drawn in.
foreach(package IN ITEMS libqt6widgets6 libqt6gui6 libc6 fonts-ipafont-gothic
                         fonts-aoyagi-kouzan-t)
    expect_match("${depends}" "(^|[ ,])${package}( |,|$)" "Depends lacks ${package}: ${depends}")
endforeach()

foreach(path IN ITEMS
        "./usr/bin/${EXECUTABLE}"
        "./usr/share/applications/${APP_ID}.desktop"
        "./usr/share/metainfo/${APP_ID}.metainfo.xml"
        "./usr/share/icons/hicolor/16x16/apps/${APP_ID}.png"
        "./usr/share/icons/hicolor/256x256/apps/${APP_ID}.png"
        "./usr/share/doc/${EXECUTABLE}/copyright")
    string(REPLACE "." "\\." path_regex "${path}")
    expect_match("${contents}" " ${path_regex}\n" "package lacks ${path}")
endforeach()
# The program is installed executable and owned by root.
expect_match("${contents}" "-rwxr-xr-x root/root[^\n]* \\./usr/bin/${EXECUTABLE}\n"
             "the program is not an executable owned by root")

if(failures)
    message(FATAL_ERROR "${debs}:${failures}\n${contents}")
endif()
