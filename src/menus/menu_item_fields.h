// The parts of a menu item record and the views its fields are made of.
//
// An item keeps one block of its own (ItemData): a shared pointer to the
// shape it was made from (key, display name, keywords, labels, kinds: the
// template's, shared by every item of that kind, copied only when an item's
// own shape is changed), its parameter values packed in one buffer, and its
// line. A line made by ComposeLine is not stored: it is composed from key and
// values again when it is read (and then kept until the item changes), so a
// menu read from a file costs little more than its values.
//
// The fields of MenuItem (key, line, values, ...) are views of that block:
// each is a one-pointer struct, and all of them share the item's one pointer
// in a union, so an item is one pointer wide. They behave like the texts and
// arrays they stand for: compared with texts, assigned, indexed, iterated.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <optional>
#include <string_view>

#include "platform/text.h"

namespace zl {

inline constexpr std::size_t kMenuItemSlots = 8;

// What a template defines and its items share.
struct ItemShape {
  Text key;          // "#cmd"; empty for a raw line
  Text displayName;  // name of the item's kind
  std::array<Text, kMenuItemSlots> keywords;  // "#PATH"; empty: slot not used
  std::array<Text, kMenuItemSlots> labels;    // prompt of each slot
  std::array<std::int32_t, kMenuItemSlots> kinds{};
};

// The parameter values of an item in one buffer: Windows-1252 bytes when
// every character has one, else UTF-16. Empty values take no room.
class PackedValues {
 public:
  PackedValues() = default;
  PackedValues(const PackedValues& other);
  PackedValues& operator=(const PackedValues& other);
  PackedValues(PackedValues&&) noexcept = default;
  PackedValues& operator=(PackedValues&&) noexcept = default;

  Text Get(std::size_t slot) const;
  // A slot's value as the 8-bit bytes it is kept in; nothing when the
  // values are kept as UTF-16.
  std::optional<std::string_view> Bytes(std::size_t slot) const;
  // Every value at once when they are kept as 8-bit bytes: value s runs
  // from ends[s - 1] (0 for the first) to ends[s]. Nothing when they are
  // kept as UTF-16; no values at all give null bytes and zero ends.
  struct NarrowView {
    const char* bytes;
    const std::uint16_t* ends;
  };
  std::optional<NarrowView> Narrow() const;
  bool Empty(std::size_t slot) const;
  std::size_t Size(std::size_t slot) const;
  void Set(std::size_t slot, TextView value);
  // Values given as 8-bit bytes for the first `count` slots, the others
  // empty (read from a file); `units` is the sum of their sizes. Kept in
  // `room` when given, which holds RoomFor(units) bytes and outlives this
  // object (it is not moved to another).
  void SetBytes(const std::string_view* values, std::size_t count, std::size_t units, void* room = nullptr);
  static std::size_t RoomFor(std::size_t units);
  bool operator==(const PackedValues& other) const;

 private:
  struct Block;
  struct Free {
    void operator()(Block* block) const;
  };
  std::unique_ptr<Block, Free> block_;
};

struct ItemData;

// Room for the items of one file read, taken from larger chunks. Each
// chunk is freed when the arena and the last item in it are gone, so an
// item is still deleted on its own, in any order. An item finds its chunk
// from its own place in it (ItemData::chunkOffset), so the blocks need no
// header.
class ItemArena {
 public:
  ItemArena() = default;
  ItemArena(const ItemArena&) = delete;
  ItemArena& operator=(const ItemArena&) = delete;
  ~ItemArena();

  // A new item in the arena's room, made from `shape`, with `extra` bytes
  // after it for its values.
  std::unique_ptr<ItemData> New(const std::shared_ptr<const ItemShape>& shape, std::size_t extra);

  struct Chunk;

 private:
  struct Room {
    void* at;
    std::uint32_t offset;  // from the start of its chunk; 0: an allocation of its own
  };
  Room Allocate(std::size_t size) {
    const std::size_t need = (size + kAlign - 1) / kAlign * kAlign;
    if (capacity_ - used_ < need) return AllocateInNewChunk(size);
    const std::size_t at = used_;
    used_ += need;
    ++given_;
    return {base_ + at, static_cast<std::uint32_t>(at)};
  }
  Room AllocateInNewChunk(std::size_t size);
  void Let();  // lets go of the chunk taken from
  static constexpr std::size_t kAlign = 8;

  Chunk* chunk_ = nullptr;
  char* base_ = nullptr;
  std::size_t used_ = 0;
  std::size_t capacity_ = 0;
  std::size_t given_ = 0;  // blocks of the chunk
};

struct ItemData {
  // An item of its own; ItemArena::New makes an item read from a file, with
  // room after it for its values.
  static void* operator new(std::size_t size) { return Allocate(size); }
  // Frees an item where it was taken from: its own allocation or its chunk.
  static void operator delete(ItemData* data, std::destroying_delete_t) noexcept;
  // For a constructor that throws in `new ItemData`.
  static void operator delete(void* p) noexcept;
  static void operator delete(void* p, std::size_t) noexcept;
  static void* Allocate(std::size_t size);
  void* Room() { return this + 1; }  // the room ItemArena::New leaves

  std::shared_ptr<const ItemShape> shape;
  PackedValues values;
  // When `composed`, the line is the one composed from key and values and
  // `line` holds it once it has been read; otherwise `line` holds the line
  // (null: empty).
  mutable std::unique_ptr<Text> line;
  bool composed = false;
  // The line as read from a file, kept because the line composed from key
  // and values would not fit in a line (or would be another line): ComposeLine
  // leaves it, until a value or the shape changes.
  bool asRead = false;
  // Where the item stands in its arena chunk; 0 for an allocation of its
  // own (a copy is always one).
  std::uint32_t chunkOffset = 0;

  ItemData();
  explicit ItemData(const std::shared_ptr<const ItemShape>& shape, std::uint32_t chunkOffset = 0)
      : shape(shape), chunkOffset(chunkOffset) {}
  ItemData(const ItemData& other);
  ItemData& operator=(const ItemData&) = delete;

  const ItemShape& Shape() const { return *shape; }
  // The shape, made the item's own first when it is shared.
  ItemShape& OwnShape();
  const Text& Line() const;
  // Keeps the line as it stands before key or values change.
  void FixLine();
  void SetLine(Text line);
};

inline std::unique_ptr<ItemData> ItemArena::New(const std::shared_ptr<const ItemShape>& shape, std::size_t extra) {
  const Room room = Allocate(sizeof(ItemData) + extra);
  return std::unique_ptr<ItemData>(::new (room.at) ItemData(shape, room.offset));
}

// The line composed from a shape and values, as ComposeLine makes it, and
// its length.
Text ComposedLine(const ItemShape& shape, const PackedValues& values);
std::size_t ComposedLength(const ItemShape& shape, const PackedValues& values);

namespace item_fields {

// The read operations of a text, for a view whose Get() gives the text.
template <typename View>
struct TextReads {
  bool empty() const { return Self().Get().empty(); }
  std::size_t size() const { return Self().Get().size(); }
  char16_t front() const { return Self().Get().front(); }
  char16_t operator[](std::size_t i) const { return Self().Get()[i]; }
  template <typename... Args>
  std::size_t find(Args&&... args) const {
    return Self().Get().find(std::forward<Args>(args)...);
  }
  template <typename... Args>
  int compare(Args&&... args) const {
    return Self().Get().compare(std::forward<Args>(args)...);
  }
  Text substr(std::size_t at, std::size_t n = Text::npos) const { return Text(Self().Get()).substr(at, n); }
  friend bool operator==(const View& a, TextView b) { return TextView(a.Get()) == b; }
  friend bool operator==(const View& a, const View& b) { return a.Get() == b.Get(); }

 private:
  const View& Self() const { return static_cast<const View&>(*this); }
};

// A text that stays where it is while the item is unchanged: it converts
// to a reference and a view.
template <typename View>
struct StableText : TextReads<View> {
  operator const Text&() const { return static_cast<const View&>(*this).Get(); }
  operator TextView() const { return static_cast<const View&>(*this).Get(); }
};

enum class ShapeText { kKey, kDisplayName };
enum class SlotText { kKeyword, kLabel };

inline const Text& ShapeTextOf(const ItemShape& shape, ShapeText which) {
  return which == ShapeText::kKey ? shape.key : shape.displayName;
}
inline Text& ShapeTextOf(ItemShape& shape, ShapeText which) {
  return which == ShapeText::kKey ? shape.key : shape.displayName;
}
inline const Text& SlotTextOf(const ItemShape& shape, SlotText which, std::size_t slot) {
  return which == SlotText::kKeyword ? shape.keywords[slot] : shape.labels[slot];
}
inline Text& SlotTextOf(ItemShape& shape, SlotText which, std::size_t slot) {
  return which == SlotText::kKeyword ? shape.keywords[slot] : shape.labels[slot];
}

// key, displayName: a text of the shape.
template <ShapeText Which>
struct ShapeField : StableText<ShapeField<Which>> {
  ItemData* data_;
  const Text& Get() const { return ShapeTextOf(data_->Shape(), Which); }
  ShapeField& operator=(TextView text) {
    data_->FixLine();
    ShapeTextOf(data_->OwnShape(), Which) = Text(text);
    return *this;
  }
  ShapeField& operator=(const ShapeField& other) { return *this = TextView(other.Get()); }
};

// One slot's keyword or label, assignable.
template <SlotText Which>
struct SlotRef : StableText<SlotRef<Which>> {
  ItemData* data_;
  std::size_t slot_;
  const Text& Get() const { return SlotTextOf(data_->Shape(), Which, slot_); }
  SlotRef& operator=(TextView text) {
    data_->FixLine();
    SlotTextOf(data_->OwnShape(), Which, slot_) = Text(text);
    return *this;
  }
  SlotRef& operator=(const SlotRef& other) { return *this = TextView(other.Get()); }
};

// keywords, labels: the eight texts of the shape.
template <SlotText Which>
struct SlotsField {
  ItemData* data_;
  const Text& operator[](std::size_t slot) const { return SlotTextOf(data_->Shape(), Which, slot); }
  SlotRef<Which> operator[](std::size_t slot) { return {{}, data_, slot}; }
  static constexpr std::size_t size() { return kMenuItemSlots; }
  auto begin() const { return Array().begin(); }
  auto end() const { return Array().end(); }

 private:
  const std::array<Text, kMenuItemSlots>& Array() const {
    return Which == SlotText::kKeyword ? data_->Shape().keywords : data_->Shape().labels;
  }
};

struct KindRef {
  ItemData* data_;
  std::size_t slot_;
  operator std::int32_t() const { return data_->Shape().kinds[slot_]; }
  KindRef& operator=(std::int32_t kind) {
    data_->OwnShape().kinds[slot_] = kind;
    return *this;
  }
};

// kinds: the eight parameter kinds of the shape.
struct KindsField {
  ItemData* data_;
  std::int32_t operator[](std::size_t slot) const { return data_->Shape().kinds[slot]; }
  KindRef operator[](std::size_t slot) { return {data_, slot}; }
  static constexpr std::size_t size() { return kMenuItemSlots; }
};

// One parameter value: a text made from the packed values when read.
struct ValueRef : TextReads<ValueRef> {
  const ItemData* data_;
  std::size_t slot_;
  Text Get() const { return data_->values.Get(slot_); }
  operator Text() const { return Get(); }
  bool empty() const { return data_->values.Empty(slot_); }
  std::size_t size() const { return data_->values.Size(slot_); }
};

struct ValueSet : ValueRef {
  ValueSet& operator=(TextView text) {
    auto* data = const_cast<ItemData*>(data_);
    data->FixLine();
    data->values.Set(slot_, text);
    return *this;
  }
  ValueSet& operator=(const ValueRef& other) { return *this = TextView(other.Get()); }
  ValueSet& operator=(const ValueSet& other) { return *this = TextView(other.Get()); }
};

// values: the eight parameter values; `values = {}` empties them all.
struct ValuesField {
  ItemData* data_;
  ValueRef operator[](std::size_t slot) const { return {{}, data_, slot}; }
  ValueSet operator[](std::size_t slot) { return {{{}, data_, slot}}; }
  static constexpr std::size_t size() { return kMenuItemSlots; }
  ValuesField& operator=(std::initializer_list<Text> values);

  struct Iterator {
    const ItemData* data;
    std::size_t slot;
    ValueRef operator*() const { return {{}, data, slot}; }
    Iterator& operator++() {
      ++slot;
      return *this;
    }
    bool operator==(const Iterator&) const = default;
  };
  Iterator begin() const { return {data_, 0}; }
  Iterator end() const { return {data_, kMenuItemSlots}; }
};

// line: the item as written to the menu file.
struct LineField : StableText<LineField> {
  ItemData* data_;
  const Text& Get() const { return data_->Line(); }
  LineField& operator=(TextView text) {
    data_->SetLine(Text(text));
    return *this;
  }
  LineField& operator=(const LineField& other) { return *this = TextView(other.Get()); }
  void clear() { data_->SetLine(Text()); }
};

}  // namespace item_fields
}  // namespace zl
