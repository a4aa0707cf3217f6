// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/file_model.h"

namespace qm {

// The registry of one run: class name to model. It iterates in registration
// order (the root first). Models live in a deque, so registering a nested
// model never moves a model that the builder is still filling.
class FileMap {
 public:
  using const_iterator = std::deque<FileModel>::const_iterator;

  void clear();
  bool contains(std::string_view name) const;
  const FileModel* find(std::string_view name) const;
  // Where the model of `name` stands in registration order.
  std::optional<std::size_t> position(std::string_view name) const;

  // Registers a new model under `name`, which must not be a key yet, and
  // returns it for filling. The reference stays valid until clear().
  FileModel& insert(std::string name);

  // Merges models into others: model i (in registration order) goes into
  // model into[i], which is itself for every model that stays, and each
  // model that stays has the same property keys as every model going into
  // it. The others leave the registry, every reference to one of them (in
  // property types and parent classes) names the model it went into, and
  // their notes of clashing kinds join those of that model. The models that
  // stay keep their order. Names freed so are not taken again.
  void mergeModels(const std::vector<std::size_t>& into);

  std::size_t size() const { return models_.size(); }
  bool empty() const { return models_.empty(); }
  const_iterator begin() const { return models_.begin(); }
  const_iterator end() const { return models_.end(); }
  const FileModel& front() const { return models_.front(); }

  // Class numbering skips every counter already known to be taken for a
  // given prefix and capitalized key. Names are only ever added between two
  // clear() calls, so a counter once found taken stays taken; starting from
  // the hint gives the very name a count from 0 would give, without the
  // quadratic walk over 100,000 objects under one key.
  std::uint64_t numberingHint(const std::string& base) const;
  void setNumberingHint(const std::string& base, std::uint64_t next);

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const {
      return std::hash<std::string_view>{}(s);
    }
  };
  std::deque<FileModel> models_;
  std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;  // name to position
  std::unordered_map<std::string, std::uint64_t> hints_;
};

}  // namespace qm
