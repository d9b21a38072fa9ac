// The board a draft's headers name, for kelvan-edit --draft.
#include "finish/mail_draft.h"

#include <gtest/gtest.h>

namespace kvn {
namespace {

TEST(BoardFromHeadersTest, TheFirstGroupElseTheAddressOfTo) {
  struct Case {
    const char* draft;
    std::optional<std::string> board;
  } const cases[] = {
      {"Newsgroups: de.comp.lang.c++,de.test\nTo: a@b.example\n\nText\n", "de.comp.lang.c++"},
      {"From: x@y.example\nnewsgroups:  de.test \n\n", "de.test"},
      {"To: Liste <liste@lists.example>\nSubject: x\n\nText\n", "liste@lists.example"},
      {"TO: liste@lists.example\r\n\r\nText\r\n", "liste@lists.example"},
      {"Subject: x\nTo: Eine sehr lange\n Liste <l@lists.example>\n\n", "l@lists.example"},
      {"Newsgroups:\n de.folded\n\n", "de.folded"},
      {"Subject: x\n\nTo: not@a.header\n", std::nullopt},  // the body is no header
      {"Hallo,\nTo: not@a.header\n", std::nullopt},        // no headers at all
      {"Subject: nur\n\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(BoardFromHeaders(c.draft), c.board) << c.draft;
}

}  // namespace
}  // namespace kvn
