#include "common/text_list.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "common/line_list.h"
#include "common/text_reader.h"

namespace kvn {

namespace {

// Below the top bit of a place's size, which marks added texts, so that no text of the
// block can be taken for one.
constexpr std::size_t kMaxBlock = 0x7fffffff;

std::atomic<std::uint64_t> last_block_id{0};

}  // namespace

// Lists are read from files of less than 2 GiB; anything beyond is left out, as if the
// read had stopped there.
void TextList::TakeBlock(std::string text) {
  if (text.size() > kMaxBlock) text.resize(kMaxBlock);
  block_ = std::move(text);
  block_id_ = ++last_block_id;
}

TextList::TextList(std::initializer_list<std::string_view> texts) {
  places_.reserve(texts.size());
  for (std::string_view text : texts) push_back(text);
}

TextList::TextList(const std::vector<std::string>& texts) {
  places_.reserve(texts.size());
  for (const std::string& text : texts) push_back(text);
}

TextList TextList::Lines(std::string text, std::size_t width) {
  TextList list;
  list.TakeBlock(std::move(text));
  list.places_ = LinePlaces(list.block_, width);
  return list;
}

TextList TextList::SortedUniqueLines(std::string text, std::size_t width) {
  TextList list;
  list.TakeBlock(std::move(text));
  list.places_ = SortedUniqueLinePlaces(list.block_, width);
  return list;
}

TextList TextList::OnBlock(std::string text) {
  TextList list;
  list.TakeBlock(std::move(text));
  return list;
}

void TextList::Insert(std::size_t i, std::string_view text) {
  const TextPlace place = Add(text);
  places_.insert(places_.begin() + static_cast<std::ptrdiff_t>(i), place);
}

void TextList::PushBlockText(std::string_view text_in_block) {
  const auto offset = static_cast<std::size_t>(text_in_block.data() - block_.data());
  if (text_in_block.data() < block_.data() || offset + text_in_block.size() > block_.size())
    throw std::logic_error("TextList: Text liegt nicht im Block");
  places_.push_back(
      {static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(text_in_block.size())});
}

TextPlace TextList::Add(std::string_view text) {
  // Typed and imported texts are short; a block of 2 GiB of them is beyond any list.
  if (text.size() >= kAdded || added_.size() + text.size() > kMaxBlock)
    throw std::length_error("TextList: zu viel Text");
  const TextPlace place{static_cast<std::uint32_t>(added_.size()),
                        static_cast<std::uint32_t>(text.size()) | kAdded};
  added_.append(text);
  return place;
}

bool operator==(const TextList& a, const TextList& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

TextRun::TextRun(const std::vector<std::string>& texts)
    : TextRun(std::make_shared<const TextList>(texts), 0, texts.size()) {}

TextRun::TextRun(std::initializer_list<std::string_view> texts)
    : TextRun(std::make_shared<const TextList>(texts), 0, texts.size()) {}

TextRun::TextRun(std::shared_ptr<const TextList> list, std::size_t first, std::size_t count)
    : list_(std::move(list)),
      first_(static_cast<std::uint32_t>(first)),
      count_(static_cast<std::uint32_t>(count)) {}

bool operator==(const TextRun& a, const TextRun& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

bool operator==(const TextRun& a, const std::vector<std::string>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace kvn
