//
// QMRFC3339DateTransform.swift
// Quillmorph
//
// Created by kivo on 2022/xx/xx.
//

import Foundation

/// Reads and writes the models' dates as RFC 3339 texts, such as
/// 2024-05-01T12:30:00Z; a date is written back as the same instant, in UTC.
final class QMRFC3339DateTransform: TransformType {
    typealias Object = Date
    typealias JSON = String

    init() {}

    func transformFromJSON(_ value: Any?) -> Date? {
        guard let text = value as? String else { return nil }
        return QMRFC3339DateTransform.date(from: text)
    }

    func transformToJSON(_ value: Date?) -> String? {
        value.map(QMRFC3339DateTransform.text(from:))
    }

    /// The instant of an RFC 3339 date-time, such as 2024-05-01T12:30:00Z or
    /// 2024-05-01T14:30:00.250+02:00; nil for any other text.
    static func date(from text: String) -> Date? {
        let c = Array(text.utf8)
        func number(_ at: Int, _ count: Int) -> Int? {
            guard at + count <= c.count else { return nil }
            var value = 0
            for i in at..<(at + count) {
                guard c[i] >= 48, c[i] <= 57 else { return nil }
                value = value * 10 + Int(c[i] - 48)
            }
            return value
        }
        guard c.count >= 20, c[4] == 45, c[7] == 45, c[10] == 84, c[13] == 58, c[16] == 58,
              let year = number(0, 4), let month = number(5, 2), let day = number(8, 2),
              let hour = number(11, 2), let minute = number(14, 2), let second = number(17, 2),
              (1...12).contains(month), (1...31).contains(day), hour < 24, minute < 60, second < 60
        else { return nil }
        var at = 19
        var fraction = 0.0
        if c[at] == 46 {
            at += 1
            var digits = 0
            var scale = 1.0
            while at < c.count, c[at] >= 48, c[at] <= 57 {
                if scale < 1e9 {
                    digits = digits * 10 + Int(c[at] - 48)
                    scale *= 10
                }
                at += 1
            }
            guard scale > 1 else { return nil }
            fraction = Double(digits) / scale
        }
        var offset = 0
        if at + 1 == c.count, c[at] == 90 {
            offset = 0
        } else if at + 6 == c.count, c[at] == 43 || c[at] == 45, c[at + 3] == 58,
                  let hours = number(at + 1, 2), let minutes = number(at + 4, 2) {
            offset = (hours * 60 + minutes) * 60 * (c[at] == 45 ? -1 : 1)
        } else {
            return nil
        }
        // Days from 1970-01-01, in the proleptic Gregorian calendar.
        let y = month <= 2 ? year - 1 : year
        let era = (y >= 0 ? y : y - 399) / 400
        let yearOfEra = y - era * 400
        let dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1
        let dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear
        let days = era * 146097 + dayOfEra - 719468
        let seconds = days * 86400 + hour * 3600 + minute * 60 + second - offset
        return Date(timeIntervalSince1970: Double(seconds) + fraction)
    }

    /// The RFC 3339 text of a date in UTC, with the fraction of a second to
    /// the microsecond where it has one: 2024-05-01T12:30:00.25Z.
    static func text(from date: Date) -> String {
        let interval = date.timeIntervalSince1970
        var seconds = Int(interval.rounded(.down))
        var micros = Int(((interval - Double(seconds)) * 1_000_000).rounded())
        if micros == 1_000_000 {
            seconds += 1
            micros = 0
        }
        let days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400
        let secondOfDay = seconds - days * 86400
        // The civil date of a day count from 1970-01-01.
        let z = days + 719468
        let era = (z >= 0 ? z : z - 146096) / 146097
        let dayOfEra = z - era * 146097
        let yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365
        let dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100)
        let shifted = (5 * dayOfYear + 2) / 153
        let day = dayOfYear - (153 * shifted + 2) / 5 + 1
        let month = shifted < 10 ? shifted + 3 : shifted - 9
        let year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0)
        func padded(_ value: Int, _ width: Int) -> String {
            let digits = String(value)
            return String(repeating: "0", count: max(0, width - digits.count)) + digits
        }
        var text = padded(year, 4) + "-" + padded(month, 2) + "-" + padded(day, 2) + "T" +
            padded(secondOfDay / 3600, 2) + ":" + padded(secondOfDay / 60 % 60, 2) + ":" + padded(secondOfDay % 60, 2)
        if micros > 0 {
            var fraction = padded(micros, 6)
            while fraction.hasSuffix("0") {
                fraction.removeLast()
            }
            text += "." + fraction
        }
        return text + "Z"
    }
}