//
// Owner.swift
// Quillmorph
//

import Foundation

struct Owner: Codable {
    var login: String?
}
