// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/json_value.h"

namespace qm {

// The scalar tests that tell numbers apart by how the reader stored them.
struct OcTool {
  // A number stored as floating point ("f" or "d").
  static bool isPureFloat(const JsonValue& value);
  // One of the literals true and false.
  static bool isPureBool(const JsonValue& value);
  // The value's description text scans as an integer numeral.
  static bool isPureInt(const JsonValue& value);
};

// The integer scan on a text: optional white space, an optional sign, at
// least one ASCII digit, optional white space, and then the end.
bool scansAsInteger(std::string_view text);

}  // namespace qm
