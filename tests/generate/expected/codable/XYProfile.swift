//
// XYProfile.swift
// Quillmorph
//

import Foundation

struct XYProfile: Codable {
    var nick: String?
}
