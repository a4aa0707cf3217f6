// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include "model/json_value.h"

namespace qm {

// How many keys of names make an object of one shape of values a map all
// the same: a list of that many things, each under a name of its own.
inline constexpr std::size_t kManyMapKeys = 16;
// How many of an object's keys, in percent, must be data for it to be a
// map although the rest are names (npm's "time" holds "created" and
// "modified" beside the versions).
inline constexpr std::size_t kDataKeyPercent = 75;

// Whether `object` is used as a map (Option::Maps): its values, merged into
// `values` (JsonValue::mergedMemberValues), are of one kind that has one
// type, and
// - most of its keys are data (versions, numbers, dates, ids; see
//   dataKeyOf), kDataKeyPercent of them or more; or
// - it has two keys or more, each a country code; or
// - it has kManyMapKeys keys or more, of any kind, whose values share one
//   shape (objects: each holds half of all the keys the values have, or
//   more).
// An object with a few keys of names, or with values of kinds that share no
// type, is a class.
bool isUsedAsMap(const JsonValue& object, const JsonValue& values);

}  // namespace qm
