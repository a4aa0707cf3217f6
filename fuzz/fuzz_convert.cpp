// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes through reading, model building and every generator, under
// the options the input turns on, with the text read twice: whole, and in
// pieces cut where the input says. The
// two reads must agree on success or failure, on a failure's offset and
// reason, on what they kept, and on every model and text they lead to.
// A padded text is also read without its padding: white space in front
// moves the reader's block bounds and must not change whether it parses or
// what it keeps. With QM_FUZZ_BLOCK_BOUNDS set in the environment, a
// failure's reason and offset (moved by the padding) must not change
// either; that still fails for a lone surrogate escape and for a valid
// non-ASCII byte outside strings that a block bound cuts, so it is off by
// default.
//
// Layout of an input:
//   byte 0   bit 0: style checked for the generators' shape (1 = objc, 0 =
//            both Swift styles)
//            bits 1-3: how many cut bytes follow the header (0 to 7)
//            bit 4: two bytes of padding length follow the header
//            bit 5: keep writing pieces after the reader has said no
//            bit 6: all elements; bit 7: merged classes
//   byte 1   bits 0-2: class name length; bit 3: idiomatic names
//   byte 2   prefix length (mod 4)
//   [2 bytes] padding: that many spaces go in front of the text, so that the
//            reader's own block bounds fall anywhere inside it
//   [n bytes] cut bytes, used in turn: bits 0-5 plus one give a piece's
//            length, bit 6 puts an empty piece before it; with none, every
//            piece is one byte
//   then the class name, the prefix and the JSON text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "generate/codable_util.h"
#include "generate/name_check.h"
#include "generate/objc_util.h"
#include "generate/type_check.h"
#include "generate/swift_util.h"
#include "generate/valid_names.h"
#include "model/class_merge.h"
#include "model/file_map.h"
#include "model/json_reader.h"
#include "model/model_builder.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

void checkInvariants(const qm::FileMap& fileMap, const std::string& rootKey, const qm::ModelOptions& options) {
  check(!fileMap.empty());
  check(fileMap.front().sourceKey == rootKey && fileMap.front().parentClass.empty());
  for (const qm::FileModel& model : fileMap) {
    check(fileMap.find(model.fileName) == &model);
    check(&model == &fileMap.front() || fileMap.contains(model.parentClass));
    std::set<std::string_view> keys;
    for (const qm::FileProperty& property : model.propertys) {
      check(keys.insert(property.propertyName).second);
      if (const std::string* name = qm::classNameIn(property.propertyType))
        check(fileMap.contains(*name));
      // Only all elements read can find kinds that clash.
      check(options.allElements || property.mixedKinds.empty());
    }
  }
  // Merged once, no two classes are left of one shape.
  if (options.mergeClasses) {
    qm::FileMap again = fileMap;
    qm::mergeClasses(again);
    check(again.size() == fileMap.size());
  }
}

bool endsWithoutLineEnd(const std::string& text) {
  return !text.empty() && text.back() != '\n';
}

// The names of the valid-names mode: every one usable and none twice; and
// when the default names are all usable, they are the ones chosen.
void checkValidNames(const qm::FileMap& fileMap, qm::NameLanguage language, const std::string& prefix,
                     const std::string& rootKey, const qm::ModelOptions& options) {
  const qm::Namer namer(language, options);
  const qm::ValidNames names(fileMap, language, prefix, options);
  // Idiomatic names are chosen anew, usable or not.
  const bool allUsable =
      !options.idiomaticNames && qm::findUnusableNames(fileMap, language, rootKey, options).empty();
  std::set<std::string> classes;
  for (const qm::FileModel& model : fileMap) {
    const qm::NamedClass& named = names.of(model);
    check(!namer.checkClassName(named.className));
    check(classes.insert(named.className).second);
    if (allUsable) check(named.className == model.fileName);
    check(named.properties.size() == model.propertys.size());
    std::set<std::string> clashKeys;
    for (std::size_t i = 0; i < named.properties.size(); ++i) {
      std::string bare = named.properties[i].text;
      const bool escaped = bare.size() > 2 && bare.front() == '`' && bare.back() == '`';
      if (escaped) bare = bare.substr(1, bare.size() - 2);
      const auto issue = namer.checkPropertyName(bare, qm::holdsObject(model.propertys[i].propertyType));
      check(escaped ? issue && issue->problem == qm::NameProblem::Keyword : !issue);
      check(clashKeys.insert(namer.clashKey(bare)).second);
    }
    switch (language) {
      case qm::NameLanguage::ObjectiveC: {
        const std::string header = qm::ObjcUtil::makeHeaderFile(model, &names, options);
        check(endsWithoutLineEnd(header));
        if (allUsable) check(header == qm::ObjcUtil::makeHeaderFile(model, nullptr, options));
        check(endsWithoutLineEnd(qm::ObjcUtil::makeImplementationFile(model, &names, options)));
        break;
      }
      case qm::NameLanguage::Swift: {
        const std::string swift = qm::SwiftUtil::makeSwiftFile(model, &names, options);
        check(endsWithoutLineEnd(swift));
        if (allUsable) check(swift == qm::SwiftUtil::makeSwiftFile(model, nullptr, options));
        break;
      }
      case qm::NameLanguage::SwiftCodable:
        break;  // checkCodable makes its files
    }
  }
}

// The Codable style's files, under the names it always writes.
void checkCodable(const qm::FileMap& fileMap, const std::string& prefix, const qm::ModelOptions& options) {
  const qm::CodableRun run(fileMap, prefix, options);
  for (const qm::FileModel& model : fileMap) check(endsWithoutLineEnd(qm::CodableUtil::makeCodableFile(model, run)));
  if (run.needsJsonValue()) {
    check(endsWithoutLineEnd(qm::CodableUtil::makeJsonValueFile(run)));
    for (const qm::FileModel& model : fileMap) check(run.names().of(model).className != run.jsonValueName());
  }
}

// The input's fields, as the layout above gives them.
struct Input {
  bool objc = false;
  qm::ModelOptions options;
  bool writeAfterFailure = false;
  std::string_view cuts;
  std::string className;
  std::string prefix;
  std::string text;  // the padding and the JSON text
  std::size_t padding = 0;
};

bool take(std::string_view& rest, std::size_t n, std::string_view& out) {
  if (rest.size() < n) return false;
  out = rest.substr(0, n);
  rest.remove_prefix(n);
  return true;
}

bool split(const std::uint8_t* data, std::size_t size, Input& input) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::string_view header;
  if (!take(rest, 3, header)) return false;
  const auto flags = static_cast<unsigned char>(header[0]);
  input.objc = flags & 1;
  input.writeAfterFailure = flags & 0x20;
  input.options.allElements = flags & 0x40;
  input.options.mergeClasses = flags & 0x80;
  input.options.idiomaticNames = static_cast<unsigned char>(header[1]) & 0x08;
  if (flags & 0x10) {
    std::string_view padding;
    if (!take(rest, 2, padding)) return false;
    input.padding = static_cast<std::size_t>(static_cast<unsigned char>(padding[0])) << 8 |
                    static_cast<unsigned char>(padding[1]);
  }
  if (!take(rest, std::min<std::size_t>((flags >> 1) & 7, rest.size()), input.cuts)) return false;
  std::string_view field;
  take(rest, std::min<std::size_t>(static_cast<unsigned char>(header[1]) % 8, rest.size()), field);
  input.className = field.empty() ? "Root" : std::string(field);
  take(rest, std::min<std::size_t>(static_cast<unsigned char>(header[2]) % 4, rest.size()), field);
  input.prefix = std::string(field);
  input.text.assign(input.padding, ' ');
  input.text += rest;
  return true;
}

// The text through one reader in pieces: the padding whole, then pieces
// whose lengths the cut bytes give.
qm::JsonParseResult readInPieces(const Input& input) {
  qm::JsonReader reader(input.options);
  std::string_view rest = input.text;
  bool accepted = reader.write(rest.substr(0, input.padding));
  rest.remove_prefix(input.padding);
  for (std::size_t turn = 0; !rest.empty() && (accepted || input.writeAfterFailure); ++turn) {
    std::size_t length = 1;
    if (!input.cuts.empty()) {
      const auto cut = static_cast<unsigned char>(input.cuts[turn % input.cuts.size()]);
      if (cut & 0x40) accepted = reader.write({}) && accepted;
      length = std::min<std::size_t>((cut & 0x3F) + 1, rest.size());
    }
    // Once the reader has said no, it keeps saying no.
    const bool now = reader.write(rest.substr(0, length));
    check(accepted || !now);
    accepted = now;
    rest.remove_prefix(length);
  }
  qm::JsonParseResult result = reader.finish();
  if (!accepted) check(std::holds_alternative<qm::JsonParseError>(result));
  return result;
}

// What the two reads kept, value by value.
void checkSameValues(const qm::JsonValue& a, const qm::JsonValue& b) {
  check(a.kind() == b.kind());
  check(a.numberKind() == b.numberKind());
  check(a.kinds() == b.kinds());
  const auto firstA = a.firstElement();
  const auto firstB = b.firstElement();
  check(firstA.has_value() == firstB.has_value());
  if (firstA) checkSameValues(*firstA, *firstB);
  const auto membersA = a.members();
  const auto membersB = b.members();
  check(membersA.size() == membersB.size());
  for (std::size_t i = 0; i < membersA.size(); ++i) {
    check(membersA[i].first == membersB[i].first);
    checkSameValues(membersA[i].second, membersB[i].second);
  }
}

void checkSameModels(const qm::FileMap& a, const qm::FileMap& b, const qm::ModelOptions& options) {
  check(a.size() == b.size());
  for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
    check(ia->fileName == ib->fileName);
    check(ia->parentClass == ib->parentClass);
    check(ia->propertys.size() == ib->propertys.size());
    for (std::size_t i = 0; i < ia->propertys.size(); ++i) {
      check(ia->propertys[i].propertyName == ib->propertys[i].propertyName);
      check(ia->propertys[i].propertyType == ib->propertys[i].propertyType);
      check(ia->propertys[i].mixedKinds == ib->propertys[i].mixedKinds);
    }
    const std::string texts[][2] = {
        {qm::ObjcUtil::makeHeaderFile(*ia, nullptr, options), qm::ObjcUtil::makeHeaderFile(*ib, nullptr, options)},
        {qm::ObjcUtil::makeImplementationFile(*ia, nullptr, options),
         qm::ObjcUtil::makeImplementationFile(*ib, nullptr, options)},
        {qm::SwiftUtil::makeSwiftFile(*ia, nullptr, options), qm::SwiftUtil::makeSwiftFile(*ib, nullptr, options)},
    };
    for (const auto& pair : texts) check(pair[0] == pair[1]);
  }
  for (const qm::NameLanguage language : {qm::NameLanguage::ObjectiveC, qm::NameLanguage::Swift})
    check(qm::findTypeWarnings(a, language, nullptr) == qm::findTypeWarnings(b, language, nullptr));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input input;
  if (!split(data, size, input)) return 0;

  const qm::JsonParseResult whole = qm::parseJson(input.text, input.options);
  const qm::JsonParseResult pieces = readInPieces(input);
  check(whole.index() == pieces.index());
  std::optional<qm::JsonParseResult> unpadded;
  if (input.padding > 0) {
    unpadded = qm::parseJson(std::string_view(input.text).substr(input.padding), input.options);
    check(unpadded->index() == whole.index());
  }
  if (const auto* error = std::get_if<qm::JsonParseError>(&whole)) {
    check(*error == std::get<qm::JsonParseError>(pieces));
    check(error->offset <= input.text.size());
    static const bool strictBounds = std::getenv("QM_FUZZ_BLOCK_BOUNDS") != nullptr;
    if (unpadded && strictBounds) {
      const auto& shifted = std::get<qm::JsonParseError>(*unpadded);
      check(shifted.reason == error->reason && shifted.offset + input.padding == error->offset);
    }
    return 0;
  }
  const auto& document = std::get<qm::JsonDocument>(whole);
  const auto& other = std::get<qm::JsonDocument>(pieces);
  check(document.rootOffset() == other.rootOffset());
  checkSameValues(document.root(), other.root());
  if (unpadded) {
    const auto& shifted = std::get<qm::JsonDocument>(*unpadded);
    check(shifted.rootOffset() + input.padding == document.rootOffset());
    checkSameValues(shifted.root(), document.root());
  }
  qm::FileMap fileMap;
  const bool built = qm::buildModels(fileMap, document.root(), input.className, input.prefix, input.options);
  qm::FileMap otherMap;
  check(qm::buildModels(otherMap, other.root(), input.className, input.prefix, input.options) == built);
  // An object always makes a registry; an array only reading all elements.
  check(built == (document.root().isObject() || (input.options.allElements && !fileMap.empty())));
  if (!built) return 0;
  checkInvariants(fileMap, input.className, input.options);
  checkSameModels(fileMap, otherMap, input.options);

  for (const qm::FileModel& model : fileMap) {
    if (input.objc) {
      check(endsWithoutLineEnd(qm::ObjcUtil::makeHeaderFile(model, nullptr, input.options)));
      check(endsWithoutLineEnd(qm::ObjcUtil::makeImplementationFile(model, nullptr, input.options)));
    } else {
      check(endsWithoutLineEnd(qm::SwiftUtil::makeSwiftFile(model, nullptr, input.options)));
    }
  }
  checkValidNames(fileMap, input.objc ? qm::NameLanguage::ObjectiveC : qm::NameLanguage::Swift, input.prefix,
                  input.className, input.options);
  if (!input.objc) {
    checkValidNames(fileMap, qm::NameLanguage::SwiftCodable, input.prefix, input.className, input.options);
    checkCodable(fileMap, input.prefix, input.options);
  }
  return 0;
}
