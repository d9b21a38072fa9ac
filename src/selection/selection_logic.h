// What the selection dialog's commands and its initial choice do to the lists, kept apart
// from the views so that it runs (and is tested) without a screen. The dialog mirrors
// its list boxes into a SelectionState, applies one of these operations and focuses the
// list boxes where the state says.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_list.h"
#include "config/mail_type.h"
#include "config/settings.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "resources/board_macro.h"
#include "resources/fresh_pick.h"

namespace kvn {

// The dialog's own commands; OK (10), cancel (11) and quit (1) are the framework's.
inline constexpr std::uint16_t cmShuffleAll = 100;
inline constexpr std::uint16_t cmShuffleSig = 101;
inline constexpr std::uint16_t cmShuffleTag = 102;
inline constexpr std::uint16_t cmShuffleOrigin = 103;
inline constexpr std::uint16_t cmSaveList = 105;
inline constexpr std::uint16_t cmNewEntry = 106;
inline constexpr std::uint16_t cmEditEntry = 107;
inline constexpr std::uint16_t cmFirstEntry = 108;
inline constexpr std::uint16_t cmLastEntry = 109;
inline constexpr std::uint16_t cmWriteMessage = 110;

// The longest text the entry editor takes and gives back.
inline constexpr std::size_t kEntryEditWidth = 75;

// The view of the selection dialog that has the focus.
enum class Pane { kSignatures, kTaglines, kOrigins, kPreview, kOkButton, kCancelButton };

// One list as the commands see it. With count 0 there is no focused entry and
// `focused` stays 0.
struct ListPos {
  std::size_t count = 0;
  std::size_t focused = 0;
};

// NoRepeat: how lately each entry of a list was chosen, for the picks to leave out.
struct RecentChoices {
  RecentRank signatures;
  RecentRank taglines;
  RecentRank origins;
};

struct SelectionState {
  ListPos signatures;
  ListPos taglines;
  ListPos origins;  // unused while !origins_shown
  bool origins_shown = true;
  // How many leading signature blocks a random signature is drawn from; 0: no
  // signature shuffling for this mail type.
  std::size_t signature_shuffle_bound = 0;
  // With NoRepeat the picks leave out the focused entry (a re-pick) and the lately
  // chosen ones (PickFresh); nullptr: every pick is one plain draw. Borrowed for the
  // operation at hand.
  const RecentChoices* recent = nullptr;
};

// Origins exist for echomail always, for netmail only with SetNMOrigin.
bool OriginListShown(MailType mail_type, const Settings& settings);

// MaxNMShuffle / MaxEMShuffle when it lies in 1..blocks, else all blocks; 0 when
// signature shuffling is off for the mail type.
std::size_t SignatureShuffleBound(MailType mail_type, const Settings& settings, std::size_t blocks);

// FastRunNM for netmail, FastRunEM for echomail.
bool FastRunApplies(MailType mail_type, const Settings& settings);

// The start entries of the three lists, once the counts are known: the tagline, the
// origin, then the signature, in this order, each with at most one draw. Sets the
// signature shuffle bound. The macro's tagline number applies always, its origin number
// only with ShuffleOrg, its signature number only while signatures are shuffled. Macro
// numbers count entries from 1; 0 chooses nothing.
void ChooseInitialEntries(SelectionState& state, MailType mail_type, const Settings& settings,
                          const std::optional<BoardMacro>& macro, Random& random);

// Alt+S, Alt+T, Alt+O and Alt+A: one draw per list (Alt+A: signature, tagline, origin).
// Alt+T draws whatever ShuffleTag says; Alt+O does nothing without origins.
void ShuffleSignature(SelectionState& state, Random& random);
void ShuffleTagline(SelectionState& state, Random& random);
void ShuffleOrigin(SelectionState& state, Random& random);
void ShuffleAll(SelectionState& state, Random& random);

// Home and End: the focused one of tagline, origin and signature list goes to its
// first or last entry; the preview, the buttons and empty lists stay.
void MoveToListEnd(SelectionState& state, Pane focus, bool to_last);

// Which list F10, Einfg and Alt+E work on: the tagline or the origin list when it has
// the focus, else none (signatures are never edited or saved).
enum class EntryTarget { kNone, kTaglines, kOrigins };
EntryTarget FocusedEntryTarget(const SelectionState& state, Pane focus);

// A list's label, "Tagline" or "Origin", with a "*" while the list holds unsaved changes.
std::string ListLabel(std::string_view name, bool changed);

// The status line's notice after a save shows for two seconds.
bool NoticeOver(const DateTime& since, const DateTime& now);

// F10, Einfg and Alt+E are enabled unless the preview or a button has the focus.
bool EditingCommandsEnabled(Pane focus);

// The editor's starting text: the focused entry cut to 75 characters, empty for an
// empty list (also for a new entry, which starts as a copy of the focused one).
std::string EntryEditStart(const TextList& entries, const ListPos& pos);

// What a confirmed editor result does: empty changes nothing; editing replaces the
// focused entry in place (nothing on an empty list or when the text is the same); a new entry goes
// in at the focused index, pushing the rest down, and the focus stays on it. Returns true when the
// list changed.
bool ApplyEntryEdit(TextList& entries, ListPos& pos, const std::string& result, bool edit);

}  // namespace kvn
