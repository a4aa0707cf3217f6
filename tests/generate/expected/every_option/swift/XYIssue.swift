//
// XYIssue.swift
// Quillmorph
//
// Created by Ann Lee on 2026/12/25.
//

import UIKit

public class XYIssue: NSObject, HandyJSON, Identifiable {

    public var id : Int = 0
    public var state : XYIssueState?
    public var labels : [String: Int] = [:]
    public var note : String?

    public struct XYIssueState: RawRepresentable, HandyJSONEnum, Hashable, Sendable {
        public let rawValue: String

        public init(rawValue: String) {
            self.rawValue = rawValue
        }

        public static let open = XYIssueState(rawValue: "open")
        public static let closed = XYIssueState(rawValue: "closed")
    }

    public required override init() {
        super.init()
    }

}