// SPDX-License-Identifier: GPL-3.0-or-later
// simdjson_parse: loads a file and parses it into simdjson's DOM, the
// fastest parse this machine offers, as a floor for the converter.
//
//   simdjson_parse FILE
#include <simdjson.h>

#include <cstdio>

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: simdjson_parse FILE\n");
    return 2;
  }
  simdjson::padded_string text;
  if (auto error = simdjson::padded_string::load(argv[1]).get(text)) {
    std::fprintf(stderr, "simdjson_parse: %s: %s\n", argv[1], simdjson::error_message(error));
    return 1;
  }
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  if (auto error = parser.parse(text).get(root)) {
    std::fprintf(stderr, "simdjson_parse: %s: %s\n", argv[1], simdjson::error_message(error));
    return 1;
  }
  return root.is_object() || root.is_array() ? 0 : 1;
}
