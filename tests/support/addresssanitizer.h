#ifndef KAVELU_ADDRESSSANITIZER_H
#define KAVELU_ADDRESSSANITIZER_H

// KAVELU_ADDRESS_SANITIZER is defined in a build with the address
// sanitizer, under GCC and Clang alike, for the suites whose rounds or
// bounds differ there.
#if defined(__SANITIZE_ADDRESS__)
#define KAVELU_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KAVELU_ADDRESS_SANITIZER 1
#endif
#endif

#endif
