//
// Items.swift
// Quillmorph
//

import Foundation

struct Items: Codable {
    var sku: String?
    var qty: Int?
}
