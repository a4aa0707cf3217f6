// SPDX-License-Identifier: GPL-3.0-or-later
// What Apple's Foundation declares for the generated headers and GNUstep's
// does not: NSObjCRuntime.h's mark of an extensible string enumeration,
// which Swift imports as a struct.
#ifndef NS_TYPED_EXTENSIBLE_ENUM
#define NS_TYPED_EXTENSIBLE_ENUM __attribute__((swift_wrapper(struct)))
#endif
