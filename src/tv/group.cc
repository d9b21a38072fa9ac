/*
 * Ties a view to the subviews it owns: one vector gives their drawing order, Tab order and place
 * in the data record, and current_ points into it without owning. HandleEvent picks the views to
 * try for an event and leaves the checks on state, phase and mask to DoHandleEvent. For a modal
 * run, ExecView makes a view current and calls its Execute, which for a group loops until EndModal
 * stores a nonzero command that Valid accepts. Inserting, removing and selecting keep the owner
 * pointer, state flags and screen in step.
 */
#include "tv/group.h"

#include <algorithm>

#include "tv/cell_writer.h"

namespace kvn::tv {
namespace {

// One comparison tests both flags: sfVisible must be set and sfDisabled clear.
bool Selectable(const TView& v) {
  return (v.state & (sfVisible | sfDisabled)) == sfVisible && (v.options & ofSelectable);
}

}  // namespace

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
  options |= ofSelectable;
  // DoHandleEvent drops events missing from a view's mask, so a narrower mask on a nested group
  // would cut off its subviews too.
  event_mask = 0xFFFF;
}

TGroup::~TGroup() {
  current_ = nullptr;
  // Later views first, so that nothing outlives a view it lies on.
  while (!subviews_.empty()) subviews_.pop_back();
}

TView* TGroup::Insert(std::unique_ptr<TView> view) {
  return InsertBefore(std::move(view), nullptr);
}

TView* TGroup::InsertBefore(std::unique_ptr<TView> view, TView* target) {
  if (!view || view->owner != nullptr) return nullptr;
  TView* raw = view.get();
  // A view 30 columns wide in a group of 80 gets x = 25.
  if (raw->options & ofCenterX) raw->origin.x = (size.x - raw->size.x) / 2;
  if (raw->options & ofCenterY) raw->origin.y = (size.y - raw->size.y) / 2;
  // The view stays hidden until its owner, its place in the order and the selection are settled;
  // only then is it drawn.
  const std::uint16_t saved = raw->state;
  raw->state = static_cast<std::uint16_t>(raw->state & ~sfVisible);
  raw->owner = this;
  // A null or unknown target matches nothing, so pos is end() and the view goes on top.
  auto pos = std::find_if(subviews_.begin(), subviews_.end(),
                          [&](const std::unique_ptr<TView>& v) { return v.get() == target; });
  subviews_.insert(pos, std::move(view));
  // Selectable() would fail here, because sfVisible has just been cleared.
  if (current_ == nullptr && (raw->options & ofSelectable) && !(raw->state & sfDisabled)) {
    SetCurrent(raw, SelectMode::kNormal);
  }
  if (saved & sfVisible) {
    raw->state = static_cast<std::uint16_t>(raw->state | sfVisible);
    TRect under = raw->GetBounds();
    if (raw->state & sfShadow) under.b += kShadowSize;
    // Redrawing the whole area in order, not just the new view, lets views above it cover it
    // again.
    DrawSubviews(under);
  }
  if (saved & sfActive) raw->SetState(sfActive, true);
  return raw;
}

std::unique_ptr<TView> TGroup::Remove(TView* view) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(),
                         [&](const std::unique_ptr<TView>& v) { return v.get() == view; });
  if (it == subviews_.end()) return nullptr;
  const bool was_visible = view->state & sfVisible;
  if (view == current_) {
    // Hand the focus to another view first, so that the state flags stay consistent.
    view->state = static_cast<std::uint16_t>(view->state & ~sfVisible);
    // ResetCurrent keeps a current view that is still selectable; hiding this one first makes it
    // look for another.
    ResetCurrent();
    if (current_ == view) SetCurrent(nullptr, SelectMode::kNormal);
    if (was_visible) view->state = static_cast<std::uint16_t>(view->state | sfVisible);
  }
  TRect under = view->GetBounds();
  if (view->state & sfShadow) under.b += kShadowSize;
  std::unique_ptr<TView> owned = std::move(*it);
  subviews_.erase(it);
  // InsertBefore refuses a view with an owner, so this lets the caller insert it again.
  owned->owner = nullptr;
  if (was_visible) DrawSubviews(under);
  return owned;
}

void TGroup::Destroy(TView* view) {
  Remove(view).reset();
}

void TGroup::BringToFront(TView* view) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(),
                         [&](const std::unique_ptr<TView>& v) { return v.get() == view; });
  if (it == subviews_.end() || it + 1 == subviews_.end()) return;
  // The local pointer keeps the view alive while the vector shifts, so current_ stays valid if it
  // points here.
  std::unique_ptr<TView> owned = std::move(*it);
  subviews_.erase(it);
  subviews_.push_back(std::move(owned));
  view->DrawView();
}

// The old view loses the focus before its selection, and the new one is selected before it gets
// the focus. Focus flags move only while the group itself is focused. kEnter leaves the old view
// marked selected, and kLeave does not select the new one again, so a modal run does not disturb
// the selection beneath it.
void TGroup::SetCurrent(TView* view, SelectMode mode) {
  if (current_ == view) return;
  TView* old = current_;
  if (old != nullptr && (state & sfFocused)) old->SetState(sfFocused, false);
  if (old != nullptr && mode != SelectMode::kEnter) old->SetState(sfSelected, false);
  current_ = view;
  if (view != nullptr && mode != SelectMode::kLeave) view->SetState(sfSelected, true);
  if (view != nullptr && (state & sfFocused)) view->SetState(sfFocused, true);
}

TView* TGroup::FindNext(bool backwards) const {
  const auto n = static_cast<long>(subviews_.size());
  if (n == 0) return nullptr;
  long start = -1;
  for (long i = 0; i < n; ++i) {
    if (subviews_[static_cast<std::size_t>(i)].get() == current_) start = i;
  }
  // With no current view, start lies one step before the first candidate: forwards from n - 1 the
  // next index is 0, backwards from 0 it is n - 1.
  if (start < 0) start = backwards ? 0 : n - 1;
  long i = start;
  for (long k = 0; k < n; ++k) {
    i = backwards ? (i - 1 + n) % n : (i + 1) % n;
    TView* v = subviews_[static_cast<std::size_t>(i)].get();
    if (v == current_) break;
    if (Selectable(*v)) return v;
  }
  return nullptr;
}

void TGroup::SelectNext(bool backwards) {
  if (TView* next = FindNext(backwards)) next->Select();
}

bool TGroup::FocusNext(bool backwards) {
  TView* next = FindNext(backwards);
  // Having no other view to go to counts as success; false means that the next view did not take
  // the focus.
  return next == nullptr || next->Focus();
}

void TGroup::ResetCurrent() {
  if (current_ != nullptr && Selectable(*current_)) return;
  TView* first = nullptr;
  for (const auto& v : subviews_) {
    if (Selectable(*v)) {
      first = v.get();
      break;
    }
  }
  SetCurrent(first, SelectMode::kNormal);
}

void TGroup::ForEach(const std::function<void(TView&)>& fn) const {
  // fn may insert or remove subviews, which would invalidate iterators. The copy is walked
  // instead, and a pointer is looked up among the subviews before it is used.
  std::vector<TView*> snapshot;
  snapshot.reserve(subviews_.size());
  for (const auto& v : subviews_) snapshot.push_back(v.get());
  for (TView* v : snapshot) {
    const bool still_here =
        std::any_of(subviews_.begin(), subviews_.end(),
                    [&](const std::unique_ptr<TView>& s) { return s.get() == v; });
    if (still_here) fn(*v);
  }
}

TView* TGroup::ViewAt(TPoint screen_point) const {
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    if ((*it)->ContainsMouse(TEvent::MouseAt(evMouseDown, screen_point))) return it->get();
  }
  return nullptr;
}

std::uint16_t TGroup::ExecView(TView* view) {
  if (view == nullptr) return cmCancel;
  const std::uint16_t saved_options = view->options;
  TView* saved_current = current_;
  // Without ofSelectable, Tab movement and ResetCurrent pass over the view during the run; the
  // saved options return afterwards.
  view->options = static_cast<std::uint16_t>(view->options & ~ofSelectable);
  view->SetState(sfModal, true);
  SetCurrent(view, SelectMode::kEnter);
  const std::uint16_t result = view->Execute();
  if (saved_current != view) SetCurrent(saved_current, SelectMode::kLeave);
  view->SetState(sfModal, false);
  view->options = saved_options;
  return result;
}

std::uint16_t TGroup::Execute() {
  do {
    // Cleared for each round, so a command that Valid refuses does not end the next round at once.
    end_state_ = 0;
    do {
      TEvent ev;
      GetEvent(ev);
      HandleEvent(ev);
    } while (end_state_ == 0);
  } while (!Valid(end_state_));
  return end_state_;
}

void TGroup::EndModal(std::uint16_t command) {
  // The group being run modally stores the command for its own loop; otherwise the base class
  // handles the request.
  if (state & sfModal) {
    end_state_ = command;
  } else {
    TView::EndModal(command);
  }
}

void TGroup::Draw() {
  for (const auto& v : subviews_) {
    if (v->state & sfVisible) v->DrawView();
  }
}

void TGroup::DrawSubviews(const TRect& r) {
  if (!Exposed()) return;
  for (const auto& v : subviews_) {
    if (!(v->state & sfVisible)) continue;
    TRect area = v->GetBounds();
    if (v->state & sfShadow) area.b += kShadowSize;
    if (!area.Intersect(r).Empty()) v->DrawView();
  }
}

void TGroup::ChangeBounds(const TRect& bounds) {
  // Subview positions are relative to the group, so a plain move gives a zero delta and leaves
  // them alone.
  const TPoint delta = (bounds.b - bounds.a) - size;
  origin = bounds.a;
  size = bounds.b - bounds.a;
  if (delta.x != 0 || delta.y != 0) {
    for (const auto& v : subviews_) {
      TRect r;
      v->CalcBounds(r, delta);
      // The subview redraws below, with the whole group.
      const std::uint16_t saved = v->state;
      v->state = static_cast<std::uint16_t>(v->state & ~sfVisible);
      v->ChangeBounds(r);
      v->state = saved;
    }
  }
  DrawView();
}

void TGroup::SetState(std::uint16_t a_state, bool enable) {
  TView::SetState(a_state, enable);
  // Active and dragging apply to the whole tree, while the focus follows the single path of
  // current views.
  if (a_state & (sfActive | sfDragging)) {
    for (const auto& v : subviews_) v->SetState(a_state & (sfActive | sfDragging), enable);
  }
  if ((a_state & sfFocused) && current_ != nullptr) current_->SetState(sfFocused, enable);
}

void TGroup::DoHandleEvent(TView* view, TEvent& ev) {
  if (view == nullptr || ev.what == evNothing) return;
  // Disabled views still receive other events, such as broadcasts.
  if ((view->state & sfDisabled) && (ev.what & (positionalEvents | focusedEvents))) return;
  switch (phase) {
    case Phase::kPreProcess:
      if (!(view->options & ofPreProcess)) return;
      break;
    case Phase::kPostProcess:
      if (!(view->options & ofPostProcess)) return;
      break;
    case Phase::kFocused:
      break;
  }
  if (ev.what & view->event_mask) view->HandleEvent(ev);
}

void TGroup::HandleEvent(TEvent& ev) {
  TView::HandleEvent(ev);
  if (ev.what == evNothing) return;
  if (ev.what & focusedEvents) {
    // A view that handles the event clears it to evNothing, which makes DoHandleEvent skip the
    // remaining views and passes. The phase ends as kFocused, so later dispatch is not filtered by
    // the pre- or post-process options.
    phase = Phase::kPreProcess;
    ForEach([&](TView& v) { DoHandleEvent(&v, ev); });
    phase = Phase::kFocused;
    DoHandleEvent(current_, ev);
    phase = Phase::kPostProcess;
    ForEach([&](TView& v) { DoHandleEvent(&v, ev); });
    phase = Phase::kFocused;
  } else if (ev.what & positionalEvents) {
    phase = Phase::kFocused;
    DoHandleEvent(ViewAt(ev.mouse.where), ev);
  } else {
    phase = Phase::kFocused;
    ForEach([&](TView& v) { DoHandleEvent(&v, ev); });
  }
}

bool TGroup::Valid(std::uint16_t command) {
  // Releasing the focus concerns the current view alone, and only if it has ofValidate; other
  // commands need the consent of all subviews.
  if (command == cmReleasedFocus) {
    return current_ == nullptr || !(current_->options & ofValidate) || current_->Valid(command);
  }
  for (const auto& v : subviews_) {
    if (!v->Valid(command)) return false;
  }
  return true;
}

std::size_t TGroup::DataSize() const {
  std::size_t n = 0;
  for (const auto& v : subviews_) n += v->DataSize();
  return n;
}

void TGroup::GetData(std::span<TDataField> record) {
  std::size_t at = 0;
  for (const auto& v : subviews_) {
    const std::size_t n = v->DataSize();
    if (n == 0) continue;
    // Fields are handed out in insertion order, and a view that does not fit ends the walk. With
    // sizes 1, 0 and 2 and a record of 2 fields, the first view gets field 0 and the third gets
    // nothing, since 1 + 2 > 2.
    if (at + n > record.size()) return;
    v->GetData(record.subspan(at, n));
    at += n;
  }
}

void TGroup::SetData(std::span<const TDataField> record) {
  std::size_t at = 0;
  for (const auto& v : subviews_) {
    const std::size_t n = v->DataSize();
    if (n == 0) continue;
    // The walk must match GetData, so that a record read from the group goes back to the same
    // views.
    if (at + n > record.size()) return;
    v->SetData(record.subspan(at, n));
    at += n;
  }
}

}  // namespace kvn::tv
