// The board database reader on files built byte by byte.
#include "boardmak/board_database.h"

#include <gtest/gtest.h>

#include "board_db_builder.h"
#include "platform/dos_error.h"
#include "test_support.h"

namespace kvn {
namespace {

using test::BoardDbBuilder;
using test::Prefixed;

class BoardDatabaseTest : public ::testing::Test {
 protected:
  std::string Store(const std::string& bytes) {
    std::string path = dir_ / "BRETTER.DB1";
    test::WriteFile(path, bytes);
    return path;
  }

  // Every record's field texts, read to the end.
  std::vector<std::vector<std::string>> ReadAll(const std::string& bytes) {
    BoardDatabase db;
    EXPECT_TRUE(db.OpenBoardDatabase(Store(bytes)).ok());
    std::vector<std::vector<std::string>> records;
    while (db.NextBoardRecord().value()) {
      std::vector<std::string> texts;
      for (std::size_t i = 0; i < db.fields().size(); ++i) texts.emplace_back(db.FieldText(i));
      records.push_back(texts);
    }
    EXPECT_TRUE(db.CloseBoardDatabase().ok());
    return records;
  }

  // The failure a read to the end stops with, ok when it ends cleanly.
  static IoStatus ReadToEnd(BoardDatabase& db, IoStatus opened) {
    if (!opened.ok()) return opened;
    for (;;) {
      const Result<bool> next = db.NextBoardRecord();
      if (!next.ok()) return next.status();
      if (!*next) break;
    }
    return db.CloseBoardDatabase();
  }

  // The DOS error number a read of the file to the end stops with, 0 when it ends cleanly.
  int ErrorOfReading(const std::string& path) {
    BoardDatabase db;
    const IoStatus status = ReadToEnd(db, db.OpenBoardDatabase(path));
    EXPECT_EQ(status.path, status.ok() ? "" : path);
    return status.error;
  }

  test::TempDir dir_;
};

TEST_F(BoardDatabaseTest, ReadsDescriptorsAndRecords) {
  BoardDbBuilder b({{"NUMMER", 4}, {"BRETTNAME", 20}, {"EINE_SEHR_LANGE_BEZEICHNUNG", 3}});
  b.Record({"1", "A/FIDO/TEST", "ab"}, 0x00).Record({"22", "B/FIDO/ZWEI", ""}, 0xFF);
  BoardDatabase db;
  ASSERT_TRUE(db.OpenBoardDatabase(Store(b.bytes())).ok());
  ASSERT_EQ(db.fields().size(), 3u);
  EXPECT_EQ(db.fields()[0].name, "NUMMER");
  EXPECT_EQ(db.fields()[1].size, 20);
  EXPECT_EQ(db.fields()[2].name, "EINE_SEHR_LANGE");  // 15 characters are kept
  EXPECT_EQ(db.FieldText(1), "");                     // nothing read yet
  ASSERT_TRUE(db.NextBoardRecord().value());
  EXPECT_EQ(db.FieldText(0), "1");
  EXPECT_EQ(db.FieldText(1), "A/FIDO/TEST");
  EXPECT_EQ(db.FieldText(2), "ab");
  EXPECT_EQ(db.FieldText(3), "");  // beyond the last field
  ASSERT_TRUE(db.NextBoardRecord().value());
  EXPECT_EQ(db.FieldText(0), "22");
  EXPECT_EQ(db.FieldText(1), "B/FIDO/ZWEI");
  EXPECT_EQ(db.FieldText(2), "");
  const Result<bool> end = db.NextBoardRecord();
  ASSERT_TRUE(end.ok());
  EXPECT_FALSE(*end);
  EXPECT_TRUE(db.CloseBoardDatabase().ok());
}

TEST_F(BoardDatabaseTest, EndOfRecords) {
  const BoardDbBuilder empty({{"NR", 2}, {"NAME", 10}});
  // The second file starts as a copy of the first, so the two differ by one record and nothing
  // else.
  BoardDbBuilder one = empty;
  one.Record({"1", "A/EINS"});
  // A single byte behind the last whole record is taken as a prefix with no data after it and ends
  // the reading cleanly; a cut further into a record is an error, as the next test shows.
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t records;
  } cases[] = {
      {"descriptors only", empty.bytes(), 0},
      {"one stray byte, no record", empty.bytes() + "\x07", 0},
      {"one record", one.bytes(), 1},
      {"one stray byte after the last record", one.bytes() + "\x01", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAll(c.bytes).size(), c.records) << c.what;
}

TEST_F(BoardDatabaseTest, FileEndingInsideADescriptorOrRecordIsReadError100) {
  BoardDbBuilder b({{"NR", 3}, {"NAME", 12}, {"FLAGS", 4}});
  b.Record({"1", "A/EINS", "x"}).Record({"2", "A/ZWEI", "y"});
  const std::string& full = b.bytes();
  const std::size_t last = b.RecordsOffset() + b.RecordSize();
  // Cut anywhere in the header and descriptors, and anywhere in the last record after
  // its prefix byte and first data byte.
  std::vector<std::size_t> cuts;
  for (std::size_t n = 0; n < b.RecordsOffset(); ++n) cuts.push_back(n);
  for (std::size_t n = last + 2; n < full.size(); ++n) cuts.push_back(n);
  for (std::size_t n : cuts)
    EXPECT_EQ(ErrorOfReading(Store(full.substr(0, n))), kDosReadError) << "cut at " << n;
  EXPECT_EQ(ErrorOfReading(Store(full)), 0);
}

// The same bytes in memory read as they do from the file: every record, or the same
// failure at the same record.
TEST_F(BoardDatabaseTest, BytesInMemoryReadAsTheFile) {
  BoardDbBuilder b({{"NR", 6}, {"NAME", 12}, {"FLAGS", 4}});
  for (int i = 0; i < 3000; ++i) b.Record({std::to_string(i), "A/BRETT" + std::to_string(i), "x"});
  const std::string& full = b.bytes();
  const auto read = [](BoardDatabase& db, auto open) {
    std::vector<std::string> out;
    IoStatus status = open(db);
    while (status.ok()) {
      const Result<bool> next = db.NextBoardRecord();
      if (!next.ok()) {
        status = next.status();
      } else if (!*next) {
        status = db.CloseBoardDatabase();
        break;
      } else {
        out.emplace_back(db.FieldText(1));
      }
    }
    if (!status.ok()) out.push_back("error " + std::to_string(status.error));
    return out;
  };
  for (std::size_t n : {std::size_t{0}, std::size_t{40}, b.RecordsOffset(), b.RecordsOffset() + 7,
                        full.size() - 5, full.size()}) {
    const std::string bytes = full.substr(0, n);
    const std::string path = Store(bytes);
    BoardDatabase from_file;
    BoardDatabase in_memory;
    const auto file_records =
        read(from_file, [&](BoardDatabase& db) { return db.OpenBoardDatabase(path); });
    EXPECT_EQ(
        read(in_memory,
             [&](BoardDatabase& db) { return db.OpenBoardDatabaseBytes(bytes, "BRETTER.DB1"); }),
        file_records)
        << "cut at " << n;
  }
}

TEST_F(BoardDatabaseTest, FieldTextStaysWithinTheFieldsOwnBytes) {
  BoardDbBuilder b({{"NR", 2}, {"NAME", 6}, {"REST", 4}});
  // The literal is split after \\x09 because the F that follows is a hex digit and would be read
  // as part of the escape. Its length byte claims 9 characters where the field has room for 5.
  b.RawRecord({Prefixed("1"), Prefixed("ABCDE"), Prefixed("xyz")})  // fills the field
      .RawRecord({Prefixed("2"),
                  std::string("\x09"
                              "FGHIJ",
                              6),
                  std::string("\xFF"
                              "pq",
                              3)})
      .RawRecord({Prefixed("3"),
                  std::string("\x02"
                              "K",
                              2),
                  Prefixed("")});
  const auto records = ReadAll(b.bytes());
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0][1], "ABCDE");
  EXPECT_EQ(records[0][2], "xyz");
  // A length byte beyond the field gives the field's own bytes and nothing of the
  // record before; the padding after a short text is the field's own too.
  EXPECT_EQ(records[1][1], "FGHIJ");
  // The field has 4 bytes: the length byte, \"pq\" and one byte of the builder's padding, which
  // starts at 0xE0. A claimed length of 255 therefore gives three characters.
  EXPECT_EQ(records[1][2], std::string("pq\xE0", 3));
  EXPECT_EQ(records[2][1], std::string("K\xE0", 2));
}

TEST_F(BoardDatabaseTest, PrefixByteOfAnyValueIsSkipped) {
  BoardDbBuilder b({{"NR", 4}, {"NAME", 8}});
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
  // end. The number text also tells which prefix a failing record had.
  for (int prefix = 0; prefix < 256; ++prefix)
    b.Record({std::to_string(prefix), "A/B"}, static_cast<std::uint8_t>(prefix));
  const auto records = ReadAll(b.bytes());
  ASSERT_EQ(records.size(), 256u);
  for (int prefix = 0; prefix < 256; ++prefix) {
    EXPECT_EQ(records[prefix][0], std::to_string(prefix));
    EXPECT_EQ(records[prefix][1], "A/B");
  }
}

TEST_F(BoardDatabaseTest, UnusualLayouts) {
  // 256 fields, beyond the 128 of the host's own reader.
  std::vector<test::FieldDef> many;
  std::vector<std::string> texts;
  // Sizes run from 1 to 7 and each text is one character shorter than its field, so with the
  // length byte it fills the field exactly. A field of size 1 holds just the length byte of an
  // empty text.
  for (int i = 0; i < 256; ++i) {
    many.push_back({"F" + std::to_string(i), static_cast<std::uint8_t>(1 + i % 7)});
    texts.push_back(std::string(static_cast<std::size_t>(i % 7), static_cast<char>('a' + i % 26)));
  }
  BoardDbBuilder wide(many);
  wide.Record(texts).Record(texts);
  auto records = ReadAll(wide.bytes());
  ASSERT_EQ(records.size(), 2u);
  // The second record is the one compared because it comes out right only if all 256 sizes of the
  // first were stepped over correctly.
  EXPECT_EQ(records[1], texts);

  // Fields of size 0 and 255; a record of only empty fields is one prefix byte long.
  BoardDbBuilder sizes({{"NICHTS", 0}, {"NAME", 255}});
  // The 254 characters and their length byte fill the largest size a descriptor's one size byte
  // can hold.
  sizes.RawRecord({"", Prefixed(std::string(254, 'n'))});
  records = ReadAll(sizes.bytes());
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0][0], "");
  EXPECT_EQ(records[0][1], std::string(254, 'n'));

  BoardDbBuilder zero({{"NICHTS", 0}});
  zero.Append("abc");  // records of one byte each; the last byte is only a prefix
  EXPECT_EQ(ReadAll(zero.bytes()).size(), 2u);
}

TEST_F(BoardDatabaseTest, ManyRecordsAcrossTheReadAhead) {
  // Records of 1 + 7 + 40 = 48 bytes make 240,000 bytes of data.
  BoardDbBuilder b({{"NR", 7}, {"NAME", 40}});
  for (int i = 0; i < 5000; ++i) b.Record({std::to_string(i), "A/BRETT/" + std::to_string(i)});
  const auto records = ReadAll(b.bytes());
  // This has to stop the test on a wrong count, since the lines below index up to the last record.
  ASSERT_EQ(records.size(), 5000u);
  // The samples end at record 4947, so the last record gets its own check below.
  for (int i = 0; i < 5000; i += 97) EXPECT_EQ(records[i][1], "A/BRETT/" + std::to_string(i));
  EXPECT_EQ(records.back()[0], "4999");
}

TEST_F(BoardDatabaseTest, FilesThatCannotBeOpened) {
  test::WriteFile(dir_ / "datei", "x");
  struct Case {
    std::string path;
    int exit_code;
  } cases[] = {
      {dir_ / "FEHLT.DB1", kDosFileNotFound},
      {dir_ / "datei/BRETTER.DB1", kDosPathNotFound},
      {dir_.path(), kDosAccessDenied},  // a directory
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOfReading(c.path), c.exit_code) << c.path;
}

TEST_F(BoardDatabaseTest, FailureNamesThePathAndTheOperation) {
  const std::string path = dir_ / "FEHLT.DB1";
  BoardDatabase db;
  const IoStatus opened = db.OpenBoardDatabase(path);
  EXPECT_EQ(opened.error, kDosFileNotFound);
  EXPECT_EQ(FormatRuntimeError(opened),
            "Laufzeitfehler 2: Datei nicht gefunden: " + path + " (beim Öffnen)");
}

}  // namespace
}  // namespace kvn
