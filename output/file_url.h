// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qm {

// The longest file name the usual file systems take, in bytes (ext4, tmpfs,
// APFS, and the zip readers' folders alike).
inline constexpr std::size_t kMostNameBytes = 255;

// One path component, nothing more: no way up, out or across, and no NUL,
// which the system would take as the end of the name.
bool isPlainName(std::string_view name);

// Appends `utf8` with every byte outside RFC 3986's path characters
// (unreserved, sub-delims, ":", "@" and "/") written as %XX.
void appendPercentEncoded(std::string& out, std::string_view utf8);

// "file://" and the percent-encoded absolute path.
std::string fileUrl(std::string_view absolutePath);

// A file's console line: "导出", the folder's URL (ending in "/") and the
// percent-encoded name; "失败" follows when the file was not written.
std::string exportLine(std::string_view folderUrl, std::string_view name, bool written);

}  // namespace qm
