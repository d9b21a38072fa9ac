// TGroup: a view that owns subviews. Subviews are kept in insertion order, which is
// both the Tab order and the drawing order (later views lie on top). One subview is
// the current one (selected); it receives the focused events.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "tv/view.h"

namespace kvn::tv {

// How SetCurrent treats the old and the new current view.
enum class SelectMode { kNormal, kEnter, kLeave };

// The pass of a focused event through a group (TGroup::phase).
enum class Phase { kFocused, kPreProcess, kPostProcess };

class TGroup : public TView {
 public:
  explicit TGroup(const TRect& bounds);
  ~TGroup() override;

  // Inserts on top of all subviews (centring it first with ofCenterX/ofCenterY) and
  // shows it; returns the view, which the group now owns. A view that is null or has an
  // owner already is refused (and destroyed): nullptr. The new view becomes the
  // current one only while the group has none, so the first selectable view inserted
  // is current (and focused once the group is): no SelectNext is needed after building.
  TView* Insert(std::unique_ptr<TView> view);
  template <class T>
  T* Insert(std::unique_ptr<T> view) {
    return static_cast<T*>(Insert(std::unique_ptr<TView>(std::move(view))));
  }
  // Inserts just below `target` (nullptr: on top).
  TView* InsertBefore(std::unique_ptr<TView> view, TView* target);
  // Takes a subview out; the caller owns it afterwards.
  std::unique_ptr<TView> Remove(TView* view);
  // Removes and deletes a subview.
  void Destroy(TView* view);
  // Moves a subview to the top of the drawing order (and the end of the Tab order).
  void BringToFront(TView* view);

  const std::vector<std::unique_ptr<TView>>& Subviews() const { return subviews_; }
  TView* Current() const { return current_; }
  void SetCurrent(TView* view, SelectMode mode);
  // Moves the focus to the next (or previous) visible, enabled, selectable subview in
  // insertion order, wrapping around.
  void SelectNext(bool backwards);
  bool FocusNext(bool backwards);
  TView* FindNext(bool backwards) const;
  // Keeps the current view while it can hold the focus, else makes the first visible,
  // enabled, selectable subview current.
  void ResetCurrent();
  void ForEach(const std::function<void(TView&)>& fn) const;
  // The subview under a screen point, topmost first; nullptr when none.
  TView* ViewAt(TPoint screen_point) const;

  // Runs `view` (a subview, or inserted for the run) modally and returns the command
  // that ended it.
  std::uint16_t ExecView(TView* view);
  std::uint16_t Execute() override;
  void EndModal(std::uint16_t command) override;

  void Draw() override;
  // Redraws the subviews that meet `r` (in this group's coordinates).
  void DrawSubviews(const TRect& r);
  void Redraw() { DrawView(); }
  void ChangeBounds(const TRect& bounds) override;
  void SetState(std::uint16_t a_state, bool enable) override;
  void HandleEvent(TEvent& ev) override;
  bool Valid(std::uint16_t command) override;

  std::size_t DataSize() const override;
  void GetData(std::span<TDataField> record) override;
  void SetData(std::span<const TDataField> record) override;

  Phase phase = Phase::kFocused;

 protected:
  // Hands `ev` to `view` in the current phase, as the dispatch rules say.
  void DoHandleEvent(TView* view, TEvent& ev);

 private:
  std::vector<std::unique_ptr<TView>> subviews_;
  TView* current_ = nullptr;
  std::uint16_t end_state_ = 0;
};

}  // namespace kvn::tv
