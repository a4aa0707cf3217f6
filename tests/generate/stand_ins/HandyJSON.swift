// SPDX-License-Identifier: GPL-3.0-or-later
// What the generated classes use of HandyJSON, with the library's own
// declarations: a model adopts the protocol, has an initializer without
// arguments, and may tie a property to another key in mapping(mapper:).
// Nothing here maps anything; it is only for type-checking.

public protocol HandyJSON {
    init()
    mutating func mapping(mapper: HelpingMapper)
}

extension HandyJSON {
    public mutating func mapping(mapper: HelpingMapper) {}
}

open class HelpingMapper {
    public init() {}

    public func specify<T>(property: inout T, name: String) {}
}
