//
// XYUser.swift
// Quillmorph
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
