/*
 * Builds the German question from the file names and runs it as a modal dialog of 60 by 8 cells.
 * The command that ends the dialog is mapped to a SaveAnswer for the caller, which does the saving
 * itself.
 */
#include "ui/save_question.h"

#include <memory>

#include "common/cp437.h"
#include "tv/static_text.h"
#include "tv/window.h"
#include "ui/flat_button.h"

namespace kvn {

std::string SaveQuestionText(const std::vector<std::string>& file_names) {
  std::string names;
  for (std::size_t i = 0; i < file_names.size(); ++i) {
    // Three names a, b and c give "a, b und c"; a single name gets no separator.
    if (i > 0) names += i + 1 == file_names.size() ? " und " : ", ";
    names += file_names[i];
  }
  return Utf8ToCp437("Änderungen an ") + names + " speichern?";
}

SaveAnswer AskToSave(tv::TApplication& app, const std::string& question) {
  auto dialog = std::make_unique<tv::TDialog>(tv::TRect(0, 0, 60, 8), "");
  dialog->options |= tv::ofCentered;
  dialog->flags &= static_cast<std::uint8_t>(~(tv::wfMove | tv::wfClose));
  // Character 3 centres the line.
  dialog->Insert(std::make_unique<tv::TStaticText>(tv::TRect(2, 2, 58, 4), "\x03" + question));
  dialog->Insert(
      std::make_unique<FlatButton>(tv::TRect(6, 5, 18, 6), "~J~a", tv::cmYes, tv::bfDefault));
  dialog->Insert(
      std::make_unique<FlatButton>(tv::TRect(24, 5, 36, 6), "~N~ein", tv::cmNo, tv::bfNormal));
  dialog->Insert(std::make_unique<FlatButton>(tv::TRect(42, 5, 54, 6), "~A~bbruch", tv::cmCancel,
                                              tv::bfNormal));
  dialog->ResetCurrent();
  switch (app.ExecuteDialog(std::move(dialog), nullptr)) {
    case tv::cmYes:
      return SaveAnswer::kYes;
    case tv::cmNo:
      return SaveAnswer::kNo;
    // Any command but Ja or Nein, Esc included, counts as cancel, so nothing is saved or dropped
    // without a clear answer.
    default:
      return SaveAnswer::kCancel;
  }
}

}  // namespace kvn
