// BRETTER.DB1: the reader takes the fields the header describes, delivers every record
// the file holds and no other, and every field text fits its field (size - 1 characters)
// and is the text stored there. A file that ends inside the descriptors or inside a
// record fails with the read error 100; a file that ends right
// after a record, or one byte after it, ends cleanly. The macro lines BOARDMAK makes of a
// file that reads cleanly are strictly ascending, one per board without "$" marker and
// none besides, and each reads back through the macro file reader as its board with
// nothing chosen.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "boardmak/board_database.h"
#include "boardmak/board_list.h"
#include "common/macro_line.h"
#include "common/text.h"
#include "fuzz_check.h"
#include "platform/dos_error.h"

namespace {

using kvn::fuzz::Check;

constexpr std::size_t kDescriptors = 64;
constexpr std::size_t kDescriptorSize = 32;

std::size_t ByteAt(std::string_view bytes, std::size_t i) {
  return static_cast<unsigned char>(bytes[i]);
}

// A length-prefixed text in `n` bytes at `at`: never more than n - 1 characters.
std::string_view StoredText(std::string_view bytes, std::size_t at, std::size_t n) {
  if (n == 0) return {};
  return bytes.substr(at + 1, std::min(ByteAt(bytes, at), n - 1));
}

bool IsDosError(int code) {
  return code == kvn::kDosFileNotFound || code == kvn::kDosPathNotFound ||
         code == kvn::kDosTooManyOpenFiles || code == kvn::kDosAccessDenied ||
         code == kvn::kDosReadError || code == kvn::kDosWriteError;
}

struct Layout {
  bool header_complete = false;
  std::vector<std::size_t> sizes;  // per field
  std::vector<std::string_view> names;
  std::vector<std::size_t> records;  // offset of each complete record's first field
  bool ends_inside_record = false;
};

Layout LayoutOf(std::string_view bytes) {
  Layout layout;
  if (bytes.size() <= 32) return layout;
  const std::size_t fields = ByteAt(bytes, 32) + 1;
  const std::size_t first_record = kDescriptors + kDescriptorSize * fields;
  if (bytes.size() < first_record) return layout;
  layout.header_complete = true;
  std::size_t record_size = 0;
  for (std::size_t i = 0; i < fields; ++i) {
    const std::size_t at = kDescriptors + kDescriptorSize * i;
    layout.names.push_back(StoredText(bytes, at, 16));
    layout.sizes.push_back(ByteAt(bytes, at + 16));
    record_size += layout.sizes.back();
  }
  // Each record: a prefix byte; a record exists when a byte follows it.
  for (std::size_t prefix = first_record; prefix + 1 < bytes.size(); prefix += 1 + record_size) {
    if (prefix + 1 + record_size > bytes.size()) {
      layout.ends_inside_record = true;
      break;
    }
    layout.records.push_back(prefix + 1);
  }
  return layout;
}

// The macro line that board `name` must have: "A=", the name and ";S=0;T=0;O=0;", cut at
// 255. Built into `line`, whose room serves every board of an input.
void ExpectedLine(std::string_view name, std::string& line) {
  line.assign("A=").append(name).append(";S=0;T=0;O=0;");
  if (line.size() > kvn::kMacroLineWidth) line.resize(kvn::kMacroLineWidth);
}

void CheckMacroLines(std::string_view bytes, const Layout& layout) {
  kvn::BoardDatabase db;
  Check(db.OpenBoardDatabaseBytes(std::string(bytes), "BRETTER.DB1").ok(),
        "a database that read cleanly opens again");
  const kvn::Result<std::vector<kvn::BoardLine>> collected = kvn::CollectBoards(db);
  Check(collected.ok(), "a database that read cleanly gives its boards");
  Check(db.CloseBoardDatabase().ok(), "bytes in memory close without failure");
  const std::vector<kvn::BoardLine>& boards = *collected;
  for (std::size_t i = 0; i < boards.size(); ++i) {
    const std::string& line = boards[i].line;
    Check(line == kvn::MacroLineOfBoard("x" + boards[i].board), "a board's line is its own");
    Check(line.size() <= kvn::kMacroLineWidth && line.rfind("A=", 0) == 0,
          "a macro line starts with A= and fits 255");
    if (i > 0) Check(boards[i - 1].line < line, "macro lines strictly ascending");
  }
  // Every record without a "$" marker finds its board's line among them; every line is
  // found by one at least, so there is at most one line per board name. A line that is
  // not cut belongs to one name only and is read back once, when it is first found.
  std::vector<bool> found(boards.size()), read_back(boards.size());
  std::string expected;
  if (layout.sizes.size() >= 2) {
    for (std::size_t record : layout.records) {
      const std::string_view field = StoredText(bytes, record + layout.sizes[0], layout.sizes[1]);
      if (field.empty() || field[0] == '$') continue;
      const std::string_view name = field.substr(1);
      ExpectedLine(name, expected);
      const auto at = std::lower_bound(
          boards.begin(), boards.end(), expected,
          [](const kvn::BoardLine& board, const std::string& line) { return board.line < line; });
      Check(at != boards.end() && at->line == expected, "every board has its line");
      const std::size_t i = static_cast<std::size_t>(at - boards.begin());
      found[i] = true;
      const bool cut =
          name.size() + std::string_view("A=;S=0;T=0;O=0;").size() > kvn::kMacroLineWidth;
      if (read_back[i] || cut || name.find_first_of(";\r\n\x1a") != std::string::npos) continue;
      read_back[i] = true;
      const auto macro = kvn::ParseMacroLine(expected);
      Check(macro && macro->board == kvn::CutToWidth(name, kvn::kBoardNameWidth) &&
                macro->signature == 0 && macro->tagline == 0 && macro->origin == 0,
            "a macro line reads back as its board with nothing chosen");
    }
  }
  Check(std::find(found.begin(), found.end(), false) == found.end(),
        "every macro line is a board's");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = kvn::fuzz::AsText(data, size);
  const Layout layout = LayoutOf(bytes);
  kvn::BoardDatabase db;
  const kvn::IoStatus opened = db.OpenBoardDatabaseBytes(std::string(bytes), "BRETTER.DB1");
  if (!opened.ok()) {
    Check(opened.error == kvn::kDosReadError && !layout.header_complete,
          "only a cut header fails the opening, with 100");
    return 0;
  }
  Check(layout.header_complete, "a cut header fails the opening");
  Check(db.fields().size() == layout.sizes.size(), "fields 0..N");
  for (std::size_t i = 0; i < db.fields().size(); ++i) {
    Check(db.fields()[i].name.size() <= 15, "field name within 15 characters");
    Check(db.fields()[i].name == layout.names[i], "field name as stored");
    Check(db.fields()[i].size == layout.sizes[i], "field size as stored");
    Check(db.FieldText(i).empty(), "no text before the first record");
  }

  std::size_t read = 0;
  for (;;) {
    const kvn::Result<bool> next = db.NextBoardRecord();
    if (!next.ok()) {
      const int error = next.status().error;
      Check(IsDosError(error), "failure code is a DOS error number");
      Check(error == kvn::kDosReadError && layout.ends_inside_record,
            "only a cut record fails a read, with 100");
      break;
    }
    if (!*next) {
      Check(!layout.ends_inside_record, "a cut record is a read error");
      break;
    }
    Check(read < layout.records.size(), "no record beyond the file");
    std::size_t at = layout.records[read];
    for (std::size_t i = 0; i < layout.sizes.size(); ++i) {
      const std::string_view text = db.FieldText(i);
      Check(text.size() + 1 <= std::max<std::size_t>(layout.sizes[i], 1), "text fits its field");
      Check(text == StoredText(bytes, at, layout.sizes[i]), "text as stored in the record");
      at += layout.sizes[i];
    }
    Check(db.FieldText(layout.sizes.size()).empty(), "no text beyond the last field");
    ++read;
  }
  Check(read == layout.records.size(), "every record of the file delivered");
  Check(db.CloseBoardDatabase().ok(), "bytes in memory close without failure");
  if (!layout.ends_inside_record) CheckMacroLines(bytes, layout);
  return 0;
}
