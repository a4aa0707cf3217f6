//
// Owner.swift
// Quillmorph
//
// Created by kivo on 2022/xx/xx.
//

import Foundation

struct Owner: Codable {
    var login: String?
}