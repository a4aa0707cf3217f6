// SPDX-License-Identifier: GPL-3.0-or-later
// What the generated HandyJSON classes take from UIKit: only that `import
// UIKit` brings Foundation, where NSObject lives.
@_exported import Foundation
