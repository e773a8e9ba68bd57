#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

// The lines of input a run is given, in order. A run that records keeps the lines it took, so that
// going back gives them back and running forward again takes them anew without asking.

namespace velmora::run {

class TInputLines {
 public:
  // Keep the lines taken (a recording run) instead of letting them go.
  void KeepTaken() { keep_ = true; }

  void Supply(std::string line) {
    bytes_ += line.size();
    lines_.push_back(std::move(line));
  }
  void End() { ended_ = true; }
  bool Ended() const { return ended_; }
  bool HasLine() const { return taken_ < lines_.size(); }
  // The lines given and not yet taken.
  size_t Waiting() const { return lines_.size() - taken_; }
  const std::string& Next() const { return lines_[taken_]; }
  void Take() {
    ++read_;
    if (keep_) {
      ++taken_;
    } else {
      bytes_ -= lines_.front().size();
      lines_.pop_front();
    }
  }
  // The line taken last is given back.
  void Untake() {
    --taken_;
    --read_;
  }
  // How many lines the run has read (taken and not given back).
  uint64_t Read() const { return read_; }
  // The oldest `count` lines taken will not be given back.
  void ForgetTaken(size_t count) {
    for (size_t i = 0; i < count && taken_ > 0; ++i, --taken_) {
      bytes_ -= lines_.front().size();
      lines_.pop_front();
    }
  }
  // The bytes of the lines kept.
  size_t Bytes() const { return bytes_; }

 private:
  std::deque<std::string> lines_;
  size_t taken_ = 0;  // the lines before it were taken
  size_t bytes_ = 0;
  uint64_t read_ = 0;
  bool keep_ = false;
  bool ended_ = false;
};

}  // namespace velmora::run
