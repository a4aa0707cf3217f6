// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "model/json_value.h"

namespace qm {

// The scalar tests that tell numbers apart by how the reader stored them.
struct OcTool {
  // A number stored as floating point ("f" or "d").
  static bool isPureFloat(const JsonValue& value);
  // One of the literals true and false.
  static bool isPureBool(const JsonValue& value);
  // The value's text form scans as an integer numeral.
  static bool isPureInt(const JsonValue& value);
};

// The integer scan on a text: optional white space, an optional sign, at
// least one ASCII digit, optional white space, and then the end. It takes
// the text in pieces, so that the reader never has to hold a long string
// just to answer this.
class IntegerScan {
 public:
  void feed(std::string_view piece);
  // Whether the text fed so far, taken as a whole, passes.
  bool passes() const;

 private:
  enum class State : unsigned char { Lead, Sign, Digits, Trail, Fail };
  void step(char32_t codePoint);

  State state_ = State::Lead;
  // The first bytes of a UTF-8 sequence that the next piece completes.
  unsigned char pending_[4] = {};
  unsigned char pendingSize_ = 0;
};

bool scansAsInteger(std::string_view text);

}  // namespace qm
