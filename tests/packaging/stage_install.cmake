# Installs the build tree under STAGE as if to PREFIX: cmake -P stage_install.cmake
#   -DBUILD_DIR=<build tree> -DSTAGE=<empty staging dir> -DPREFIX=/usr
file(REMOVE_RECURSE "${STAGE}")
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE}
            ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
