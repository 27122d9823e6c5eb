# The compiler warnings every target of the project is built with, set once here for the
# targets of the including directory and below (the build tree and the host-built icon tool).
# CMAKE_COMPILE_WARNING_AS_ERROR, set by the ci, asan, fuzz and windows presets, makes them
# errors. C++ only: the resource compiler takes no such flags.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra>")
