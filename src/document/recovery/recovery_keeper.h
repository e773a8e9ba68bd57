#pragma once

#include <chrono>
#include <ctime>
#include <optional>
#include <string>

#include "document/document.h"
#include "document/recovery/recovery_store.h"
#include "document/user_dialogs.h"

// Keeps a recovery copy of the document while it has unsaved changes, and offers at start the
// copies that editors which no longer run left behind. The editor's window brings the time: it
// calls StateChanged whenever the document changes and WriteIfBehind when the wait it was given
// is over or the application loses the focus.

namespace velmora {

class TRecoveryKeeper {
 public:
  using TClock = std::chrono::steady_clock;
  // The copy is written at most this often while the user edits.
  static constexpr TClock::duration kInterval = std::chrono::seconds(30);

  TRecoveryKeeper(TDocument& document, TRecoveryStore& store,
                  TClock::duration interval = kInterval);

  // The document changed (its tree, its modified state or its file). A document without unsaved
  // changes has no copy: it is removed at once. Otherwise: how long to wait before WriteIfBehind,
  // none when the copy is up to date.
  std::optional<TClock::duration> StateChanged(TClock::time_point now);
  // Writes the copy when the document has unsaved changes the copy does not hold. A failed write
  // is tried again at the next call; the user is not troubled with it. True when the copy is up
  // to date afterwards.
  bool WriteIfBehind(TClock::time_point now);
  // The document was discarded or the editor ends normally: the copy goes.
  void Discard();

  // Offers the copies left by editors that no longer run, newest first, each with "Es wurde ein
  // nicht gespeichertes Dokument gefunden (Stand: TIME). Wiederherstellen?". "Ja" restores the
  // copy as a modified document with its file name, and the copy passes to this editor; "Nein"
  // deletes it. After one is restored the others stay for a later start. True when one was
  // restored.
  bool OfferLeftCopies(IUserDialogs& dialogs, TClock::time_point now);

 private:
  TDocument& document_;
  TRecoveryStore& store_;
  TClock::duration interval_;
  std::optional<TClock::time_point> last_write_;
  // The state the copy holds.
  std::optional<TModifiedState::TVersion> written_;
};

// The question for a left copy written at time: "Es wurde ein nicht gespeichertes Dokument
// gefunden (Stand: 14.03.2025 16:05). Wiederherstellen?" (local time).
std::string RecoveryQuestion(std::time_t time);

}  // namespace velmora
