//
// Items.swift
// Quillmorph
//
// Created by kivo on 2022/xx/xx.
//

import Foundation

struct Items: Codable {
    var sku: String?
    var qty: Int?
}