// TextList: a list of texts that lie in one block of bytes, mostly the file they were read
// from, so that a long list costs its file and eight bytes an entry, where a list of
// strings costs a heap block and a string for every entry. A text set or added later lives
// in a second block beside it; the first stays as it was read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kvn {

// A text's place in a block: offsets and sizes up to 4 GiB (a list's block takes 2 GiB).
struct TextPlace {
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
};

class TextList {
 public:
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    const_iterator() = default;
    const_iterator(const TextList* list, std::size_t at) : list_(list), at_(at) {}
    std::string_view operator*() const { return (*list_)[at_]; }
    std::string_view operator[](difference_type n) const { return *(*this + n); }
    const_iterator& operator++() { return ++at_, *this; }
    const_iterator operator++(int) { return {list_, at_++}; }
    const_iterator& operator--() { return --at_, *this; }
    const_iterator operator--(int) { return {list_, at_--}; }
    const_iterator& operator+=(difference_type n) {
      at_ = static_cast<std::size_t>(static_cast<difference_type>(at_) + n);
      return *this;
    }
    const_iterator& operator-=(difference_type n) { return *this += -n; }
    friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
    friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const_iterator a, const_iterator b) {
      return static_cast<difference_type>(a.at_) - static_cast<difference_type>(b.at_);
    }
    friend bool operator==(const_iterator a, const_iterator b) { return a.at_ == b.at_; }
    friend auto operator<=>(const_iterator a, const_iterator b) { return a.at_ <=> b.at_; }

   private:
    const TextList* list_ = nullptr;
    std::size_t at_ = 0;
  };

  using value_type = std::string_view;
  using iterator = const_iterator;

  TextList() = default;
  TextList(std::initializer_list<std::string_view> texts);
  explicit TextList(const std::vector<std::string>& texts);

  // The lines of `text` as TextReader reads them, each cut to `width`, in file order; the
  // list keeps `text` as its block. Text past 2 GiB is left out.
  static TextList Lines(std::string text, std::size_t width);
  // The same lines in byte order (unsigned bytes, a prefix first), each text once.
  static TextList SortedUniqueLines(std::string text, std::size_t width);
  // No texts yet; PushBlockText adds parts of `text`.
  static TextList OnBlock(std::string text);

  std::size_t size() const { return places_.size(); }
  bool empty() const { return places_.empty(); }
  // const, so that `list[i] = text` does not compile: Set changes a text.
  const std::string_view operator[](std::size_t i) const {
    const TextPlace p = places_[i];
    const char* from = (p.size & kAdded) ? added_.data() : block_.data();
    return {from + p.offset, p.size & ~kAdded};
  }
  std::string_view back() const { return (*this)[size() - 1]; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  void Set(std::size_t i, std::string_view text) { places_[i] = Add(text); }
  // Adds a text that lies in the block, without copying it.
  void PushBlockText(std::string_view text_in_block);
  void Insert(std::size_t i, std::string_view text);
  void push_back(std::string_view text) { places_.push_back(Add(text)); }
  void reserve(std::size_t n) { places_.reserve(n); }

  // The block the list was built on, unchanged by Set and Insert.
  std::string_view Block() const { return block_; }
  // Tells blocks apart: no two lists built on a block share it (copies and moves do).
  std::uint64_t BlockId() const { return block_id_; }

  // Same texts in the same order.
  friend bool operator==(const TextList& a, const TextList& b);

 private:
  // The top bit of a place's size says that the text lies in added_.
  static constexpr std::uint32_t kAdded = 0x80000000u;
  TextPlace Add(std::string_view text);

  void TakeBlock(std::string text);

  std::string block_;
  std::uint64_t block_id_ = 0;  // 0: no block
  std::string added_;
  std::vector<TextPlace> places_;
};

// A run of consecutive texts of a list that several runs share, such as the lines of one
// signature block among those of its file. The run keeps the list alive.
class TextRun {
 public:
  TextRun() = default;
  // A run over a list of its own.
  explicit TextRun(const std::vector<std::string>& texts);
  TextRun(std::initializer_list<std::string_view> texts);
  TextRun(std::shared_ptr<const TextList> list, std::size_t first, std::size_t count);

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const std::string_view operator[](std::size_t i) const { return (*list_)[first_ + i]; }
  std::string_view back() const { return (*this)[count_ - 1]; }
  TextList::const_iterator begin() const { return {list_.get(), first_}; }
  TextList::const_iterator end() const { return {list_.get(), first_ + count_}; }

  friend bool operator==(const TextRun& a, const TextRun& b);
  friend bool operator==(const TextRun& a, const std::vector<std::string>& b);

 private:
  std::shared_ptr<const TextList> list_;
  std::uint32_t first_ = 0;
  std::uint32_t count_ = 0;
};

}  // namespace kvn
