//
// QMRepo.swift
// Quillmorph
//
// Created by kivo on 2022/xx/xx.
//

import Foundation

struct QMRepo: Codable {
    var repo: String
    var issues: [QMIssues]
    var releases: [String: QMReleases]
}