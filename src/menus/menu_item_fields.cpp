#include "menus/menu_item_fields.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "menus/menu_item.h"

namespace zl {

// --- packed values -----------------------------------------------------------

// The end of each slot's value in the characters that follow the block,
// which are bytes or (wide) UTF-16 units.
struct PackedValues::Block {
  std::uint16_t ends[kMenuItemSlots];
  bool wide;
  bool inRoom;  // in its item's own allocation, not freed on its own

  const char* Bytes() const { return reinterpret_cast<const char*>(this + 1); }
  char* Bytes() { return reinterpret_cast<char*>(this + 1); }
  std::size_t Start(std::size_t slot) const { return slot == 0 ? 0 : ends[slot - 1]; }

  static Block* Make(std::size_t units, bool wide) {
    const std::size_t bytes = sizeof(Block) + units * (wide ? sizeof(char16_t) : 1);
    auto* block = static_cast<Block*>(std::malloc(bytes));
    if (!block) throw std::bad_alloc();
    block->wide = wide;
    block->inRoom = false;
    return block;
  }
  std::size_t SizeFor(std::size_t units) const { return sizeof(Block) + units * (wide ? sizeof(char16_t) : 1); }
};

void PackedValues::Free::operator()(Block* block) const {
  if (!block->inRoom) std::free(block);
}

PackedValues::PackedValues(const PackedValues& other) { *this = other; }

PackedValues& PackedValues::operator=(const PackedValues& other) {
  if (this == &other) return *this;
  if (!other.block_) {
    block_.reset();
    return *this;
  }
  const std::size_t bytes = other.block_->SizeFor(other.block_->ends[kMenuItemSlots - 1]);
  Block* copy = static_cast<Block*>(std::malloc(bytes));
  if (!copy) throw std::bad_alloc();
  std::memcpy(static_cast<void*>(copy), other.block_.get(), bytes);
  copy->inRoom = false;
  block_.reset(copy);
  return *this;
}

std::size_t PackedValues::Size(std::size_t slot) const {
  return block_ ? block_->ends[slot] - block_->Start(slot) : 0;
}

bool PackedValues::Empty(std::size_t slot) const { return Size(slot) == 0; }

Text PackedValues::Get(std::size_t slot) const {
  if (!block_) return Text();
  const std::size_t start = block_->Start(slot);
  const std::size_t size = block_->ends[slot] - start;
  if (block_->wide) {
    Text text(size, u'\0');
    std::memcpy(text.data(), block_->Bytes() + start * sizeof(char16_t), size * sizeof(char16_t));
    return text;
  }
  return FromAnsi(std::string_view(block_->Bytes() + start, size));
}

std::optional<std::string_view> PackedValues::Bytes(std::size_t slot) const {
  if (!block_) return std::string_view();
  if (block_->wide) return std::nullopt;
  const std::size_t start = block_->Start(slot);
  return std::string_view(block_->Bytes() + start, block_->ends[slot] - start);
}

std::optional<PackedValues::NarrowView> PackedValues::Narrow() const {
  static constexpr std::uint16_t kNoEnds[kMenuItemSlots] = {};
  if (!block_) return NarrowView{nullptr, kNoEnds};
  if (block_->wide) return std::nullopt;
  return NarrowView{block_->Bytes(), block_->ends};
}

void PackedValues::Set(std::size_t slot, TextView value) {
  std::array<Text, kMenuItemSlots> all;
  for (std::size_t s = 0; s < kMenuItemSlots; ++s) all[s] = s == slot ? Text(value) : Get(s);
  std::size_t units = 0;
  bool wide = false;
  for (const Text& v : all) {
    units += v.size();
    wide = wide || FromAnsi(ToAnsi(v)) != v;
  }
  if (units == 0) {
    block_.reset();
    return;
  }
  Block* block = Block::Make(units, wide);
  std::size_t at = 0;
  for (std::size_t s = 0; s < kMenuItemSlots; ++s) {
    if (wide && !all[s].empty()) {
      std::memcpy(block->Bytes() + at * sizeof(char16_t), all[s].data(), all[s].size() * sizeof(char16_t));
    } else if (!all[s].empty()) {
      const std::string bytes = ToAnsi(all[s]);
      std::memcpy(block->Bytes() + at, bytes.data(), bytes.size());
    }
    at += all[s].size();
    block->ends[s] = static_cast<std::uint16_t>(at);
  }
  block_.reset(block);
}

std::size_t PackedValues::RoomFor(std::size_t units) { return units == 0 ? 0 : sizeof(Block) + units; }

void PackedValues::SetBytes(const std::string_view* values, std::size_t count, std::size_t units, void* room) {
  if (units == 0) {
    block_.reset();
    return;
  }
  Block* block = room ? static_cast<Block*>(room) : Block::Make(units, false);
  block->wide = false;
  block->inRoom = room != nullptr;
  char* to = block->Bytes();
  std::uint16_t at = 0;
  for (std::size_t s = 0; s < count; ++s) {
    if (!values[s].empty()) std::memcpy(to + at, values[s].data(), values[s].size());
    at = static_cast<std::uint16_t>(at + values[s].size());
    block->ends[s] = at;
  }
  std::fill(block->ends + count, block->ends + kMenuItemSlots, at);
  block_.reset(block);
}

bool PackedValues::operator==(const PackedValues& other) const {
  for (std::size_t s = 0; s < kMenuItemSlots; ++s) {
    if (Size(s) != other.Size(s) || Get(s) != other.Get(s)) return false;
  }
  return true;
}

// --- the item's block ----------------------------------------------------------

namespace {

const std::shared_ptr<const ItemShape>& EmptyShape() {
  static const std::shared_ptr<const ItemShape> shape = std::make_shared<const ItemShape>();
  return shape;
}

const Text& EmptyText() {
  static const Text text;
  return text;
}

}  // namespace

ItemData::ItemData() : shape(EmptyShape()) {}


// --- item blocks -------------------------------------------------------------

// An item taken from an arena knows how far into its chunk it stands, and
// the chunk begins with its count of the blocks still in it; while its arena
// still takes room from it, the count is raised by kHeld, and the arena
// counts the blocks it gives, adding them when it lets go. An item with an
// allocation of its own has an offset of 0, where a chunk's own head stands.
struct ItemArena::Chunk {
  std::atomic<std::size_t> live;
  std::size_t bytes;
};

namespace {

static_assert(alignof(ItemData) <= 8 && alignof(ItemArena::Chunk) <= 8);
// Chunks grow from the first size to the largest, one huge page: a large
// menu then costs few page faults, a small one little memory.
constexpr std::size_t kFirstChunk = std::size_t{64} << 10;
constexpr std::size_t kLargestChunk = std::size_t{2} << 20;
// More than a chunk has blocks.
constexpr std::size_t kHeld = std::size_t{1} << 40;

// A chunk of the largest size is mapped on its own, on a boundary of its
// size, and backed by huge pages where the system allows; smaller ones come
// from malloc. Null when there is no memory.
void* TakeChunk(std::size_t bytes) {
  if (bytes < kLargestChunk) return std::malloc(bytes);
  void* mapped = ::mmap(nullptr, 2 * bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + bytes - 1) & ~std::uintptr_t{bytes - 1};
  if (aligned > start) ::munmap(mapped, aligned - start);
  ::munmap(reinterpret_cast<void*>(aligned + bytes), start + bytes - aligned);
  ::madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

// Drops `count` of a chunk's count, freeing it with the last.
void Release(ItemArena::Chunk* chunk, std::size_t count) {
  if (chunk->live.fetch_sub(count, std::memory_order_acq_rel) == count) {
    const std::size_t bytes = chunk->bytes;
    chunk->~Chunk();
    if (bytes < kLargestChunk) {
      std::free(chunk);
    } else {
      ::munmap(chunk, bytes);
    }
  }
}

}  // namespace

ItemArena::~ItemArena() { Let(); }

void ItemArena::Let() {
  if (chunk_) Release(chunk_, kHeld - given_);
  chunk_ = nullptr;
  base_ = nullptr;
  used_ = capacity_ = given_ = 0;
}

ItemArena::Room ItemArena::AllocateInNewChunk(std::size_t size) {
  // A large block has an allocation of its own.
  if (size > kFirstChunk / 8) return {ItemData::Allocate(size), 0};
  const std::size_t bytes = chunk_ ? std::min(2 * capacity_, kLargestChunk) : kFirstChunk;
  void* memory = TakeChunk(bytes);
  if (!memory) throw std::bad_alloc();
  Let();
  chunk_ = new (memory) Chunk{kHeld, bytes};
  base_ = static_cast<char*>(memory);
  used_ = (sizeof(Chunk) + kAlign - 1) / kAlign * kAlign;
  capacity_ = bytes;
  return Allocate(size);
}

// Not inlined: where the compiler sees the malloc behind `new ItemData`, it
// takes the class's operator delete for a mismatched one.
[[gnu::noinline]] void* ItemData::Allocate(std::size_t size) {
  void* p = std::malloc(size);
  if (!p) throw std::bad_alloc();
  return p;
}

void ItemData::operator delete(ItemData* data, std::destroying_delete_t) noexcept {
  const std::uint32_t offset = data->chunkOffset;
  data->~ItemData();
  if (offset == 0) {
    std::free(data);
  } else {
    Release(reinterpret_cast<ItemArena::Chunk*>(reinterpret_cast<char*>(data) - offset), 1);
  }
}
void ItemData::operator delete(void* p) noexcept { std::free(p); }
void ItemData::operator delete(void* p, std::size_t) noexcept { std::free(p); }

ItemData::ItemData(const ItemData& other)
    : shape(other.shape),
      values(other.values),
      line(other.line ? std::make_unique<Text>(*other.line) : nullptr),
      composed(other.composed),
      asRead(other.asRead) {}

ItemShape& ItemData::OwnShape() {
  if (shape.use_count() > 1 || shape == EmptyShape()) shape = std::make_shared<ItemShape>(*shape);
  return const_cast<ItemShape&>(*shape);
}

const Text& ItemData::Line() const {
  if (composed) {
    if (!line) line = std::make_unique<Text>(ComposedLine(*shape, values));
    return *line;
  }
  return line ? *line : EmptyText();
}

void ItemData::FixLine() {
  asRead = false;
  if (!composed) return;
  Line();
  composed = false;
}

void ItemData::SetLine(Text text) {
  composed = false;
  asRead = false;
  line = std::make_unique<Text>(std::move(text));
}

Text ComposedLine(const ItemShape& shape, const PackedValues& values) {
  Text line = FieldText(shape.key);
  line.reserve(ComposedLength(shape, values));
  line.push_back(u' ');
  for (std::size_t s = 0; s < kMenuItemSlots; ++s) {
    if (shape.keywords[s].empty() || values.Empty(s)) continue;
    line += u' ';
    line += shape.keywords[s];
    line += u'(';
    line += values.Get(s);
    line += u") ";
  }
  return line;
}

std::size_t ComposedLength(const ItemShape& shape, const PackedValues& values) {
  std::size_t length = std::min(shape.key.size(), MenuItem::kFieldCapacity - 1) + 1;
  for (std::size_t s = 0; s < kMenuItemSlots; ++s) {
    if (shape.keywords[s].empty() || values.Empty(s)) continue;
    length += shape.keywords[s].size() + values.Size(s) + 4;
  }
  return length;
}

namespace item_fields {

ValuesField& ValuesField::operator=(std::initializer_list<Text> given) {
  data_->FixLine();
  data_->values = PackedValues();
  std::size_t s = 0;
  for (const Text& v : given) {
    if (s == kMenuItemSlots) break;
    data_->values.Set(s++, v);
  }
  return *this;
}

}  // namespace item_fields

// --- the item --------------------------------------------------------------------

MenuItem::MenuItem() : key{{}, new ItemData} {}

MenuItem::MenuItem(std::unique_ptr<ItemData> data) : key{{}, data.release()} {}

MenuItem::MenuItem(const MenuItem& other) : key{{}, new ItemData(*other.key.data_)} {}

MenuItem::MenuItem(MenuItem&& other) noexcept : key{{}, other.key.data_} { other.key.data_ = nullptr; }

MenuItem& MenuItem::operator=(const MenuItem& other) {
  if (this != &other) {
    auto* copy = new ItemData(*other.key.data_);
    delete key.data_;
    key.data_ = copy;
  }
  return *this;
}

MenuItem& MenuItem::operator=(MenuItem&& other) noexcept {
  if (this != &other) {
    delete key.data_;
    key.data_ = other.key.data_;
    other.key.data_ = nullptr;
  }
  return *this;
}

MenuItem::~MenuItem() { delete key.data_; }

bool MenuItem::operator==(const MenuItem& other) const {
  const ItemShape& a = Data().Shape();
  const ItemShape& b = other.Data().Shape();
  const bool sameShape = &a == &b || (a.key == b.key && a.displayName == b.displayName &&
                                      a.keywords == b.keywords && a.labels == b.labels && a.kinds == b.kinds);
  return sameShape && Data().values == other.Data().values && Data().Line() == other.Data().Line();
}

}  // namespace zl
