// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/class_model.h"

namespace qm {

// The registry of one run: class name to model. It iterates in registration
// order (the root first). Models live in a deque, so registering a nested
// model never moves a model that the builder is still filling. It names the
// classes it adds, and keeps each name's pieces: its own prefix, and each
// class's counter and key (see ClassModel).
class ClassRegistry {
 public:
  using const_iterator = std::deque<ClassModel>::const_iterator;

  // Empties the registry for a run whose every class name starts with
  // `prefix`, exactly as typed.
  void clear(std::string prefix = {});
  const std::string& prefix() const { return prefix_; }

  // Adds the class of an object found under `key` (the root's: the class
  // name as typed) and returns it for filling: named the prefix and the
  // capitalized key, or, when another class has that name, with the first
  // counter between them that makes it free. The reference stays valid
  // until clear().
  ClassModel& add(std::string_view key);

  // Registers a model under a whole `name`, which must not be taken yet,
  // as a registry made by hand does: its key is the name, its counter 0.
  ClassModel& insert(std::string name);

  bool contains(std::string_view name) const;
  const ClassModel* find(std::string_view name) const;
  // Where the model of `name` stands in registration order.
  std::optional<std::size_t> position(std::string_view name) const;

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
  const ClassModel& front() const { return models_.front(); }

 private:
  ClassModel& registered(std::string name);

  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const {
      return std::hash<std::string_view>{}(s);
    }
  };
  std::deque<ClassModel> models_;
  std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;  // name to position
  std::string prefix_;
  // Numbering skips every counter already known to be taken for one
  // capitalized key. Names are only ever added between two clear() calls,
  // so a counter once found taken stays taken; resuming after the last one
  // gives the very name a count from 0 would give, without the quadratic
  // walk over 100,000 objects under one key.
  std::unordered_map<std::string, std::uint64_t> lastCounters_;
};

}  // namespace qm
