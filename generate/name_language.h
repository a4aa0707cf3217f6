// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace qm {

// The language a name is declared in, with what the generated code around
// it declares: Swift for HandyJSON's NSObject subclasses, SwiftCodable for
// Codable structs, which inherit no members but may declare CodingKeys.
enum class NameLanguage { ObjectiveC, Swift, SwiftCodable };

}  // namespace qm
