// SPDX-License-Identifier: GPL-3.0-or-later
// Boost.JSON's compiled part, header-only: the module links no Boost
// library.
#include <boost/json/src.hpp>
