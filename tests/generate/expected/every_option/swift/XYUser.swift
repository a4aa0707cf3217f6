//
// XYUser.swift
// Quillmorph
//
// Created by Ann Lee on 2026/12/25.
//

import UIKit

public class XYUser: NSObject, HandyJSON, Identifiable {

    public var id : Int = 0
    public var login : String = ""
    public var createdAt : Date?
    public var site : URL?
    public var issues : [XYIssue] = []
    public var next : Any?

    public required override init() {
        super.init()
    }

    public func mapping(mapper: HelpingMapper) {
        mapper <<< self.createdAt <-- ("created_at", XYRFC3339DateTransform())
        mapper <<< self.site <-- URLTransform(shouldEncodeURLString: false)
    }

}