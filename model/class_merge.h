// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/class_registry.h"

namespace qm {

// Makes classes of one shape one class: two models whose properties have
// the same keys in the same order and the same types, down to the shapes
// of the classes they refer to, are merged into the one registered first,
// which keeps its name; every reference to the others names it. Classes
// that differ in one property stay apart, and so do lists whose elements
// may be null (ListType::nullableItems) and lists whose may not. Shapes
// are hashed bottom-up, each model once, so a registry of 100,000 models
// merges in about the time it takes to read it.
void mergeClasses(ClassRegistry& fileMap);

}  // namespace qm
