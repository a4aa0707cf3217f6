//
// QMShop.swift
// Quillmorph
//
// Created by kivo on 2022/xx/xx.
//

import UIKit

class QMShop: NSObject, HandyJSON {

    var id : Int?
    var lineItems : [QMLineItem]?
    var grid : [[Double]]?
    var tags : [String]?
    var owner : QMOwner?
    var author : QMOwner?
    var status : [Any]?

    required override init() {
        super.init()
    }

    func mapping(mapper: HelpingMapper) {
        mapper.specify(property: &lineItems, name: "line_items")
    }

}