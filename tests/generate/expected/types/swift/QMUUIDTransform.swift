//
// QMUUIDTransform.swift
// Quillmorph
//
// Created by kivo on 2022/xx/xx.
//

import Foundation

/// Reads and writes the models' UUIDs as their texts.
final class QMUUIDTransform: TransformType {
    typealias Object = UUID
    typealias JSON = String

    init() {}

    func transformFromJSON(_ value: Any?) -> UUID? {
        guard let text = value as? String else { return nil }
        return UUID(uuidString: text)
    }

    func transformToJSON(_ value: UUID?) -> String? {
        value?.uuidString
    }
}