//
// QMRepo.swift
// Quillmorph
//

import Foundation

struct QMRepo: Codable {
    var repo: String
    var issues: [QMIssues]
    var releases: [String: QMReleases]
}
