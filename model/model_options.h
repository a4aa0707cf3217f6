// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace qm {

// How a run reads the document and shapes its classes, beside the default.
// Every option is off by default, and with all of them off the output is
// the default output exactly. One value is handed to every stage, and each
// reads what concerns it:
// - the reader (JsonReader): allElements;
// - the build (buildModels): allElements, mergeClasses, strictTypes;
// - the names (ValidNames, Namer, findUnusableNames): idiomaticNames, and
//   which types the output refers to;
// - the generators: allElements (arrays typed by their elements) and
//   idiomaticNames (Swift decimals as Double).
//
// A run goes, with `options` and the style's NameLanguage `language`:
//   JsonReader reader(options); ...feed...; auto parsed = reader.finish();
//   if (!buildModels(fileMap, document.root(), className, prefix, options))
//     the root is unusable: the run's parse-failure line (NotAnObject);
//   if (options.choosesNames()) names.emplace(fileMap, language, prefix, options);
//   else nameWarnings = findUnusableNames(fileMap, language, className, options);
//   typeWarnings = findTypeWarnings(fileMap, language, names ? &*names : nullptr);
//   every text: ObjcUtil::makeHeaderFile(model, names ? &*names : nullptr, options),
//   and alike makeImplementationFile and SwiftUtil::makeSwiftFile;
//   every warning's line: warningText(warning, TextLanguage::English or Chinese).
struct ModelOptions {
  // Every element of every array is read: an array's objects make one class
  // with the union of their keys, and each property's type is unified over
  // every value seen for it. A top-level array of objects is accepted.
  bool allElements = false;
  // Classes with the same properties (names and types, down to the classes
  // they refer to) become one, named as the first of them.
  bool mergeClasses = false;
  // UpperCamelCase class names and lowerCamelCase property names, each
  // property mapped back to its key; implies validNames.
  bool idiomaticNames = false;
  // Every name that would not compile is replaced by a usable one.
  bool validNames = false;
  // Reading all elements, the types hold every value as a strict decoder
  // reads it: an array whose elements include null says so
  // (ListType::nullableItems), and integers beyond the signed 64-bit range
  // are decimals, since a signed 64-bit integer cannot hold them. Not a
  // user's choice: a style implies it where its library fails on either
  // (Codable), and the other styles' libraries take both as they are.
  bool strictTypes = false;

  // Whether the names are chosen anew (ValidNames) rather than written as
  // the default output writes them.
  bool choosesNames() const { return validNames || idiomaticNames; }
  // Whether arrays are declared with the type of their elements: only
  // then do their element types hold every element.
  bool typedArrays() const { return allElements; }
  // Whether Swift declares decimals as Double, which keeps every digit of
  // a latitude or a timestamp, rather than as Float.
  bool doubleDecimals() const { return idiomaticNames; }
};

}  // namespace qm
