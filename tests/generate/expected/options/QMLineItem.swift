//
// QMLineItem.swift
// Quillmorph
//
// Created by kivo on 2022/xx/xx.
//

import UIKit

class QMLineItem: NSObject, HandyJSON {

    var unitPrice : Double?
    var qty : Int?
    var note : String?

    required override init() {
        super.init()
    }

    func mapping(mapper: HelpingMapper) {
        mapper.specify(property: &unitPrice, name: "unit_price")
    }

}