// TStringCollection: owned texts kept sorted by Compare, which subclasses may replace.
// With the default comparison (unsigned bytes, case-sensitive) equal texts are kept
// once.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kvn::tv {

class TStringCollection {
 public:
  // `limit` is the room reserved at first.
  explicit TStringCollection(std::size_t limit = 10);
  virtual ~TStringCollection() = default;

  // < 0 when `a` sorts before `b`. While inserting, `a` is a text already in the
  // collection and `b` the new one.
  virtual int Compare(const std::string& a, const std::string& b) const;
  // Inserts at the place Search finds; an equal text is not added unless duplicates
  // is set. Returns the index, or -1 when nothing was added.
  int Insert(std::string text);
  // Binary search: true and the index when an equal text is present, else false and
  // the index where `key` would go.
  bool Search(const std::string& key, std::size_t& index) const;

  void AtInsert(std::size_t index, std::string text);
  void AtFree(std::size_t index);  // removes (and frees) one text
  void FreeAll();
  const std::string& At(std::size_t index) const { return items_[index]; }
  std::size_t Count() const { return items_.size(); }
  const std::vector<std::string>& Items() const { return items_; }

  bool duplicates = false;

 private:
  std::vector<std::string> items_;
};

}  // namespace kvn::tv
