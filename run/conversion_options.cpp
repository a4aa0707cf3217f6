// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/conversion_options.h"

namespace qm {
namespace {

constexpr ConversionOption kOptions[] = {
    {"valid-names", "validNames", "生成可编译的名称", "把无法编译的类名和属性名换成可用的名称，JSON 键通过映射保留",
     "Replace every class and property name that would not compile\n"
     "by a usable one, keeping its JSON key through the mapping.",
     Option::ValidNames},
    {"all-elements", "allElements", "读取数组的全部元素",
     "读取每个数组的所有元素：对象的键合在一个类里，类型按见到的所有值推断",
     "Read every element of every array: an array's objects make one\n"
     "class with all their keys, and each type fits every value seen.",
     Option::AllElements},
    {"merge-classes", "mergeClasses", "合并相同的类", "属性的名称和类型都相同的类合并为一个类",
     "Make classes with the same properties (the same names and types)\none class.", Option::MergeClasses},
    {"idiomatic-names", "idiomaticNames", "惯用的命名",
     "类名用大驼峰、属性名用小驼峰，数组元素的类名用单数，JSON 键通过映射保留；也生成可编译的名称",
     "UpperCamelCase class names and lowerCamelCase property names, each\n"
     "mapped back to its JSON key; implies --valid-names.",
     Option::IdiomaticNames},
};

}  // namespace

std::span<const ConversionOption> conversionOptions() { return kOptions; }

}  // namespace qm
