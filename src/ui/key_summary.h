// F1 in the selection dialog: the keys of the dialog, its find field and its editor in
// a box of their own, closed with Esc (or OK).
#pragma once

#include "tv/application.h"

namespace kvn {

void ShowKeySummary(tv::TApplication& app);

}  // namespace kvn
