// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <concepts>

namespace qm {

// Lambdas joined into one visitor for std::visit. Generators list one
// lambda per type kind and no catch-all, so a kind added to PropertyType or
// ArrayItemType stops the build until every generator handles it.
template <class... Fs>
struct Overloaded : Fs... {
  using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

// Lets one lambda serve several named kinds that share a piece of output,
// without turning into a catch-all for kinds that come later.
template <class T, class... Kinds>
concept OneOf = (std::same_as<T, Kinds> || ...);

}  // namespace qm
