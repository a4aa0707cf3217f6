// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/conversion_options.h"

#include <string>

namespace qm {
namespace {

// These words are matched exactly, capitals included. Their order here is also the order in which
// choicesText() writes them and setChoices() lists them in its message, whatever order the user
// typed.
constexpr OptionChoice kConformances[] = {
    {"Equatable", Option::Equatable},
    {"Hashable", Option::Hashable},
    {"Sendable", Option::Sendable},
    {"Identifiable", Option::Identifiable},
};

// The rows are filled by position, so the order of the values must follow the fields of
// ConversionOption. A Flag row stops after its group and takes the defaults for the rest; a Text
// row passes {} for the choices to reach its member pointer, and a Choices row passes nullptr for
// that pointer to reach its value name. Where a help text says "implies", that is wording only:
// the row itself names just its own option.
const ConversionOption kOptions[] = {
    {"valid-names", "validNames", "生成可编译的名称", "把无法编译的类名和属性名换成可用的名称，JSON 键通过映射保留",
     "Replace every class and property name that would not compile\n"
     "by a usable one, keeping its JSON key through the mapping.",
     Option::ValidNames, OptionGroup::Names},
    {"all-elements", "allElements", "读取数组的全部元素",
     "读取每个数组的所有元素：对象的键合在一个类里，类型按见到的所有值推断",
     "Read every element of every array: an array's objects make one\n"
     "class with all their keys, and each type fits every value seen.",
     Option::AllElements, OptionGroup::Models},
    {"merge-classes", "mergeClasses", "合并相同的类", "属性的名称和类型都相同的类合并为一个类",
     "Make classes with the same properties (the same names and types)\none class.", Option::MergeClasses,
     OptionGroup::Models},
    {"idiomatic-names", "idiomaticNames", "惯用的命名",
     "类名用大驼峰、属性名用小驼峰，数组元素的类名用单数，JSON 键通过映射保留；也生成可编译的名称",
     "UpperCamelCase class names and lowerCamelCase property names, each\n"
     "mapped back to its JSON key; implies --valid-names.",
     Option::IdiomaticNames, OptionGroup::Names},
    {"specific-types", "specificTypes", "具体的类型",
     "每个值都是日期时间、绝对 URL 或 UUID 的文本属性，声明为日期、URL 或 UUID",
     "Declare texts whose every value is an RFC 3339 date-time, an absolute\n"
     "URL or a UUID as that type, with what decodes it.",
     Option::SpecificTypes, OptionGroup::Types},
    {"maps", "maps", "识别映射", "键是数据（版本号、数字、日期、ID、国家代码）的对象声明为字典，而不是每个键一个属性",
     "Declare an object whose keys are data (versions, numbers, dates, ids,\n"
     "country codes, or many keys of one shape) as a dictionary.",
     Option::Maps, OptionGroup::Models},
    {"enums", "enums", "可扩展的枚举",
     "少数几个值反复出现的文本属性声明为可扩展的枚举，仍能读入新值；也读取数组的全部元素",
     "Declare a text whose few values repeat as an extensible enumeration\n"
     "of the values seen, which still takes new ones; implies --all-elements.",
     Option::Enums, OptionGroup::Types},
    {"required", "required", "必有的属性",
     "每个对象都有、从不为空的属性声明为必有（非可选）；也读取数组的全部元素",
     "Declare a property that every object holds, never as null, as always\n"
     "there (not optional); implies --all-elements.",
     Option::Required, OptionGroup::Models},
    {"nullability", "nullability", "标注可空性",
     "Objective-C 头文件用 NS_ASSUME_NONNULL 包裹，可能缺失的对象属性标为 nullable",
     "Wrap Objective-C headers in NS_ASSUME_NONNULL_BEGIN/END and mark\n"
     "every object property that may be missing nullable.",
     Option::Nullability, OptionGroup::Declarations},
    {"author", "author", "作者", "写进每个文件开头注释的作者，与运行的日期一起；不填则保持原样",
     "Name NAME and the run's date in every file's banner.", std::nullopt, OptionGroup::Declarations,
     OptionKind::Text, {}, &ConversionSettings::author, "NAME"},
    {"let", "let", "let 属性", "Swift (Codable) 的属性用 let 声明",
     "Declare the Swift properties with let (Codable; HandyJSON needs var).", Option::Let,
     OptionGroup::Declarations},
    {"public", "public", "public", "Swift 的类型、属性、CodingKeys 和逐一成员的构造器声明为 public",
     "Make the Swift types, properties, CodingKeys and a memberwise init\npublic.", Option::Public,
     OptionGroup::Declarations},
    {"conformances", "conformances", "遵循的协议", "Swift 类型另外遵循的协议：Equatable、Hashable、Sendable、Identifiable",
     "Add these protocols to every Swift type that can have them:\nEquatable, Hashable, Sendable, Identifiable.",
     std::nullopt, OptionGroup::Declarations, OptionKind::Choices, kConformances, nullptr, "LIST"},
};

// Each OptionGroup needs its row here, since the compiler does not notice a missing one. The rows
// of kOptions need not stand together by group: Names and Models alternate at its start.
constexpr OptionGroupText kGroups[] = {
    {OptionGroup::Models, "models", "读取", "What the models read"},
    {OptionGroup::Names, "names", "命名", "What the names are"},
    {OptionGroup::Types, "types", "类型", "What the types are"},
    {OptionGroup::Declarations, "declarations", "声明", "How the code is declared"},
};

}  // namespace

// The span views a static array, so it stays valid for the whole run and nothing is copied.
std::span<const OptionGroupText> optionGroups() { return kGroups; }

std::span<const ConversionOption> conversionOptions() { return kOptions; }

// Compares with the camelCase name, not the flag: "validNames" finds the first row, "valid-names"
// gives null. The pointer is into the static table, so the caller must not free it.
const ConversionOption* findConversionOption(std::string_view name) {
  for (const ConversionOption& option : kOptions)
    if (option.name == name) return &option;
  return nullptr;
}

// An empty result means success. Words are applied as they are read and none is ever turned off,
// so with "Equatable,Foo" Equatable is already on in `options` when the message about Foo comes
// back.
std::optional<std::string> setChoices(const ConversionOption& option, std::string_view words, Options& options) {
  while (!words.empty()) {
    const std::size_t comma = words.find(',');
    const std::string_view word = words.substr(0, comma);
    // Without a comma the rest must be emptied by hand: npos + 1 wraps to 0, and substr(0) would
    // give the same words again without end.
    words = comma == std::string_view::npos ? std::string_view() : words.substr(comma + 1);
    // Doubled or trailing commas are passed over, so "Equatable,,Hashable" sets two options.
    // Spaces are not trimmed: in "Equatable, Hashable" the second word starts with a space and
    // matches nothing.
    if (word.empty()) continue;
    const OptionChoice* found = nullptr;
    for (const OptionChoice& choice : option.choices)
      if (choice.word == word) found = &choice;
    if (!found) {
      std::string known;
      for (const OptionChoice& choice : option.choices) known += (known.empty() ? "" : ", ") + std::string(choice.word);
      // For the word Foo this reads: --conformances takes Equatable, Hashable, Sendable,
      // Identifiable, not "Foo".
      return "--" + std::string(option.flag) + " takes " + known + ", not \"" + std::string(word) + "\"";
    }
    options.add(found->option);
  }
  return std::nullopt;
}

// Walks the table rather than what was typed, so "Sendable,Equatable" comes back as
// "Equatable,Sendable". No space follows the comma, which lets setChoices() read the result again.
std::string choicesText(const ConversionOption& option, const Options& options) {
  std::string text;
  for (const OptionChoice& choice : option.choices)
    if (options.has(choice.option)) text += (text.empty() ? "" : ",") + std::string(choice.word);
  return text;
}

}  // namespace qm
