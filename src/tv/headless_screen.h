// The backend for tests: a fixed-size screen whose input is a script of steps fed by
// the test (keys, mouse events, idle passes, checks to run at that point), and whose
// cells, attributes and cursor are read back after each flush.
//
//   THeadlessScreen screen(80, 25);
//   screen.PushKey(kbDown);
//   screen.PushAction([&] { EXPECT_EQ(screen.RowText(3).substr(2, 5), "Hallo"); });
//   screen.PushKey(kbEsc);
//
// When the script has run out, a few idle polls are allowed (so idle work happens);
// after that PollEvent throws THeadlessInputExhausted, so a test never hangs.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>

#include "tv/keys.h"
#include "tv/screen_backend.h"

namespace kvn::tv {

struct THeadlessInputExhausted : std::runtime_error {
  THeadlessInputExhausted() : std::runtime_error("headless input exhausted") {}
};

class THeadlessScreen : public TScreenBackend {
 public:
  THeadlessScreen(int width, int height, PaletteKind kind = PaletteKind::kColor);

  TPoint Size() const override { return size_; }
  PaletteKind DefaultPaletteKind() const override { return kind_; }
  void Flush(const TScreenBuffer& buffer, const TCursorState& cursor) override;
  bool PollEvent(TEvent& ev, int timeout_ms) override;

  // --- Script ---
  void PushEvent(const TEvent& ev);
  void PushKey(std::uint16_t key_code, std::uint8_t control_key_state = 0);
  // Each byte of `text` as a plain character key (CP437).
  void PushText(std::string_view text);
  // Press and release of the left button at a screen cell.
  void PushClick(TPoint where, bool double_click = false);
  // One poll that reports no event (the application runs its idle step).
  void PushIdle();
  // Runs `fn` when the script reaches it (the screen has been flushed just before).
  void PushAction(std::function<void()> fn);
  bool ScriptDone() const { return script_.empty(); }
  // Simulates a terminal resize before the next poll.
  void Resize(int width, int height) { size_ = {width, height}; }

  // --- Read back (the last flushed state) ---
  std::uint8_t Char(int x, int y) const;
  std::uint8_t Attr(int x, int y) const;
  // A row (or part of it, from x, count cells) as CP437 bytes or as UTF-8.
  std::string RowText(int y, int x = 0, int count = -1) const;
  std::string RowUtf8(int y, int x = 0, int count = -1) const;
  std::string RowAttrs(int y, int x = 0, int count = -1) const;  // attribute bytes
  const TCursorState& Cursor() const { return cursor_; }

 private:
  struct Step {
    bool is_event = false;
    TEvent ev;
    std::function<void()> action;  // empty with !is_event: an idle poll
  };

  TPoint size_;
  PaletteKind kind_;
  TScreenBuffer shown_;
  TCursorState cursor_;
  std::deque<Step> script_;
  // Idle polls allowed after the script ran out, before THeadlessInputExhausted.
  static constexpr int kIdleAllowance = 3;
  int idle_left_ = kIdleAllowance;
};

}  // namespace kvn::tv
