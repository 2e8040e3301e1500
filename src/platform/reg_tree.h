// The registry store's contents in memory: a tree of keys under named roots
// ("HKEY_LOCAL_MACHINE", ...), each key holding its values in the order they
// were created. Key and value names compare without regard to case; the
// spelling of the first creation is kept.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/registry_store.h"

namespace zl::reg {

// The platform's limits: a key name component holds at most 255 characters
// and keys nest at most 512 deep below their root.
inline constexpr std::size_t kMaxKeyNameLength = 255;
inline constexpr std::size_t kMaxKeyDepth = 512;

struct Value {
  Text name;  // empty: the key's default value
  RegValue data;
};

class Key {
 public:
  explicit Key(Text name) : name_(std::move(name)) {}

  const Text& Name() const { return name_; }
  const std::vector<Value>& Values() const { return values_; }
  const std::vector<std::unique_ptr<Key>>& Children() const { return children_; }

  const Key* Child(TextView name) const;
  Key* Child(TextView name);
  // The child of that name, created at the end when missing.
  Key& ChildOrNew(TextView name);
  bool RemoveChild(TextView name);

  const RegValue* Find(TextView name) const;
  void Set(TextView name, const RegValue& value);
  bool Remove(TextView name);

 private:
  Text name_;
  std::vector<Value> values_;
  std::unordered_map<Text, std::size_t> valueIndex_;  // folded name -> position
  std::vector<std::unique_ptr<Key>> children_;
  std::unordered_map<Text, std::size_t> childIndex_;
};

// Case folding used for every name comparison.
Text Fold(TextView name);

// Splits a key path at "\" into its components, empty components dropped.
// Nothing when a component is too long or the path too deep.
std::optional<std::vector<Text>> SplitKeyPath(TextView path);

// A name the store can write back: no NUL, CR or LF and no lone surrogate.
bool IsWritableName(TextView name);

// Canonical root name for "HKEY_..." or its short form (HKLM, HKCU, ...);
// nothing for an unknown root.
std::optional<Text> CanonicalRoot(TextView root);
Text RootName(Hive hive);

class Tree {
 public:
  Tree() = default;
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;
  Tree(Tree&&) = default;
  Tree& operator=(Tree&&) = default;

  // Roots in order of first appearance; each root is itself a key whose
  // name is the canonical root name.
  const std::vector<std::unique_ptr<Key>>& Roots() const { return roots_.Children(); }

  const Key* Find(TextView root, const std::vector<Text>& path) const;
  Key* Find(TextView root, const std::vector<Text>& path);
  Key& Create(TextView root, const std::vector<Text>& path);
  // Removes a key with everything below it; a root itself is never removed.
  bool Remove(TextView root, const std::vector<Text>& path);

 private:
  Key roots_{Text()};
};

}  // namespace zl::reg
