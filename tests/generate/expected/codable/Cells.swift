//
// Cells.swift
// Quillmorph
//
// Created by kivo on 2022/xx/xx.
//

import Foundation

struct Cells: Codable {
    var x: Int?
}