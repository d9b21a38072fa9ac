// Reader of the host's board database BRETTER.DB1. The host owns the format; only the
// parts below are relied on, everything else is skipped unseen. All values unsigned.
//
//   offset            size          content
//   0                 32            not used
//   32                1             N: the number of the last field (fields 0..N)
//   33                31            not used
//   64                32 * (N+1)    field descriptors, in field order
//   64 + 32 * (N+1)   to the end    records, back to back
//
// Field descriptor (32 bytes):
//   0   16   field name: a length byte and up to 15 characters
//   16  1    field size: the bytes this field takes in every record
//   17  15   not used
//
// Record: one prefix byte (skipped unseen), then fields 0..N, each exactly its field
// size long. A field holds a length-prefixed CP437 text: the first byte counts the
// characters that follow, bytes beyond them carry no meaning.
//
// The end test comes after the prefix byte: when nothing follows it, there is no
// further record. A file that ends right after its last record, or one byte after it,
// thus ends cleanly; a file that ends inside the descriptors or inside a record is a
// read error (100).
//
// Every operation that can fail returns its outcome: the DOS error number, the operation
// and the path of the failure, for the program to report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_error.h"
#include "platform/result.h"
#include "platform/unique_fd.h"

namespace kvn {

struct BoardField {
  std::string name;        // at most 15 characters
  std::uint8_t size = 0;   // bytes per record
  std::size_t offset = 0;  // where it starts in a record, after the prefix byte
};

class BoardDatabase {
 public:
  BoardDatabase() = default;
  BoardDatabase(const BoardDatabase&) = delete;
  BoardDatabase& operator=(const BoardDatabase&) = delete;
  // Closes a database still open, without reporting.
  ~BoardDatabase();

  // Opens the file at `path` for reading and reads its field descriptors; the read
  // position then stands on the first record. 2, 3 or 5 when it cannot be opened (a
  // directory or any other non-regular file counts as access denied), 100 when the file
  // ends before the last descriptor does.
  [[nodiscard]] IoStatus OpenBoardDatabase(const std::string& path);
  // The same over a file's bytes already in memory; `name` names it in failures.
  [[nodiscard]] IoStatus OpenBoardDatabaseBytes(std::string bytes, const std::string& name);

  // Reads the next record, all its fields at once; false when there is none. 100 when
  // the file ends inside it.
  Result<bool> NextBoardRecord();

  // The text of field `i` (0..N) of the record read last: as many characters as its
  // length byte says, but never more than the field's own bytes hold (size - 1). Empty
  // before the first record and for a field number beyond N. Valid until the next record
  // is read: a view, so that reading many records copies no text.
  std::string_view FieldText(std::size_t i) const;

  // Closes the file; a failing close is a failure like any other.
  [[nodiscard]] IoStatus CloseBoardDatabase();

  const std::vector<BoardField>& fields() const { return fields_; }

 private:
  void Reset(const std::string& path);
  // Reads the field descriptors; the read position then stands on the first record.
  IoStatus ReadDescriptors();
  // Exactly `n` bytes from the read position into `out`; 100 when the file ends first.
  IoStatus ReadExactly(std::size_t n, std::string& out);
  // Refills the read-ahead at the read position; false at the end of the file.
  Result<bool> FillBuffer();

  UniqueFd fd_;
  bool in_memory_ = false;  // the bytes are in memory_, not behind fd_
  std::string memory_;
  std::string path_;
  std::uint64_t file_size_ = 0;  // as found on opening: the end test uses it
  std::uint64_t position_ = 0;   // logical read position in the file
  std::vector<BoardField> fields_;
  std::size_t record_size_ = 0;  // the fields' bytes of a record, without its prefix byte
  std::string record_;           // the fields' bytes of the record read last
  bool record_read_ = false;     // record_ holds a whole record
  // Read-ahead: buffer_[0] is the byte at file offset buffer_start_.
  std::string buffer_;
  std::uint64_t buffer_start_ = 0;
};

}  // namespace kvn
