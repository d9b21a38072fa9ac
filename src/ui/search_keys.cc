#include "ui/search_keys.h"

#include "tv/keys.h"

namespace kvn {

bool OpensSearch(std::uint16_t key_code) {
  return key_code == tv::GetCtrlCode('f') || key_code == tv::CharKeyCode('/');
}

SearchKey ClassifySearchKey(std::uint16_t key_code) {
  if (key_code == tv::kbEnter) return SearchKey::kKeep;
  if (key_code == tv::kbEsc || key_code == tv::kbCtrlC) return SearchKey::kCancel;
  if (key_code == tv::kbBack) return SearchKey::kBackspace;
  if (key_code == tv::kbDown || key_code == tv::GetCtrlCode('n')) return SearchKey::kNext;
  if (key_code == tv::kbUp || key_code == tv::GetCtrlCode('p')) return SearchKey::kPrevious;
  if (key_code == tv::kbAltK) return SearchKey::kConfirm;
  // A typed character: CP437 from the blank on, but not the Ctrl codes below it and not
  // the keys that carry no character (Alt keys, function keys, arrows).
  const std::uint8_t ch = static_cast<std::uint8_t>(key_code & 0xFF);
  if (ch >= 0x20 && ch != 0x7F) return SearchKey::kType;
  return SearchKey::kIgnore;
}

}  // namespace kvn
