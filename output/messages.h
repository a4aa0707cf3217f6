// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// The fixed texts a run shows: its console lines, the lines the output
// folder's preparation writes to standard output, and the pieces of a
// file's report line. Every front end shows exactly these.
namespace qm::messages {

// Console lines of the run, in the order they can come.
inline constexpr std::string_view kEnterClassName = "请输入类名";
inline constexpr std::string_view kStartParsing = "开始解析json字符串";
inline constexpr std::string_view kParseFailed = "解析失败，请输入正确的json字符串!";
inline constexpr std::string_view kDone = "转换完成!";

// The one message for every failure to prepare the output folder.
inline constexpr std::string_view kNoPermission = "没有文件操作权限，请到系统设置开通，并重新启动程序";

// The preparation's progress, each a line of its own on standard output.
inline constexpr std::string_view kRemoved = "已存在，删除成功";
inline constexpr std::string_view kRemoveFailed = "已存在，删除失败";
inline constexpr std::string_view kCreated = "创建文件夹成功";
inline constexpr std::string_view kCreateFailed = "创建文件夹失败";

// A file's report: "导出" and its URL, and "失败" after it when it was not
// written.
inline constexpr std::string_view kExported = "导出";
inline constexpr std::string_view kFailed = "失败";

}  // namespace qm::messages
