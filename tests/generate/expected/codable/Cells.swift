//
// Cells.swift
// Quillmorph
//

import Foundation

struct Cells: Codable {
    var x: Int?
}
