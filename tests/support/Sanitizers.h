#pragma once
// GH_TEST_ASAN is 1 in builds with AddressSanitizer, under GCC (__SANITIZE_ADDRESS__) and
// clang (__has_feature), so tests can talk to the leak checker in both.

#if defined(__SANITIZE_ADDRESS__)
#define GH_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GH_TEST_ASAN 1
#endif
#endif
#ifndef GH_TEST_ASAN
#define GH_TEST_ASAN 0
#endif
