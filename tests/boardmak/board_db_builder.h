// Builds BRETTER.DB1 files for the tests: header, field descriptors and records, with
// the bytes the reader must not look at filled with noise, so that a reader that
// peeks where it should not shows it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvn::test {

struct FieldDef {
  std::string name;
  std::uint8_t size = 0;
};

// A field value as the host stores it: a length byte, then the characters.
std::string Prefixed(std::string_view text);

class BoardDbBuilder {
 public:
  explicit BoardDbBuilder(std::vector<FieldDef> fields);

  // One record; each value is padded with noise to its field's size (a longer value is
  // a mistake in the test and aborts it).
  BoardDbBuilder& RawRecord(const std::vector<std::string>& values, std::uint8_t prefix = 0);
  // One record whose fields hold the length-prefixed `texts`.
  BoardDbBuilder& Record(const std::vector<std::string>& texts, std::uint8_t prefix = 0);
  // Bytes appended as they are, e.g. a stray byte after the last record.
  BoardDbBuilder& Append(std::string_view bytes);

  // Offset of the first record and length of one record.
  std::size_t RecordsOffset() const;
  std::size_t RecordSize() const;

  const std::string& bytes() const { return bytes_; }

 private:
  std::vector<FieldDef> fields_;
  std::string bytes_;
};

// The host's usual layout: number, board name, flags. Field 1 holds the board names.
BoardDbBuilder BoardsDb(const std::vector<std::string>& name_fields);

}  // namespace kvn::test
