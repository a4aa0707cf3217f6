//
// XYUser.swift
// Quillmorph
//
// Created by kivo on 2022/xx/xx.
//

import Foundation

struct XYUser: Codable {
    var ID: Int?
    var profile: XYProfile?

    enum CodingKeys: String, CodingKey {
        case ID = "id"
        case profile
    }
}