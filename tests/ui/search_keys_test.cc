/*
 * Runs one table of key codes through two separate questions: does the key open the search field,
 * and what does it do once the field is open.
 */
#include "ui/search_keys.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tv/keys.h"

namespace kvn {
namespace {

// Plain k and K must count as text here, although they confirm the dialog outside the field; only
// Alt+K confirms. The code 0x84, an umlaut beyond ASCII, must type as well.
TEST(SearchKeys, WhatEachKeyDoesWhileTheFieldIsOpen) {
  struct Case {
    const char* name;
    std::uint16_t key;
    bool opens;
    SearchKey does;
  } cases[] = {
      {"slash", tv::CharKeyCode('/'), true, SearchKey::kType},
      {"ctrl_f", tv::GetCtrlCode('f'), true, SearchKey::kIgnore},
      {"letter", tv::CharKeyCode('k'), false, SearchKey::kType},
      {"upper_K", tv::CharKeyCode('K'), false, SearchKey::kType},
      {"blank", tv::kbSpace, false, SearchKey::kType},
      {"a_umlaut", tv::CharKeyCode(0x84), false, SearchKey::kType},
      {"backspace", tv::kbBack, false, SearchKey::kBackspace},
      {"down", tv::kbDown, false, SearchKey::kNext},
      {"ctrl_n", tv::GetCtrlCode('n'), false, SearchKey::kNext},
      {"up", tv::kbUp, false, SearchKey::kPrevious},
      {"ctrl_p", tv::GetCtrlCode('p'), false, SearchKey::kPrevious},
      {"enter", tv::kbEnter, false, SearchKey::kKeep},
      {"esc", tv::kbEsc, false, SearchKey::kCancel},
      {"ctrl_c", tv::kbCtrlC, false, SearchKey::kCancel},
      {"alt_k", tv::kbAltK, false, SearchKey::kConfirm},
      {"alt_t", tv::kbAltT, false, SearchKey::kIgnore},
      {"f10", tv::kbF10, false, SearchKey::kIgnore},
      {"tab", tv::kbTab, false, SearchKey::kIgnore},
      {"home", tv::kbHome, false, SearchKey::kIgnore},
  };
  // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the streamed name
  // tells which key failed.
  for (const Case& c : cases) {
    EXPECT_EQ(OpensSearch(c.key), c.opens) << c.name;
    // Asked even for keys that open the field: a second slash is typed as search text, a second
    // Ctrl+F is ignored.
    EXPECT_EQ(ClassifySearchKey(c.key), c.does) << c.name;
  }
}

}  // namespace
}  // namespace kvn
