#include "document/recovery/recovery_keeper.h"

#include <algorithm>

#include "model/translation.h"

namespace velmora {

std::string RecoveryQuestion(std::time_t time) {
  std::tm local {};
  char when[32] = "?";
  if (::localtime_r(&time, &local)) std::strftime(when, sizeof when, "%d.%m.%Y %H:%M", &local);
  return Substituted(Tr("document",
                        "Es wurde ein nicht gespeichertes Dokument gefunden (Stand: %1). "
                        "Wiederherstellen?"),
                     {when});
}

TRecoveryKeeper::TRecoveryKeeper(TDocument& document, TRecoveryStore& store,
                                 TClock::duration interval)
    : document_(document), store_(store), interval_(interval) {}

std::optional<TRecoveryKeeper::TClock::duration> TRecoveryKeeper::StateChanged(
    TClock::time_point now) {
  if (!document_.Modified()) {
    Discard();
    return std::nullopt;
  }
  if (written_ == document_.StateVersion() && store_.HasCopy()) return std::nullopt;
  if (!last_write_) return TClock::duration::zero();
  return std::max(TClock::duration::zero(), *last_write_ + interval_ - now);
}

bool TRecoveryKeeper::WriteIfBehind(TClock::time_point now) {
  if (!document_.Modified()) return true;
  if (written_ == document_.StateVersion() && store_.HasCopy()) return true;
  if (!store_.IsOpen()) return false;
  last_write_ = now;
  if (store_.Write(document_.Root(), {document_.FileName(), document_.FileStamp()})) return false;
  written_ = document_.StateVersion();
  return true;
}

void TRecoveryKeeper::Discard() {
  if (store_.HasCopy()) store_.Remove();
  written_.reset();
}

bool TRecoveryKeeper::OfferLeftCopies(IUserDialogs& dialogs, TClock::time_point now) {
  bool restored = false;
  for (const TLeftCopy& left : store_.ClaimLeftCopies()) {
    if (restored) {
      store_.Release(left);
      continue;
    }
    TReadResult read = store_.Read(left);
    if (read.Error) {
      dialogs.ShowError(ErrorBoxText(Substituted(
          Tr("document", "Die Wiederherstellungskopie %1 kann nicht gelesen werden: %2"),
          {left.CopyPath, read.Error.Message})));
      store_.Release(left);
      continue;
    }
    if (!dialogs.AskYesNo(RecoveryQuestion(left.Time), true)) {
      store_.Delete(left);
      continue;
    }
    document_.Restore(std::move(read.Root), left.Info.FileName, left.Info.Stamp);
    restored = true;
    // The work passes to this editor's copy; the old one goes only once the new one is written.
    if (WriteIfBehind(now)) {
      store_.Delete(left);
    } else {
      store_.Release(left);
    }
  }
  return restored;
}

}  // namespace velmora
