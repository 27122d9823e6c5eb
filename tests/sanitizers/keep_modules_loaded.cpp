// Linked into every program of a build under AddressSanitizer: dlclose leaves each module loaded.
// A library that another unloads before exit (Mesa's driver under Qt's EGL, a plugin) takes its
// data with it, and LeakSanitizer then reports what only that data pointed to, from a module it
// can no longer name, which no suppression can match. With the module still mapped, its data
// stays a root as it was while it was loaded, and a block that nothing points to is still
// reported. The program's own code never relies on a module going away.
extern "C" int dlclose(void* /*handle*/) {
    return 0;
}
