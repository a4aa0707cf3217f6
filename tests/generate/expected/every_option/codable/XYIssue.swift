//
// XYIssue.swift
// Quillmorph
//
// Created by Ann Lee on 2026/12/25.
//

import Foundation

public struct XYIssue: Codable, Equatable, Hashable, Sendable, Identifiable {
    public let id: Int
    public let state: XYIssueState
    public let labels: [String: Int]
    public let note: String?

    public init(id: Int, state: XYIssueState, labels: [String: Int], note: String? = nil) {
        self.id = id
        self.state = state
        self.labels = labels
        self.note = note
    }

    public struct XYIssueState: RawRepresentable, Codable, Hashable, Sendable {
        public let rawValue: String

        public init(rawValue: String) {
            self.rawValue = rawValue
        }

        public static let open = XYIssueState(rawValue: "open")
        public static let closed = XYIssueState(rawValue: "closed")
    }
}
