#pragma once

#include <dlfcn.h>

// Sets `symbol` to what `name` names in a library opened with dlopen(); true where it was found.
template <typename Symbol>
bool FindSymbol(void* library, Symbol& symbol, const char* name) {
    symbol = reinterpret_cast<Symbol>(dlsym(library, name));
    return symbol != nullptr;
}
