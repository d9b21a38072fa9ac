/*
 * Builds a small modal dialog around one input line, runs it and hands back the text. The text
 * travels in both directions through a data record with a single field, which the input line
 * fills. Nothing is stored here; the result is only returned.
 */
#include "ui/edit_entry.h"

#include <memory>

#include "common/text.h"
#include "selection/selection_logic.h"
#include "tv/button.h"
#include "tv/label.h"
#include "tv/window.h"
#include "ui/bracket_input_line.h"
#include "ui/flat_button.h"

namespace kvn {

namespace {
const char* EntryName(EntryKind kind) {
  return kind == EntryKind::kTagline ? "TagLine" : "Origin";
}
}  // namespace

std::string EditEntryTitle(bool edit, EntryKind kind) {
  return std::string(edit ? "Edit " : "New ") + EntryName(kind);
}

std::string EditEntry(tv::TApplication& app, const std::string& text, bool edit, EntryKind kind) {
  auto dialog = std::make_unique<tv::TDialog>(tv::TRect(17, 2, 78, 7), EditEntryTitle(edit, kind));
  dialog->flags &= static_cast<std::uint8_t>(~(tv::wfMove | tv::wfClose));
  // The line is 48 columns wide but accepts kEntryEditWidth characters.
  auto* input = dialog->Insert(std::make_unique<BracketInputLine>(
      tv::TRect(12, 1, 60, 2), static_cast<int>(kEntryEditWidth)));
  dialog->Insert(std::make_unique<tv::TLabel>(tv::TRect(2, 1, 11, 2), EntryName(kind), input));
  dialog->Insert(
      std::make_unique<FlatButton>(tv::TRect(2, 3, 13, 4), "O~K~", tv::cmOK, tv::bfDefault));
  dialog->Insert(
      std::make_unique<FlatButton>(tv::TRect(16, 3, 27, 4), "Abbruch", tv::cmCancel, tv::bfNormal));
  dialog->ResetCurrent();

  // Cut to the same width that the input line accepts.
  tv::TDataRecord data{CutToWidth(text, kEntryEditWidth)};
  // The dialog is moved away here, so input must not be used afterwards; the text is read from
  // data instead.
  const std::uint16_t result = app.ExecuteDialog(std::move(dialog), &data);
  if (result != tv::cmOK) return {};
  return std::get<std::string>(data[0]);
}

}  // namespace kvn
