// A library as a system's driver is one: a block it allocates is pointed to from its own data
// only, and the program unloads it before exit.
#include <cstdlib>

extern "C" {

// Visible, so that the compiler keeps the store and with it the block.
[[gnu::visibility("default")]] void* blockHeldByModule = nullptr;

[[gnu::visibility("default")]] void HoldBlock() {
    blockHeldByModule = std::realloc(nullptr, 128);
}
}
