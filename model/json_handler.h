// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <boost/json/error.hpp>
#include <boost/json/string_view.hpp>
#include <cstddef>

namespace qm {

// What every handler of Boost.JSON's basic_parser declares beside its
// events: no size limits of the parser's own (the reader keeps a depth
// limit, and the text's size is the caller's), and the types the events
// take.
struct JsonHandlerBase {
  static constexpr std::size_t max_object_size = std::size_t(-1);
  static constexpr std::size_t max_array_size = std::size_t(-1);
  static constexpr std::size_t max_key_size = std::size_t(-1);
  static constexpr std::size_t max_string_size = std::size_t(-1);
  using ErrorCode = boost::json::error_code;
  using StringView = boost::json::string_view;
};

}  // namespace qm
