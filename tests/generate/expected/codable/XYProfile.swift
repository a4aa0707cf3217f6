//
// XYProfile.swift
// Quillmorph
//
// Created by kivo on 2022/xx/xx.
//

import Foundation

struct XYProfile: Codable {
    var nick: String?
}