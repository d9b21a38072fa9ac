/*
 * Plays a scripted session against the application and keeps a copy of the last screen it flushed.
 * The Push functions append steps to one queue, PollEvent takes them from the front, and Flush
 * stores the buffer and cursor that the reading functions look at. Text read back is therefore as
 * old as the last flush, even after a resize.
 */
#include "tv/headless_screen.h"

#include <algorithm>

#include "common/cp437.h"

namespace kvn::tv {

THeadlessScreen::THeadlessScreen(int width, int height, PaletteKind kind)
    : size_{width, height}, kind_(kind), shown_({width, height}) {}

void THeadlessScreen::Flush(const TScreenBuffer& buffer, const TCursorState& cursor) {
  shown_ = buffer;
  cursor_ = cursor;
}

bool THeadlessScreen::PollEvent(TEvent& ev, int /*timeout_ms*/) {
  while (!script_.empty()) {
    // The step leaves the queue before its action runs, so an action can push further steps, which
    // join at the end.
    Step step = std::move(script_.front());
    script_.pop_front();
    if (step.is_event) {
      ev = step.ev;
      idle_left_ = kIdleAllowance;
      return true;
    }
    if (!step.action) return false;  // a scripted idle poll
    step.action();
  }
  // Three polls return false here and the fourth throws; delivering an event restores the
  // allowance, a scripted idle step does not.
  if (idle_left_-- <= 0) throw THeadlessInputExhausted();
  return false;
}

void THeadlessScreen::PushEvent(const TEvent& ev) {
  Step step;
  step.is_event = true;
  step.ev = ev;
  script_.push_back(std::move(step));
}

void THeadlessScreen::PushKey(std::uint16_t key_code, std::uint8_t control_key_state) {
  PushEvent(TEvent::Key(key_code, control_key_state));
}

void THeadlessScreen::PushText(std::string_view text) {
  for (char c : text) PushKey(CharKeyCode(static_cast<std::uint8_t>(c)));
}

void THeadlessScreen::PushClick(TPoint where, bool double_click) {
  PushEvent(TEvent::MouseAt(evMouseDown, where, mbLeftButton, double_click));
  PushEvent(TEvent::MouseAt(evMouseUp, where, 0));
}

void THeadlessScreen::PushIdle() {
  script_.push_back(Step{});
}

void THeadlessScreen::PushAction(std::function<void()> fn) {
  Step step;
  step.action = std::move(fn);
  script_.push_back(std::move(step));
}

std::uint8_t THeadlessScreen::Char(int x, int y) const {
  return shown_.At(x, y).ch;
}

std::uint8_t THeadlessScreen::Attr(int x, int y) const {
  return shown_.At(x, y).attr;
}

std::string THeadlessScreen::RowText(int y, int x, int count) const {
  // A negative count means up to the right edge; a larger one is cut there, so x 78 with count 5
  // on 80 columns gives 2 cells.
  const int end = count < 0 ? shown_.Size().x : std::min(shown_.Size().x, x + count);
  std::string out;
  for (int i = x; i < end; ++i) out.push_back(static_cast<char>(shown_.At(i, y).ch));
  return out;
}

std::string THeadlessScreen::RowUtf8(int y, int x, int count) const {
  std::string out;
  for (char c : RowText(y, x, count)) AppendUtf8(out, Cp437ToUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

std::string THeadlessScreen::RowAttrs(int y, int x, int count) const {
  const int end = count < 0 ? shown_.Size().x : std::min(shown_.Size().x, x + count);
  std::string out;
  for (int i = x; i < end; ++i) out.push_back(static_cast<char>(shown_.At(i, y).attr));
  return out;
}

}  // namespace kvn::tv
