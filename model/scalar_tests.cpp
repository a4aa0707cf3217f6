// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/scalar_tests.h"

namespace qm {

bool isDecimalNumber(const JsonValue& value) { return value.numberKind() == NumberKind::Double; }

bool isBoolLiteral(const JsonValue& value) { return value.numberKind() == NumberKind::Bool; }

bool scansAsInteger(const JsonValue& value) {
  // A double prints with a fraction, and null, arrays and objects as
  // descriptions that start with a bracket: none scans as an integer.
  switch (value.numberKind()) {
    case NumberKind::Integer:
    case NumberKind::Bool:
      return true;
    case NumberKind::Double:
    case NumberKind::None:
      return false;
  }
  return false;
}

}  // namespace qm
