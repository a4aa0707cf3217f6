//
// Demo.swift
// Quillmorph
//
// Created by kivo on 2022/xx/xx.
//

import UIKit

class Demo: NSObject, HandyJSON {

    var ID : Int?
    var tags : [String]?

    required override init() {
        super.init()
    }

    func mapping(mapper: HelpingMapper) {
        mapper.specify(property: &ID, name: "id")
    }

}