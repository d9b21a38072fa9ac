// The question before the selection screen closes with lists that hold unsaved changes:
// "Änderungen an KELVAN.TAG speichern?" with Ja, Nein and Abbruch.
#pragma once

#include <string>
#include <vector>

#include "tv/application.h"

namespace kvn {

enum class SaveAnswer { kYes, kNo, kCancel };

// The question (CP437) for the changed files, by their names: one, or "A und B".
std::string SaveQuestionText(const std::vector<std::string>& file_names);

// Asks in a small modal dialog. Hot keys J, N, A (alone or with Alt), Tab between the
// buttons, Enter presses the focused one (Ja at first), the mouse; Esc means Abbruch.
SaveAnswer AskToSave(tv::TApplication& app, const std::string& question);

}  // namespace kvn
