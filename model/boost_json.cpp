// SPDX-License-Identifier: GPL-3.0-or-later
// Boost.JSON's own sources, once, for builds that do not link its library.
#include <boost/json/src.hpp>
