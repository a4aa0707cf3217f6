// SPDX-License-Identifier: GPL-3.0-or-later
// The words of every warning in both languages: the English of the command
// line's standard error and the Chinese of the window's warning panel.
#include "generate/warning_text.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

using P = NameProblem;

struct Case {
  NameWarning warning;
  std::string english;
  std::string chinese;
};

// Both checks are EXPECT, so a wrong English text does not keep the Chinese one from being
// compared. A failure points at this helper, not at the row, which is found by the strings
// printed.
void expectBoth(const Case& c) {
  EXPECT_EQ(warningText(c.warning, TextLanguage::English), c.english);
  EXPECT_EQ(warningText(c.warning, TextLanguage::Chinese), c.chinese);
}

// The second string is the property's name and the third its JSON key. They are equal here, so the
// text leaves the key out and the rows differ by reason and detail alone.
NameWarning property(P problem, std::string detail = {}) {
  return {"Root", "name", "name", {problem, std::move(detail)}};
}

TEST(WarningText, EveryReasonInBothLanguages) {
  // The detail goes into the text as given and is not worked out from the name: BadFirst with "1"
  // reports a leading "1" although the name is "name". Keyword and Macro get a detail that their
  // text does not show. SdkName has the next test, since its wording also depends on language,
  // kind and owner.
  const Case cases[] = {
      {property(P::Empty), "warning: Root.name: the name is empty", "Root.name：名称为空"},
      {property(P::BadCharacter, "@"), R"(warning: Root.name: "@" cannot stand in an identifier)",
       R"(Root.name：标识符中不能有 "@")"},
      {property(P::BadFirst, "1"), R"(warning: Root.name: an identifier cannot start with "1")",
       R"(Root.name：标识符不能以 "1" 开头)"},
      {property(P::Keyword, "name"), "warning: Root.name: is a keyword", "Root.name：是关键字"},
      {property(P::Macro, "name"), "warning: Root.name: is a macro of the compiler or its headers",
       "Root.name：是编译器或头文件定义的宏"},
      {property(P::NSObjectMember, "description"), "warning: Root.name: clashes with NSObject's description",
       "Root.name：与 NSObject 的 description 冲突"},
      {property(P::OwnershipRule, "new"),
       R"(warning: Root.name: starts with the word "new", which ARC keeps for methods that return owned objects)",
       R"(Root.name：以单词 "new" 开头，ARC 把它留给返回持有对象的方法)"},
      {property(P::UsedName, "NSString"), "warning: Root.name: hides NSString, which the generated code uses",
       "Root.name：遮蔽了生成代码用到的 NSString"},
      {property(P::Duplicate, "ID"), R"(warning: Root.name: declared twice, also for JSON key "ID")",
       R"(Root.name：重复声明，JSON 键 "ID" 也声明为此名称)"},
      {property(P::SameSetter, "url"), R"(warning: Root.name: has the same setter as the property of JSON key "url")",
       R"(Root.name：与 JSON 键 "url" 的属性的 setter 相同)"},
      {property(P::SameIvar, "_"),
       R"(warning: Root.name: is the instance variable of the property of JSON key "_", so it cannot be synthesized)",
       R"(Root.name：是 JSON 键 "_" 的属性的实例变量，无法合成)"},
  };
  for (const Case& c : cases) expectBoth(c);
}

// A class name of the SDK says whose name it is and what: a Swift class
// hides the type, an Objective-C one clashes with the declaration.
TEST(WarningText, NamesOfTheSdkSayWhatTheyHide) {
  const auto sdk = [](std::string name, std::string key, NameLanguage language, SdkKind kind, SdkOwner owner) {
    // std::nullopt in place of a property name makes the warning one about the class itself. The
    // name is copied twice and must not be moved into the first field: braces initialise from left
    // to right, so the detail would read a moved-from string.
    return NameWarning{name, std::nullopt, std::move(key), {P::SdkName, name, SdkClash{language, {kind, owner}}}};
  };
  // The kind is worded in the Objective-C rows, as in "typedef Category", and leaves no trace in
  // the Swift ones. The macro of the C library is the one row that names no owner. A key that
  // differs by case alone is shown: Data is from "data", while NSString stands without its key.
  const Case cases[] = {
      {sdk("Data", "data", NameLanguage::Swift, SdkKind::Struct, SdkOwner::Foundation),
       R"(warning: Data (from "data"): hides Foundation's Data)", R"(Data（来自 "data"）：遮蔽了 Foundation 的 Data)"},
      {sdk("Result", "result", NameLanguage::SwiftCodable, SdkKind::Enum, SdkOwner::SwiftStdlib),
       R"(warning: Result (from "result"): hides Swift's Result)",
       R"(Result（来自 "result"）：遮蔽了 Swift 的 Result)"},
      {sdk("Image", "images", NameLanguage::Swift, SdkKind::Type, SdkOwner::SwiftUI),
       R"(warning: Image (from "images"): hides SwiftUI's Image)",
       R"(Image（来自 "images"）：遮蔽了 SwiftUI 的 Image)"},
      {sdk("Category", "category", NameLanguage::ObjectiveC, SdkKind::Typedef, SdkOwner::ObjcRuntime),
       R"(warning: Category (from "category"): clashes with the Objective-C runtime's typedef Category)",
       R"(Category（来自 "category"）：与 Objective-C 运行时的 typedef Category 冲突)"},
      {sdk("NSString", "NSString", NameLanguage::ObjectiveC, SdkKind::Class, SdkOwner::Foundation),
       "warning: NSString: clashes with Foundation's class NSString", "NSString：与 Foundation 的类 NSString 冲突"},
      {sdk("EOF", "EOF", NameLanguage::ObjectiveC, SdkKind::Macro, SdkOwner::CLibrary),
       "warning: EOF: clashes with the macro EOF", "EOF：与宏 EOF 冲突"},
  };
  for (const Case& c : cases) expectBoth(c);
}

TEST(WarningText, TheKeyFollowsANameThatDiffersFromIt) {
  // A property's key is introduced by "JSON key", a class's by "from". The escape rows hold a real
  // line end and a raw byte, while the raw string literals expect visible backslashes. A C++ \x
  // escape takes every hex digit that follows, so a letter such as "b" right after \xFF would
  // change the byte.
  const Case cases[] = {
      // A property declared under another name than its key.
      {{"Root", "ID", "id", {P::Duplicate, "ID"}},
       R"(warning: Root.ID (JSON key "id"): declared twice, also for JSON key "ID")",
       R"(Root.ID（JSON 键 "id"）：重复声明，JSON 键 "ID" 也声明为此名称)"},
      // A class, from its key or the typed root name, and one named as typed.
      {{"1Data", std::nullopt, "data", {P::BadFirst, "1"}},
       R"(warning: 1Data (from "data"): an identifier cannot start with "1")",
       R"(1Data（来自 "data"）：标识符不能以 "1" 开头)"},
      {{"Class", std::nullopt, "Class", {P::UsedName, "Class"}}, "warning: Class: hides Class, which the generated code uses",
       "Class：遮蔽了生成代码用到的 Class"},
      // Line ends, quotes and bytes that are not UTF-8 are written as escapes.
      {{"Root", "a\nb", "a\nb", {P::BadCharacter, "\n"}}, R"(warning: Root.a\nb: "\n" cannot stand in an identifier)",
       R"(Root.a\nb：标识符中不能有 "\n")"},
      {{"Root", "a\"b\xFF", "a\"b\xFF", {P::BadCharacter, "\""}},
       R"(warning: Root.a\"b\xFF: "\"" cannot stand in an identifier)", R"(Root.a\"b\xFF：标识符中不能有 "\"")"},
  };
  for (const Case& c : cases) expectBoth(c);
}

TEST(WarningText, TypeWarningsInBothLanguages) {
  using K = ValueKind;
  // Case holds a NameWarning, which is another type, so these rows need a struct of their own and
  // the loop below repeats the two checks of expectBoth.
  struct TypeCase {
    TypeWarning warning;
    std::string english;
    std::string chinese;
  };
  // The depth picks the words: 0 gives "values", 1 "array elements" and 2 "elements of nested
  // arrays". The last field stays empty, as the text for mixed kinds names no class.
  auto mixed = [](std::string name, std::string key, KindSet kinds, std::uint8_t depth) {
    return TypeWarning{"Root", std::move(name), std::move(key), TypeProblem::MixedKinds, kinds, depth, {}};
  };
  // Each row gives its kinds in the order the text lists them: Double, String, Array become
  // "decimal, text, array". The NotFilled row passes no kinds, since its text is built around the
  // class name Cell instead.
  const TypeCase cases[] = {
      {mixed("value", "value", {K::Integer, K::String}, 0),
       "warning: Root.value: holds values of different kinds (integer, text), so it is declared to hold any value",
       "Root.value：值的类型各不相同（整数、文本），声明为可存任意值"},
      {mixed("flag", "flag", {K::Bool, K::Object}, 1),
       "warning: Root.flag: holds array elements of different kinds (boolean, object), so it is declared to hold any "
       "value",
       "Root.flag：数组元素的类型各不相同（布尔值、对象），声明为可存任意值"},
      {mixed("grid", "grid", {K::Double, K::String, K::Array}, 2),
       "warning: Root.grid: holds elements of nested arrays of different kinds (decimal, text, array), so it is "
       "declared to hold any value",
       "Root.grid：嵌套数组元素的类型各不相同（小数、文本、数组），声明为可存任意值"},
      {mixed("userName", "user_name", {K::Integer, K::String}, 0),
       R"(warning: Root.userName (JSON key "user_name"): holds values of different kinds (integer, text), so it is )"
       "declared to hold any value",
       R"(Root.userName（JSON 键 "user_name"）：值的类型各不相同（整数、文本），声明为可存任意值)"},
      {TypeWarning{"Root", "grid", "grid", TypeProblem::NotFilled, {}, 0, "Cell"},
       "warning: Root.grid: MJExtension does not make Cell objects inside nested arrays; they stay dictionaries",
       "Root.grid：MJExtension 不会把嵌套数组中的字典转换为 Cell 对象"},
  };
  for (const TypeCase& c : cases) {
    EXPECT_EQ(warningText(c.warning, TextLanguage::English), c.english);
    EXPECT_EQ(warningText(c.warning, TextLanguage::Chinese), c.chinese);
  }
}

}  // namespace
}  // namespace qm
