#include "document/history/modified_state.h"

namespace velmora {

void TModifiedState::Changed() {
  current_ = ++last_made_;
  Notify();
}

void TModifiedState::BackTo(TVersion version) {
  if (version == current_) return;
  current_ = version;
  Notify();
}

void TModifiedState::MarkClean() {
  if (clean_ == current_) return;
  clean_ = current_;
  Notify();
}

void TModifiedState::MarkNoneClean() {
  if (clean_ == kNoState) return;
  clean_ = kNoState;
  Notify();
}

void TModifiedState::CopyTaken(TVersion version) {
  copies_.push_front(version);
  while (copies_.size() > static_cast<size_t>(slots_)) copies_.pop_back();
}

void TModifiedState::NewestDropped() {
  if (!copies_.empty()) copies_.pop_front();
}

void TModifiedState::Notify() const {
  if (listener_) listener_();
}

}  // namespace velmora
