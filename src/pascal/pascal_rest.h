#pragma once

#include <string>
#include <string_view>
#include <vector>

// "The rest": the normalised Pascal text still to be read, shared by every reading operation of
// the import. It is an offset into the text, so that nothing is copied or scanned again per token;
// the only thing ever put in front of it that was not taken from there is the word "else".

namespace velmora {

// A token: a quoted string, a word, the blank token " ", the empty token or one other character.
struct TPascalToken {
  std::string_view Text;
  bool FromFront = false;  // the "else" that was put in front of the rest

  bool Empty() const { return Text.empty(); }
  // The empty token or the blank token: nothing that starts or ends a statement.
  bool Blank() const { return Text.empty() || Text == " "; }
};

class TPascalRest {
 public:
  explicit TPascalRest(std::string text);

  bool Empty() const { return !else_in_front_ && pos_ >= text_.size(); }

  // Cuts the next token off the rest. CR and LF give the empty token, and so does a blank that
  // another blank or the end follows; a quote character takes everything up to its partner (or
  // to the end).
  TPascalToken NextToken();

  // Puts the token that NextToken gave last back in front of the rest.
  void PutBack(const TPascalToken& token);

  // Puts the word "else" in front of the rest (whatever case the ELSE that was read had).
  void PutElseInFront() { else_in_front_ = true; }

  // Looks for one blank followed by keyword ("THEN", "DO" or the word "OF") in the upper-cased
  // rest, ignoring quotes and word ends. When found, the text in front of it, trimmed, goes to
  // `before`, and the rest continues after the keyword; otherwise nothing changes.
  bool TakeUpToKeyword(std::string_view keyword, std::string& before);

 private:
  // Positions of " THEN", " DO" and " OF" (any letter case) in the whole text, in order: found
  // once, so that a keyword that never comes is not searched for again and again.
  const std::vector<size_t>& Occurrences(std::string_view keyword);

  std::string text_;
  size_t pos_ = 0;
  bool else_in_front_ = false;
  std::vector<size_t> then_at_;
  std::vector<size_t> do_at_;
  std::vector<size_t> of_at_;
};

}  // namespace velmora
