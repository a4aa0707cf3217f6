// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes through reading, model building and both generators.
// The first bytes choose the style and the lengths of the class name and
// the prefix; the rest is the JSON text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "generate/objc_util.h"
#include "generate/swift_util.h"
#include "model/file_map.h"
#include "model/json_reader.h"
#include "model/model_builder.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

const std::string* classNameIn(const qm::PropertyType& type) {
  if (auto* model = std::get_if<qm::ModelType>(&type)) return &model->className;
  if (auto* list = std::get_if<qm::ListType>(&type))
    if (auto* model = std::get_if<qm::ModelType>(&list->item)) return &model->className;
  return nullptr;
}

void checkInvariants(const qm::FileMap& fileMap, const std::string& rootName) {
  check(!fileMap.empty());
  check(fileMap.front().fileName == rootName);
  for (const qm::FileModel& model : fileMap) {
    check(fileMap.find(model.fileName) == &model);
    std::set<std::string_view> keys;
    for (const qm::FileProperty& property : model.propertys) {
      check(keys.insert(property.propertyName).second);
      check(property.propertyType.has_value());
      if (const std::string* name = classNameIn(*property.propertyType))
        check(fileMap.contains(*name));
    }
  }
}

bool endsWithoutLineEnd(const std::string& text) {
  return !text.empty() && text.back() != '\n';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const bool objc = data[0] & 1;
  std::size_t classLen = data[1] % 8;
  std::size_t prefixLen = data[2] % 4;
  std::string_view rest(reinterpret_cast<const char*>(data + 3), size - 3);
  classLen = std::min(classLen, rest.size());
  std::string className(rest.substr(0, classLen));
  rest.remove_prefix(classLen);
  prefixLen = std::min(prefixLen, rest.size());
  std::string prefix(rest.substr(0, prefixLen));
  rest.remove_prefix(prefixLen);
  if (className.empty()) className = "Root";

  auto parsed = qm::parseJson(rest);
  const auto* document = std::get_if<qm::JsonDocument>(&parsed);
  if (!document || !document->root().isObject()) return 0;

  qm::FileMap fileMap;
  const std::string rootName = qm::ModelBuilder(fileMap, prefix).buildModel(className, document->root());
  checkInvariants(fileMap, rootName);

  for (const qm::FileModel& model : fileMap) {
    if (objc) {
      check(endsWithoutLineEnd(qm::ObjcUtil::makeHeaderFile(model)));
      check(endsWithoutLineEnd(qm::ObjcUtil::makeImplementationFile(model)));
    } else {
      check(endsWithoutLineEnd(qm::SwiftUtil::makeSwiftFile(model)));
    }
  }
  return 0;
}
