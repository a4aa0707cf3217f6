// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/conversion_options.h"

namespace qm {
namespace {

constexpr ConversionOption kOptions[] = {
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
};

}  // namespace

std::span<const ConversionOption> conversionOptions() { return kOptions; }

}  // namespace qm
