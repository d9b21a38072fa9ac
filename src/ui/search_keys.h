// Which keys open the find field of the selection screen and what each key does while it
// is open: a pure function of the key, tested as a table.
#pragma once

#include <cstdint>

namespace kvn {

// Ctrl+F or "/", while a list has the focus.
bool OpensSearch(std::uint16_t key_code);

enum class SearchKey {
  kType,       // a character for the search text
  kBackspace,  // shorten the text, search again from the start entry
  kNext,       // Down, Ctrl+N
  kPrevious,   // Up, Ctrl+P
  kKeep,       // Enter: close, the found entry stays focused
  kCancel,     // Esc or Ctrl+C: close, back to the entry focused before
  kConfirm,    // Alt+K: close, keeping the entry, and confirm the message
  kIgnore,     // every other key does nothing while the field is open
};

SearchKey ClassifySearchKey(std::uint16_t key_code);

}  // namespace kvn
