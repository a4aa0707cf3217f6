// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace qm {

// The word rules of idiomatic names. Words are split at "_", "-", blanks
// and dots; letters inside a word keep their case, so PaymentIntent stays
// as it is.

// Each word with an upper-case first letter, joined: payment_intent gives
// PaymentIntent, external_urls gives ExternalUrls.
std::string upperCamel(std::string_view key);

// The first word in lower case as far as it starts with capitals (URL gives
// url, HTMLParser gives htmlParser), every later word with an upper-case
// first letter: user_name gives userName, core-metadata gives coreMetadata.
std::string lowerCamel(std::string_view key);

// The singular of an UpperCamelCase name whose last word is a regular
// English plural: Items gives Item, Categories Category, LineItems LineItem,
// URLs URL. A word the rules are not sure of stays as it is (Data, News,
// Status).
std::string singular(std::string_view name);

}  // namespace qm
