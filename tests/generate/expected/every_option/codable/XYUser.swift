//
// XYUser.swift
// Quillmorph
//
// Created by Ann Lee on 2026/12/25.
//

import Foundation

public struct XYUser: Codable, Equatable, Hashable, Sendable, Identifiable {
    public let id: Int
    public let login: String
    public let createdAt: Date
    public let site: URL
    public let issues: [XYIssue]
    public let next: XYJSONValue?

    public init(id: Int, login: String, createdAt: Date, site: URL, issues: [XYIssue], next: XYJSONValue? = nil) {
        self.id = id
        self.login = login
        self.createdAt = createdAt
        self.site = site
        self.issues = issues
        self.next = next
    }

    public enum CodingKeys: String, CodingKey {
        case id
        case login
        case createdAt = "created_at"
        case site
        case issues
        case next
    }
}
