//
// QMIssues.swift
// Quillmorph
//

import Foundation

struct QMIssues: Codable {
    var number: Int
    var state: QMIssuesState
    var opened_at: Date
    var url: URL
    var ID: UUID
    var closed_at: Date?
    var comments: Int?
    var votes: [String: Int]

    struct QMIssuesState: RawRepresentable, Codable, Hashable, Sendable {
        let rawValue: String

        init(rawValue: String) {
            self.rawValue = rawValue
        }

        static let open = QMIssuesState(rawValue: "open")
        static let closed = QMIssuesState(rawValue: "closed")
    }

    enum CodingKeys: String, CodingKey {
        case number
        case state
        case opened_at
        case url
        case ID = "id"
        case closed_at
        case comments
        case votes
    }
}
