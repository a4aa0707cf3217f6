//
// Kinds.swift
// Quillmorph
//

import Foundation

struct Kinds: Codable {
    var ID: Int?
    var name: String?
    var price: Double?
    var big: Double?
    var active: Bool?
    var nothing: JSONValue?
    var tags: [String]?
    var scores: [Int]?
    var ratios: [Double]?
    var flags: [Bool]?
    var empty: [JSONValue]?
    var owner: Owner?
    var items: [Items]?
    var `default`: Int?
    var firstName: String?
    var description: String?
    var grid: [[Double]]?
    var cells: [[Cells]]?
    var mixed: [JSONValue]?

    enum CodingKeys: String, CodingKey {
        case ID = "id"
        case name
        case price
        case big
        case active
        case nothing
        case tags
        case scores
        case ratios
        case flags
        case empty
        case owner
        case items
        case `default`
        case firstName = "first-name"
        case description
        case grid
        case cells
        case mixed
    }
}
