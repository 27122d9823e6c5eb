#pragma once

// TOKIMEKURI_LEAK_CHECK is defined in builds with LeakSanitizer (AddressSanitizer includes it),
// with its interface included.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define TOKIMEKURI_LEAK_CHECK
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(TOKIMEKURI_LEAK_CHECK)
#define TOKIMEKURI_LEAK_CHECK
#endif

#ifdef TOKIMEKURI_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif
