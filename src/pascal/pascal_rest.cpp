#include "pascal/pascal_rest.h"

#include <algorithm>

#include "pascal/pascal_text.h"

namespace velmora {

TPascalRest::TPascalRest(std::string text) : text_(std::move(text)) {
  // Every blank is looked at once for both keywords.
  for (size_t at = text_.find(' '); at != std::string::npos; at = text_.find(' ', at + 1)) {
    const std::string_view behind = std::string_view(text_).substr(at + 1);
    if (StartsWithUpperCased(behind, "THEN")) then_at_.push_back(at);
    if (StartsWithUpperCased(behind, "DO")) do_at_.push_back(at);
    // OF only as a word of its own: "case x of", not "x offset".
    if (StartsWithUpperCased(behind, "OF") && (behind.size() == 2 || !IsWordChar(behind[2]))) {
      of_at_.push_back(at);
    }
  }
}

TPascalToken TPascalRest::NextToken() {
  if (else_in_front_) {
    else_in_front_ = false;
    return {"else", true};
  }
  const std::string_view text(text_);
  if (pos_ >= text.size()) return {};
  const size_t start = pos_;
  const char c = text[start];
  if (IsQuote(c)) {
    const size_t partner = text.find(c, start + 1);
    pos_ = partner == std::string_view::npos ? text.size() : partner + 1;
  } else if (IsWordChar(c)) {
    pos_ = start + 1;
    while (pos_ < text.size() && IsWordChar(text[pos_])) ++pos_;
  } else {
    pos_ = start + 1;
    if (c == '\r' || c == '\n') return {};
    if (c == ' ' && (pos_ >= text.size() || text[pos_] == ' ')) return {};
  }
  return {text.substr(start, pos_ - start), false};
}

void TPascalRest::PutBack(const TPascalToken& token) {
  if (token.FromFront) {
    else_in_front_ = true;
  } else {
    // A token from the text ends at pos_, so going back by its length is right only for the last
    // one read. An empty token moves nothing: a CR or LF once read stays consumed.
    pos_ -= token.Text.size();
  }
}

const std::vector<size_t>& TPascalRest::Occurrences(std::string_view keyword) {
  if (keyword == "OF") return of_at_;
  return keyword == "THEN" ? then_at_ : do_at_;
}

bool TPascalRest::TakeUpToKeyword(std::string_view keyword, std::string& before) {
  const std::vector<size_t>& at = Occurrences(keyword);
  // A blank exactly at pos_ still counts; earlier ones are passed over.
  const auto found = std::lower_bound(at.begin(), at.end(), pos_);
  if (found == at.end()) return false;
  std::string_view front = std::string_view(text_).substr(pos_, *found - pos_);
  if (else_in_front_) {
    before = TrimText(std::string("else") + std::string(front));
    else_in_front_ = false;
  } else {
    before = TrimText(front);
  }
  // With the blank at 6 and "THEN", reading goes on at 6 + 1 + 4 = 11.
  pos_ = *found + 1 + keyword.size();
  return true;
}

}  // namespace velmora
