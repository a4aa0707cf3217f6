// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/json_value.h"

namespace qm {

// The scalar tests that tell numbers apart by how the reader stored them.
// The builder asks them of numbers and null only (and of an array's first
// element when it is neither an object nor a text).
struct OcTool {
  // A number stored as floating point.
  static bool isPureFloat(const JsonValue& value);
  // One of the literals true and false.
  static bool isPureBool(const JsonValue& value);
  // The value's text form scans as an integer numeral: an integer's digits,
  // and "1" and "0" for true and false.
  static bool isPureInt(const JsonValue& value);
};

}  // namespace qm
