//
// QMReleases.swift
// Quillmorph
//
// Created by kivo on 2022/xx/xx.
//

import UIKit

class QMReleases: NSObject, HandyJSON {

    var tag : String = ""
    var assets : [String] = []

    required override init() {
        super.init()
    }

}