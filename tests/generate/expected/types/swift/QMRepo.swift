//
// QMRepo.swift
// Quillmorph
//
// Created by kivo on 2022/xx/xx.
//

import UIKit

class QMRepo: NSObject, HandyJSON {

    var repo : String = ""
    var issues : [QMIssues] = []
    var releases : [String: QMReleases] = [:]

    required override init() {
        super.init()
    }

}