//
// QMIssues.swift
// Quillmorph
//
// Created by kivo on 2022/xx/xx.
//

import UIKit

class QMIssues: NSObject, HandyJSON {

    var number : Int = 0
    var state : QMIssuesState?
    var opened_at : Date?
    var url : URL?
    var ID : UUID?
    var closed_at : Date?
    var comments : Int?
    var votes : [String: Int] = [:]

    struct QMIssuesState: RawRepresentable, HandyJSONEnum, Hashable, Sendable {
        let rawValue: String

        init(rawValue: String) {
            self.rawValue = rawValue
        }

        static let open = QMIssuesState(rawValue: "open")
        static let closed = QMIssuesState(rawValue: "closed")
    }

    required override init() {
        super.init()
    }

    func mapping(mapper: HelpingMapper) {
        mapper <<< self.opened_at <-- QMRFC3339DateTransform()
        mapper <<< self.url <-- URLTransform(shouldEncodeURLString: false)
        mapper <<< self.ID <-- ("id", QMUUIDTransform())
        mapper <<< self.closed_at <-- QMRFC3339DateTransform()
    }

}