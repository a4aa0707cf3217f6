// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/json_value.h"

namespace qm {

// The scalar tests that tell numbers apart by how the reader stored them.
// The builder asks them of numbers and null only (and of an array's first
// element when it is neither an object nor a text).

// A number stored as floating point.
bool isDecimalNumber(const JsonValue& value);
// One of the literals true and false.
bool isBoolLiteral(const JsonValue& value);
// The value's text form scans as an integer numeral: an integer's digits,
// and "1" and "0" for true and false.
bool scansAsInteger(const JsonValue& value);

}  // namespace qm
