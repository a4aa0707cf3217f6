// SPDX-License-Identifier: GPL-3.0-or-later
// What the generated classes use of HandyJSON, with the library's own
// declarations: a model adopts the protocol, has an initializer without
// arguments, and may tie a property to another key in mapping(mapper:), or
// read it through a transform; an enumeration adopts HandyJSONEnum.
// Nothing here maps anything; it is only for type-checking.
import Foundation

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

public protocol TransformType {
    associatedtype Object
    associatedtype JSON

    func transformFromJSON(_ value: Any?) -> Object?
    func transformToJSON(_ value: Object?) -> JSON?
}

open class URLTransform: TransformType {
    public typealias Object = URL
    public typealias JSON = String

    public init(shouldEncodeURLString: Bool = true, allowedCharacterSet: CharacterSet = .urlQueryAllowed) {}

    open func transformFromJSON(_ value: Any?) -> URL? { nil }
    open func transformToJSON(_ value: URL?) -> String? { nil }
}

public protocol _Transformable {}

public protocol _RawEnumProtocol: _Transformable {
    func _rawValue() -> Any
    static func _transform(from object: Any) -> Self?
}

extension RawRepresentable where Self: _RawEnumProtocol {
    public func _rawValue() -> Any { rawValue }
    public static func _transform(from object: Any) -> Self? { nil }
}

public protocol HandyJSONEnum: _RawEnumProtocol {}

public typealias CustomMappingKeyValueTuple = (Int, MappingPropertyHandler)

public final class MappingPropertyHandler {}

infix operator <-- : LogicalConjunctionPrecedence
infix operator <<< : AssignmentPrecedence

public func <-- <Transform: TransformType>(property: inout Transform.Object?, transformer: Transform)
    -> CustomMappingKeyValueTuple {
    (0, MappingPropertyHandler())
}

public func <-- <Transform: TransformType>(property: inout Transform.Object?, transformer: (String?, Transform?))
    -> CustomMappingKeyValueTuple {
    (0, MappingPropertyHandler())
}

public func <<< (mapper: HelpingMapper, mapping: CustomMappingKeyValueTuple) {}
