#pragma once

// Whether this tree is built with AddressSanitizer: the programs beside the tests are built as
// they are.
#ifdef __SANITIZE_ADDRESS__
constexpr bool UnderAddressSanitizer = true;
#else
constexpr bool UnderAddressSanitizer = false;
#endif
