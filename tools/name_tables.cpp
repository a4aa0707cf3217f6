// SPDX-License-Identifier: GPL-3.0-or-later
// Reads what clang and swift-symbolgraph-extract answer about the SDK's
// names and writes generate/sdk_names.inc from it; tools/make_name_tables.sh
// asks the compilers and runs this. It holds no list of names of its own:
// every name comes from a compiler's output, and an output it cannot read
// stops it, so that a new form is noticed rather than skipped.
//
//   name_tables swift-modules
//       the modules whose symbols the Swift table is made of, one a line.
//   name_tables write OUT PROVENANCE MACROS DEFINES AST SYMBOLS_DIR
//       MACROS: clang -dM -E; DEFINES: clang -E -dD; AST: clang -Xclang
//       -ast-dump; SYMBOLS_DIR: the MODULE.symbols.json files;
//       PROVENANCE: comment lines for the header (commands, versions).

#include <boost/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void die(const std::string& message) {
  std::cerr << "name_tables: " << message << '\n';
  std::exit(1);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) die("cannot read " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    const auto end = text.find('\n');
    out.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return out;
}

bool isIdentifier(std::string_view s) {
  if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// The letters of generate/sdk_names.h's SdkKind and SdkOwner, in the order
// of precedence when one name is declared as several things: what a
// declaration of the name would meet first.
namespace kind {
constexpr char Macro = 'm', Class = 'c', Typedef = 't', Function = 'f', Variable = 'v',
               Constant = 'k', Protocol = 'p', Tag = 'g', Struct = 's', Enum = 'e',
               Typealias = 'a';
constexpr std::string_view kPrecedence = "mctfvkpgsea";
}  // namespace kind
namespace owner {
constexpr char Compiler = 'C', CLibrary = 'L', ObjcRuntime = 'R', Foundation = 'F',
               SwiftStdlib = 'S', Dispatch = 'D';
}

struct Entry {
  char kind;
  char owner;
};

// One table: a name with what it is and whose; a name met again keeps the
// kind first in precedence (and, of equal kinds, the owner met first).
using Table = std::map<std::string, Entry>;

void add(Table& table, const std::string& name, Entry entry) {
  if (!isIdentifier(name)) die("not an identifier: \"" + name + "\"");
  if (name.size() > 255) die("a name of more than 255 bytes: " + name);
  const auto [at, inserted] = table.emplace(name, entry);
  if (!inserted && kind::kPrecedence.find(entry.kind) < kind::kPrecedence.find(at->second.kind))
    at->second = entry;
}

// ---------------------------------------------------------------- Objective-C

// Whose a header is, by where Debian puts it: GNUstep base's Foundation and
// its GNUstepBase headers, GCC's Objective-C runtime, clang's and GCC's own
// headers, and the C library (and the kernel's headers it includes).
char ownerOfFile(std::string_view file) {
  // <built-in>, <command line>, and the probe itself, which declares nothing
  if (file.empty() || file.front() == '<' || file == "probe.m") return owner::Compiler;
  if (file.starts_with("/usr/include/GNUstep/")) return owner::Foundation;
  if (file.find("/include/objc/") != std::string_view::npos) return owner::ObjcRuntime;
  if (file.starts_with("/usr/lib/llvm-") || file.starts_with("/usr/lib/gcc/")) return owner::Compiler;
  if (file.starts_with("/usr/include/")) return owner::CLibrary;
  die("a header of no known owner: " + std::string(file));
}

// Macros: every object-like macro defined at the end of the probe (-dM),
// whose owner is the file of its last definition (-dD's line markers). A
// function-like macro replaces only a name followed by "(", which no
// declared class or property name is, and one that expands to its own name
// (glibc's `#define stdout stdout`) leaves the name as it is.
void addMacros(Table& table, std::string_view macros, std::string_view defines) {
  std::map<std::string, char, std::less<>> where;
  char current = owner::Compiler;
  for (const std::string_view line : lines(defines)) {
    if (line.starts_with("# ")) {  // # LINE "FILE" FLAGS
      const auto open = line.find('"');
      const auto close = line.find('"', open + 1);
      if (open == std::string_view::npos || close == std::string_view::npos) die("a line marker without a file");
      current = ownerOfFile(line.substr(open + 1, close - open - 1));
    } else if (line.starts_with("#define ")) {
      std::string_view rest = line.substr(8);
      const auto end = rest.find_first_of(" (");
      where[std::string(rest.substr(0, end))] = current;
    }
  }
  for (const std::string_view line : lines(macros)) {
    if (line.empty()) continue;
    if (!line.starts_with("#define ")) die("not a definition in clang -dM: " + std::string(line));
    std::string_view rest = line.substr(8);
    const auto end = rest.find_first_of(" (");
    const std::string name(rest.substr(0, end));
    if (end != std::string_view::npos && rest[end] == '(') continue;  // function-like
    const std::string_view body = end == std::string_view::npos ? "" : rest.substr(end + 1);
    if (body == name) continue;
    const auto at = where.find(name);
    if (at == where.end()) die("a macro -dD does not define: " + name);
    add(table, name, {kind::Macro, at->second});
  }
}

// One node of clang's text dump: "| |-Kind 0xADDR [parent 0x..] [prev 0x..]
// <range> location flags... rest". Clang prints a location's file only when
// it differs from the file of the location printed before, anywhere in the
// dump, so the reader follows every range and location in order.
class AstReader {
 public:
  explicit AstReader(Table& table) : table_(table) {}

  void line(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '|' || text[at] == '`')) ++at;
    if (at < text.size() && text[at] == '-') ++at;
    const std::size_t depth = at / 2;
    std::string_view rest = text.substr(at);
    const std::string_view nodeKind = word(rest);
    if (!skipWordIf(rest, "0x")) return;  // "super ...", "<<<NULL>>>" and other lines of no node
    for (const std::string_view link : {"parent 0x", "prev 0x"}) {
      if (!rest.starts_with(link)) continue;
      word(rest);
      word(rest);
      skipSpace(rest);
    }
    ancestors_.resize(depth);
    ancestors_.push_back(std::string(nodeKind));
    if (!rest.starts_with('<')) return;
    follow(balanced(rest));
    if (!nodeKind.ends_with("Decl")) return;
    // A name pasted together by a macro (glibc's math.h) is spelled in
    // clang's scratch space: it belongs to the header its range ends in.
    const std::string rangeFile = file_;
    skipSpace(rest);
    if (rest.starts_with('<')) {  // <invalid sloc>, <scratch space>:71:1
      std::string location(balanced(rest));
      if (rest.starts_with(':')) location += word(rest);
      follow(location);
    } else {
      follow(word(rest));
    }
    if (rest.starts_with(" <Spelling=")) {
      skipSpace(rest);
      follow(balanced(rest));
    }
    nameFile_ = file_ == "<scratch space>" ? rangeFile : file_;
    declaration(nodeKind, rest);
  }

 private:
  static void skipSpace(std::string_view& s) {
    while (s.starts_with(' ')) s.remove_prefix(1);
  }
  static std::string_view word(std::string_view& s) {
    skipSpace(s);
    const auto end = std::min(s.find(' '), s.size());
    const std::string_view w = s.substr(0, end);
    s.remove_prefix(end);
    return w;
  }
  static bool skipWordIf(std::string_view& s, std::string_view prefix) {
    std::string_view copy = s;
    if (!word(copy).starts_with(prefix)) return false;
    s = copy;
    skipSpace(s);
    return true;
  }
  static std::string_view balanced(std::string_view& s) {
    int depth = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '<') ++depth;
      if (s[i] == '>' && --depth == 0) {
        const std::string_view out = s.substr(0, i + 1);
        s.remove_prefix(i + 1);
        return out;
      }
    }
    die("unbalanced <...> in the AST dump");
  }

  // Every FILE:LINE:COL in a range or location; "line:" and "col:" keep the
  // file of the one before.
  void follow(std::string_view locations) {
    for (std::size_t i = 0; i < locations.size(); ++i) {
      const char c = locations[i];
      if (c != '/' && c != '<') continue;
      if (i > 0 && locations[i - 1] != '<' && locations[i - 1] != ' ' && locations[i - 1] != '=') continue;
      std::size_t end = i;
      if (c == '<') {
        end = locations.find('>', i);
        if (end == std::string_view::npos) return;
        ++end;
      } else {
        while (end < locations.size() && locations[end] != ':' && locations[end] != '>' && locations[end] != ',') ++end;
      }
      if (end < locations.size() && locations[end] == ':' && end + 1 < locations.size() &&
          locations[end + 1] >= '0' && locations[end + 1] <= '9') {
        file_ = std::string(locations.substr(i, end - i));
        i = end;
      }
    }
  }

  // The node read last is in the file's scope: at the top, or inside
  // structs, unions and enums only (C gives their tags and enumerators the
  // scope of the outermost one).
  bool atFileScope() const {
    for (std::size_t i = 1; i + 1 < ancestors_.size(); ++i)
      if (ancestors_[i] != "RecordDecl" && ancestors_[i] != "EnumDecl") return false;
    return true;
  }

  void declaration(std::string_view nodeKind, std::string_view rest) {
    if (ancestors_.size() < 2) return;  // the translation unit
    static constexpr std::string_view kFlags[] = {"imported", "hidden", "implicit", "used",
                                                  "referenced", "invalid", "constexpr"};
    for (;;) {
      std::string_view copy = rest;
      const std::string_view w = word(copy);
      if (std::find(std::begin(kFlags), std::end(kFlags), w) == std::end(kFlags)) break;
      rest = copy;
    }
    const bool top = ancestors_.size() == 2;
    const char who = ownerOfFile(nameFile_);
    const auto name = [&]() -> std::string {
      std::string_view copy = rest;
      const std::string_view w = word(copy);
      return w.empty() || w.front() == '\'' ? std::string() : std::string(w);
    };
    if (nodeKind == "RecordDecl" || nodeKind == "EnumDecl") {
      if (!atFileScope()) return;
      std::string_view copy = rest;
      if (nodeKind == "RecordDecl") {
        const std::string_view keyword = word(copy);
        if (keyword != "struct" && keyword != "union") die("a record of kind " + std::string(keyword));
      }
      std::string_view peek = copy;
      const std::string_view w = word(peek);
      const bool unnamed = w.empty() || w.front() == '\'' || (w == "definition" && peek.empty());
      if (!unnamed) add(table_, std::string(w), {kind::Tag, who});
      return;
    }
    if (nodeKind == "EnumConstantDecl") {
      if (atFileScope()) add(table_, name(), {kind::Constant, who});
      return;
    }
    if (!top) return;
    static const std::map<std::string_view, char> kKinds = {
        {"TypedefDecl", kind::Typedef},         {"ObjCInterfaceDecl", kind::Class},
        {"ObjCCompatibleAliasDecl", kind::Class}, {"ObjCProtocolDecl", kind::Protocol},
        {"FunctionDecl", kind::Function},       {"VarDecl", kind::Variable},
    };
    static constexpr std::string_view kNoName[] = {"ObjCCategoryDecl", "EmptyDecl", "StaticAssertDecl",
                                                   "FileScopeAsmDecl"};
    if (std::find(std::begin(kNoName), std::end(kNoName), nodeKind) != std::end(kNoName)) return;
    const auto k = kKinds.find(nodeKind);
    if (k == kKinds.end()) die("a declaration of a kind not read: " + std::string(nodeKind));
    const std::string n = name();
    if (n.empty()) die("a " + std::string(nodeKind) + " without a name");
    add(table_, n, {k->second, who});
  }

  Table& table_;
  std::string file_;
  std::string nameFile_;
  std::vector<std::string> ancestors_;
};

// ---------------------------------------------------------------- Swift

// The modules a Swift file sees: the standard library and the two modules
// every file imports with it, and Foundation with what it brings: on Linux
// the modules Foundation is cut into (on Apple's systems one Foundation),
// and Dispatch, which it re-exports. Glibc, which Foundation also brings on
// Linux, is left out: it is Darwin on Apple's systems, and its types are
// the C library's lower-case names.
struct SwiftModule {
  std::string_view name;
  char owner;
};
constexpr SwiftModule kSwiftModules[] = {
    {"Swift", owner::SwiftStdlib},
    {"_Concurrency", owner::SwiftStdlib},
    {"_StringProcessing", owner::SwiftStdlib},
    {"Foundation", owner::Foundation},
    {"FoundationEssentials", owner::Foundation},
    {"FoundationInternationalization", owner::Foundation},
    {"FoundationNetworking", owner::Foundation},
    {"FoundationXML", owner::Foundation},
    {"Dispatch", owner::Dispatch},
};

// A type at the top of a module: only those can be hidden by a type of the
// user's module; members, nested types and functions cannot.
void addSwiftModule(Table& table, const std::string& path, char who) {
  boost::system::error_code error;
  const boost::json::value graph = boost::json::parse(readFile(path), error);
  if (error) die(path + ": " + error.message());
  static const std::map<std::string_view, char> kKinds = {
      {"swift.struct", kind::Struct},       {"swift.class", kind::Class},
      {"swift.actor", kind::Class},         {"swift.enum", kind::Enum},
      {"swift.protocol", kind::Protocol},   {"swift.typealias", kind::Typealias},
  };
  const auto* symbols = graph.is_object() ? graph.as_object().if_contains("symbols") : nullptr;
  if (!symbols || !symbols->is_array()) die(path + ": no symbols");
  for (const boost::json::value& symbol : symbols->as_array()) {
    const auto& path_ = symbol.at("pathComponents").as_array();
    if (path_.size() != 1) continue;
    const auto k = kKinds.find(std::string_view(symbol.at("kind").at("identifier").as_string()));
    if (k == kKinds.end()) continue;
    add(table, std::string(path_[0].as_string()), {k->second, who});
  }
}

// ---------------------------------------------------------------- output

// Each entry as one line: its length as a byte, its kind and owner letters,
// and the name, so that generate/sdk_names.cpp walks the text once at
// compile time and a change of the SDK is a change of a few lines.
void writeTable(std::ostream& out, std::string_view variable, const Table& table) {
  out << "inline constexpr std::size_t " << variable << "Count = " << table.size() << ";\n";
  out << "inline constexpr char " << variable << "[] =\n";
  char length[8];
  for (const auto& [name, entry] : table) {
    std::snprintf(length, sizeof length, "\\x%02x", static_cast<unsigned>(name.size()));
    out << "    \"" << length << "\" \"" << entry.kind << entry.owner << "\" \"" << name << "\"\n";
  }
  out << "    ;\n";
}

std::string counts(const Table& table) {
  std::map<char, std::size_t> byKind;
  std::size_t bytes = 0;
  for (const auto& [name, entry] : table) {
    ++byKind[entry.kind];
    bytes += name.size() + 3;
  }
  std::string s = std::to_string(table.size()) + " names in " + std::to_string(bytes) + " bytes:";
  for (const auto& [k, n] : byKind) s += " " + std::to_string(n) + " " + k;
  return s;
}

int write(const std::string& outPath, const std::string& provenance, const std::string& macros,
          const std::string& defines, const std::string& ast, const std::string& symbolsDir) {
  Table objc;
  addMacros(objc, readFile(macros), readFile(defines));
  AstReader reader(objc);
  const std::string astText = readFile(ast);
  for (const std::string_view line : lines(astText)) reader.line(line);
  Table swift;
  for (const SwiftModule& module : kSwiftModules)
    addSwiftModule(swift, symbolsDir + "/" + std::string(module.name) + ".symbols.json", module.owner);

  std::ostringstream out;
  out << "// SPDX-License-Identifier: GPL-3.0-or-later\n"
         "// Generated by tools/make_name_tables.sh from the compilers' answers: do not\n"
         "// edit. `cmake --build BUILD --target sdk_names` writes it again, and the\n"
         "// test sdk_names_current fails while it differs from what they answer.\n"
         "//\n";
  const std::string provenanceText = readFile(provenance);
  for (const std::string_view line : lines(provenanceText)) out << "// " << line << '\n';
  out << "//\n"
         "// Each entry: its name's length as a byte, its kind and owner letters\n"
         "// (generate/sdk_names.cpp reads them), and the name; sorted by byte.\n"
         "// Kinds: m macro, c class, t typedef, f function, v variable, k enum\n"
         "// constant, p protocol, g struct, union or enum tag, s struct, e enum,\n"
         "// a typealias. Owners: C the compiler, L the C library, R the Objective-C\n"
         "// runtime, F Foundation, S the Swift standard library, D Dispatch.\n"
         "//\n"
         "// Objective-C: "
      << counts(objc) << "\n// Swift: " << counts(swift)
      << "\n\n"
         "#pragma once\n\n"
         "#include <cstddef>\n\n"
         "namespace qm::sdk {\n\n";
  writeTable(out, "kObjcNames", objc);
  out << '\n';
  writeTable(out, "kSwiftNames", swift);
  out << "\n}  // namespace qm::sdk\n";

  std::ofstream file(outPath, std::ios::binary);
  file << out.str();
  if (!file.flush()) die("cannot write " + outPath);
  std::cerr << "Objective-C: " << counts(objc) << "\nSwift: " << counts(swift) << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "swift-modules") {
    for (const SwiftModule& module : kSwiftModules) std::cout << module.name << '\n';
    return 0;
  }
  if (args.size() == 7 && args[0] == "write") return write(args[1], args[2], args[3], args[4], args[5], args[6]);
  std::cerr << "usage: name_tables swift-modules | write OUT PROVENANCE MACROS DEFINES AST SYMBOLS_DIR\n";
  return 2;
}
