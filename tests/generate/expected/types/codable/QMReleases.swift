//
// QMReleases.swift
// Quillmorph
//
// Created by kivo on 2022/xx/xx.
//

import Foundation

struct QMReleases: Codable {
    var tag: String
    var assets: [URL]
}