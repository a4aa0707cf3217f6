//
// QMReleases.swift
// Quillmorph
//

import Foundation

struct QMReleases: Codable {
    var tag: String
    var assets: [URL]
}
