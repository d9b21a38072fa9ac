/*
 * Shows a fixed help text in a centered modal dialog with a single OK button. The text is kept in
 * UTF-8 and converted to CP437 before it goes into the view, so an umlaut takes one screen cell.
 */
#include "ui/key_summary.h"

#include <memory>
#include <string>

#include "common/cp437.h"
#include "tv/static_text.h"
#include "tv/window.h"
#include "ui/flat_button.h"

namespace kvn {

namespace {

// UTF-8 here, CP437 on the screen; lines break at CR.
constexpr const char* kKeys =
    "Alt+S, Alt+T, Alt+O  andere Signatur, Tagline, Origin (Zufall)\r"
    "Alt+A                alles neu per Zufall\r"
    "Tab, Umschalt+Tab    nächste, vorige Liste\r"
    "Pos1, Ende           erster, letzter Eintrag der Liste\r"
    "Einfg, Alt+E         neuer Eintrag, Eintrag bearbeiten\r"
    "F10                  Tagline- oder Originliste speichern\r"
    "Strg+F, /            suchen: Pfeile weiter, Enter bleibt, Esc zurück\r"
    "Enter, Alt+K         Nachricht schreiben (OK)\r"
    "Esc                  Abbruch: die Nachricht bleibt, wie sie ist\r"
    "F1                   diese Übersicht; Esc schließt sie";

}  // namespace

void ShowKeySummary(tv::TApplication& app) {
  // Only the size, 74 by 15, matters here, since ofCentered determines the position.
  auto dialog = std::make_unique<tv::TDialog>(tv::TRect(0, 0, 74, 15), Utf8ToCp437("Tasten"));
  dialog->options |= tv::ofCentered;
  dialog->flags &= static_cast<std::uint8_t>(~(tv::wfMove | tv::wfClose));
  // Ten rows, exactly one for each line of kKeys, with the button in the row right below. Another
  // line needs a taller text and dialog and a lower button.
  dialog->Insert(std::make_unique<tv::TStaticText>(tv::TRect(2, 2, 72, 12), Utf8ToCp437(kKeys)));
  dialog->Insert(
      std::make_unique<FlatButton>(tv::TRect(31, 12, 42, 13), "O~K~", tv::cmOK, tv::bfDefault));
  dialog->ResetCurrent();
  // There is no data to exchange, and OK and Esc need no distinction, so the result is dropped.
  app.ExecuteDialog(std::move(dialog), nullptr);
}

}  // namespace kvn
