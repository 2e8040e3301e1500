/*
 * Builds the in-memory key tree with names compared without regard to case. Each Key keeps its
 * values and children in creation order in vectors, plus hash maps from each folded name to its
 * position. Lookups go through the maps, additions append, and removals erase and then rebuild the
 * map because positions shift. A Tree wraps an unnamed Key whose children are the roots: Find
 * walks down the path, Create adds missing keys along it, and Remove walks to the parent of the
 * last component.
 */
#include "platform/reg_tree.h"

namespace zl::reg {

// The same folding is used for the stored index keys and for every lookup, so both sides always
// agree.
Text Fold(TextView name) { return LowerText(name); }

std::optional<std::vector<Text>> SplitKeyPath(TextView path) {
  std::vector<Text> parts;
  std::size_t start = 0;
  // The bound `<=` lets the text after the last backslash be read. "\a\\b\" gives {"a","b"}, and
  // an empty path gives no parts.
  while (start <= path.size()) {
    std::size_t end = path.find(u'\\', start);
    if (end == TextView::npos) end = path.size();
    if (end > start) {
      // Checked before adding a part, so 512 parts pass and the 513th fails.
      if (end - start > kMaxKeyNameLength || parts.size() >= kMaxKeyDepth) return std::nullopt;
      parts.emplace_back(path.substr(start, end - start));
    }
    start = end + 1;
  }
  return parts;
}

bool IsWritableName(TextView name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char16_t c = name[i];
    if (c == u'\0' || c == u'\r' || c == u'\n') return false;
    // A high surrogate counts only when a low one follows it, and the pair is skipped as a whole;
    // a low surrogate on its own fails.
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= name.size() || name[i + 1] < 0xDC00 || name[i + 1] > 0xDFFF) return false;
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return false;
    }
  }
  return true;
}

namespace {

struct RootAlias {
  const char16_t* name;
  const char16_t* shortName;
};

constexpr RootAlias kRoots[] = {
    {u"HKEY_CLASSES_ROOT", u"HKCR"},   {u"HKEY_CURRENT_USER", u"HKCU"},
    {u"HKEY_LOCAL_MACHINE", u"HKLM"},  {u"HKEY_USERS", u"HKU"},
    {u"HKEY_CURRENT_CONFIG", u"HKCC"},
};

}  // namespace

std::optional<Text> CanonicalRoot(TextView root) {
  const Text folded = Fold(root);
  for (const auto& alias : kRoots) {
    // Matches either spelling and always returns the long name.
    if (folded == Fold(alias.name) || folded == Fold(alias.shortName)) return Text(alias.name);
  }
  return std::nullopt;
}

Text RootName(Hive hive) {
  return hive == Hive::CurrentUser ? u"HKEY_CURRENT_USER" : u"HKEY_LOCAL_MACHINE";
}

const Key* Key::Child(TextView name) const {
  auto it = childIndex_.find(Fold(name));
  return it == childIndex_.end() ? nullptr : children_[it->second].get();
}

Key* Key::Child(TextView name) {
  return const_cast<Key*>(static_cast<const Key*>(this)->Child(name));
}

Key& Key::ChildOrNew(TextView name) {
  // The position is taken before the push, so it is the new child's index. An existing child keeps
  // its first spelling.
  auto [it, added] = childIndex_.try_emplace(Fold(name), children_.size());
  if (added) children_.push_back(std::make_unique<Key>(Text(name)));
  return *children_[it->second];
}

bool Key::RemoveChild(TextView name) {
  auto it = childIndex_.find(Fold(name));
  if (it == childIndex_.end()) return false;
  // Erasing shifts every later position, so the whole index is rebuilt, which costs time linear in
  // the number of children.
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(it->second));
  childIndex_.clear();
  for (std::size_t i = 0; i < children_.size(); ++i) childIndex_.emplace(Fold(children_[i]->name_), i);
  return true;
}

const RegValue* Key::Find(TextView name) const {
  auto it = valueIndex_.find(Fold(name));
  return it == valueIndex_.end() ? nullptr : &values_[it->second].data;
}

void Key::Set(TextView name, const RegValue& value) {
  auto [it, added] = valueIndex_.try_emplace(Fold(name), values_.size());
  if (added) {
    values_.push_back(Value{Text(name), value});
  } else {
    // Only the data is replaced; the value keeps its first spelling and its position.
    values_[it->second].data = value;
  }
}

bool Key::Remove(TextView name) {
  auto it = valueIndex_.find(Fold(name));
  if (it == valueIndex_.end()) return false;
  values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(it->second));
  valueIndex_.clear();
  for (std::size_t i = 0; i < values_.size(); ++i) valueIndex_.emplace(Fold(values_[i].name), i);
  return true;
}

const Key* Tree::Find(TextView root, const std::vector<Text>& path) const {
  const Key* key = roots_.Child(root);
  // Stops at the first missing component and then yields nullptr.
  for (std::size_t i = 0; key && i < path.size(); ++i) key = key->Child(path[i]);
  return key;
}

Key* Tree::Find(TextView root, const std::vector<Text>& path) {
  return const_cast<Key*>(static_cast<const Tree*>(this)->Find(root, path));
}

Key& Tree::Create(TextView root, const std::vector<Text>& path) {
  Key* key = &roots_.ChildOrNew(root);
  for (const auto& part : path) key = &key->ChildOrNew(part);
  return *key;
}

bool Tree::Remove(TextView root, const std::vector<Text>& path) {
  // An empty path is refused, which is what keeps a root from being removed.
  if (path.empty()) return false;
  Key* parent = roots_.Child(root);
  for (std::size_t i = 0; parent && i + 1 < path.size(); ++i) parent = parent->Child(path[i]);
  return parent && parent->RemoveChild(path.back());
}

}  // namespace zl::reg
