//
// XYIssue.swift
// Quillmorph
//
// Created by Ann Lee on 2026/12/25.
//

import Foundation

public struct XYIssue: Codable, Equatable, Hashable, Sendable, Identifiable {
    public let id: Int
    public let state: State
    public let labels: [String: Int]
    public let note: String?

    public init(id: Int, state: State, labels: [String: Int], note: String? = nil) {
        self.id = id
        self.state = state
        self.labels = labels
        self.note = note
    }

    public struct State: RawRepresentable, Codable, Hashable, Sendable {
        public let rawValue: String

        public init(rawValue: String) {
            self.rawValue = rawValue
        }

        public static let open = State(rawValue: "open")
        public static let closed = State(rawValue: "closed")
    }
}
