// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <boost/json/error.hpp>

#include "model/json_error.h"
#include "model/json_value.h"

namespace qm {

// Bytes before a failure that its reason may be read from.
inline constexpr std::size_t kFailureLookBack = 16;

// The parser's last event in the innermost open container (or at the top
// level): what the text was due to hold next.
enum class JsonStep : unsigned char {
  Opened,  // the container has just begun: a key or a value, or its end
  Key,     // a key has ended: ":" and then a value
  Value,   // a value has ended: "," or the container's end
};

// What the reader's handler knew when the parser stopped.
struct JsonHandlerState {
  std::optional<JsonKind> innermost;  // Object or Array; none at the top level
  JsonStep step = JsonStep::Opened;
  bool inString = false;     // inside a string or a key
  bool scalarAtTop = false;  // the top-level value is no object and no array
  // Reading samples: an element of a sample's top-level array is no object
  // and no null.
  bool elementNotObject = false;
  // The top level may be an array of objects too (Option::AllElements),
  // which the reason for a top level of another kind says.
  bool arraysRead = false;
};

// Where and how the parser stopped on a failing text.
struct JsonFailurePoint {
  boost::json::error_code error;
  std::uint64_t offset = 0;  // of the byte the parser stopped at
  std::string_view before;   // up to kFailureLookBack bytes before it
  std::string_view at;       // that byte and the rest of its block; empty at the text's end
  unsigned char lastNonSpace = 0;  // the last byte before it that is not white space, or 0
  bool valueSeen = false;          // the text holds more than white space before it
  std::uint64_t rootOffset = 0;    // of the top-level value's first byte, when valueSeen
  JsonHandlerState state;
};

// Why the text fails and where: the parser's error says little beyond
// "syntax", so the reason comes from the handler's state and the bytes
// around the failure. Some tokens are failed by the parser at another byte
// depending on whether a block bound cuts them; those are reported at the
// token's first byte, so that neither place nor reason depends on the cut.
JsonParseError findFailure(const JsonFailurePoint& point);

// The last bytes of the blocks fed to the parser, which a failure in the
// next block may need to look back at.
class JsonLookBack {
 public:
  void remember(std::string_view block);
  // Forgets every block, for the next document (keeping what it allocated).
  void clear() {
    tail_.clear();
    lastNonSpace_ = 0;
  }
  // The bytes before `used` in `block`, reaching back into earlier blocks.
  std::string before(std::string_view block, std::size_t used) const;
  // The last byte before `used` in `block` that is not white space,
  // looking back into earlier blocks; 0 when there is none.
  unsigned char lastNonSpace(std::string_view block, std::size_t used) const;

 private:
  std::string tail_;
  unsigned char lastNonSpace_ = 0;
};

}  // namespace qm
