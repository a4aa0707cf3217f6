//
// Empty.swift
// Quillmorph
//
// Created by kivo on 2022/xx/xx.
//

import UIKit

class Empty: NSObject, HandyJSON {


    required override init() {
        super.init()
    }

}