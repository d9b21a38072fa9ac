// A small modal message with one OK button, for errors the user must see while the
// screen is up (a list that could not be saved).
#pragma once

#include <string>

#include "tv/application.h"

namespace kvn {

// `text` is CP437; lines break at CR and wrap at the box width.
void ShowMessageBox(tv::TApplication& app, const std::string& title, const std::string& text);

}  // namespace kvn
