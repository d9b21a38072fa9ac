/*
 * Builds board database files in memory for the tests: a 64-byte header, 32 bytes for each field,
 * then the records. The constructor writes everything before the records, and the chained calls
 * append to it. Bytes without a meaning are filled with noise, so a reader that uses them by
 * mistake gives visibly wrong results.
 */
#include "board_db_builder.h"

#include <cstdlib>

namespace kvn::test {

namespace {

// Recognisable filler that is neither a plausible length nor text.
std::string Noise(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s.push_back(static_cast<char>(0xE0 + i % 16));
  return s;
}

}  // namespace

std::string Prefixed(std::string_view text) {
  if (text.size() > 255) std::abort();
  std::string s(1, static_cast<char>(text.size()));
  s.append(text);
  return s;
}

BoardDbBuilder::BoardDbBuilder(std::vector<FieldDef> fields) : fields_(std::move(fields)) {
  if (fields_.empty() || fields_.size() > 256) std::abort();
  bytes_ = Noise(32);
  // The count is stored less one, so that 256 fields fit in a byte as 255.
  bytes_.push_back(static_cast<char>(fields_.size() - 1));
  bytes_ += Noise(31);
  for (const FieldDef& f : fields_) {
    // At most 15 characters plus the length byte keep `16 - name.size()` from going below 0.
    std::string name = Prefixed(f.name.substr(0, 15));
    bytes_ += name + Noise(16 - name.size());
    bytes_.push_back(static_cast<char>(f.size));
    bytes_ += Noise(15);
  }
}

BoardDbBuilder& BoardDbBuilder::RawRecord(const std::vector<std::string>& values,
                                          std::uint8_t prefix) {
  bytes_.push_back(static_cast<char>(prefix));
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const std::string value = i < values.size() ? values[i] : std::string();
    // A value that is too long would make the padding length in the next line wrap.
    if (value.size() > fields_[i].size) std::abort();
    bytes_ += value + Noise(fields_[i].size - value.size());
  }
  return *this;
}

BoardDbBuilder& BoardDbBuilder::Record(const std::vector<std::string>& texts, std::uint8_t prefix) {
  std::vector<std::string> values;
  for (const std::string& t : texts) values.push_back(Prefixed(t));
  return RawRecord(values, prefix);
}

BoardDbBuilder& BoardDbBuilder::Append(std::string_view bytes) {
  bytes_.append(bytes);
  return *this;
}

std::size_t BoardDbBuilder::RecordsOffset() const {
  return 64 + 32 * fields_.size();
}

std::size_t BoardDbBuilder::RecordSize() const {
  // The 1 is the prefix byte in front of the fields.
  std::size_t n = 1;
  for (const FieldDef& f : fields_) n += f.size;
  return n;
}

BoardDbBuilder BoardsDb(const std::vector<std::string>& name_fields) {
  BoardDbBuilder db({{"NUMMER", 6}, {"BRETTNAME", 255}, {"FLAGS", 9}});
  int number = 0;
  for (const std::string& name : name_fields) {
    ++number;
    // The cast keeps the low byte, so prefixes vary: record 7 gives 259, stored as 3.
    db.Record({std::to_string(number), name, "X"}, static_cast<std::uint8_t>(number * 37));
  }
  return db;
}

}  // namespace kvn::test
