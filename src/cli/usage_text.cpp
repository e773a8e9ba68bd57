#include "cli/usage_text.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "cli/cli_messages.h"
#include "cli/commands.h"

namespace velmora::cli {
namespace {

constexpr size_t kWidth = 80;
constexpr std::string_view kProgram = "velmora-cli ";
// Where the help says what a command or an option does.
constexpr size_t kCommandColumn = 10;
constexpr size_t kOptionColumn = 19;

// Columns a UTF-8 text takes: one a character.
size_t Columns(std::string_view text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The pieces, each after a blank, on lines that start with `first` and then with `indent`
// blanks; a piece goes on a new line where it would reach beyond the width.
std::string Lines(std::string_view first, size_t indent, const std::vector<std::string>& pieces) {
  std::string text(first);
  size_t column = Columns(first.substr(first.rfind('\n') + 1));
  bool lineEmpty = true;
  for (const std::string& piece : pieces) {
    if (!lineEmpty && column + 1 + Columns(piece) > kWidth) {
      text += '\n';
      text.append(indent, ' ');
      column = indent;
      lineEmpty = true;
    }
    if (!lineEmpty) {
      text += ' ';
      ++column;
    }
    text += piece;
    column += Columns(piece);
    lineEmpty = false;
  }
  return text + '\n';
}

// The words of a text, for Lines.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  size_t start = 0;
  while (start < text.size()) {
    const size_t blank = std::min(text.find(' ', start), text.size());
    if (blank > start) words.emplace_back(text.substr(start, blank - start));
    start = blank + 1;
  }
  return words;
}

std::string ValueOf(const TCommandOption& o) {
  return msg::Text(o.Value.empty() ? o.Option->Value : o.Value);
}
std::string DoesOf(const TCommandOption& o) {
  return msg::Text(o.Does.empty() ? o.Option->Does : o.Does);
}

// "--block PFAD", "--print".
std::string Written(const TOption& option, std::string_view value) {
  std::string text(option.Name);
  if (!value.empty()) (text += ' ') += value;
  return text;
}

// The command's usage line after `first` (the heading or as many blanks).
std::string UsageLine(const TCommand& command, std::string_view first) {
  std::vector<std::string> pieces = {std::string(kProgram) + std::string(command.Name)};
  const std::string argument = msg::Text(command.Argument);
  pieces.emplace_back(command.ArgumentOptional ? "[" + argument + "]" : argument);
  for (const TCommandOption& o : command.Options) {
    const std::string written = Written(*o.Option, ValueOf(o));
    if (o.Needed) {
      pieces.push_back(written);
    } else {
      pieces.push_back("[" + written + "]" + (o.Option->AddsUp ? "..." : ""));
    }
  }
  return Lines(first, Columns(first) + kProgram.size(), pieces);
}

std::string UsageLines(const TCommand* command) {
  const std::string usage = msg::Text(msg::kUsage);
  if (command) return UsageLine(*command, usage);
  std::string text;
  // The usage lines and the help's columns start where the heading ends.
  const std::string blanks(Columns(usage), ' ');
  for (const TCommand& c : Commands()) {
    text += UsageLine(c, text.empty() ? usage : std::string_view(blanks));
  }
  return text;
}

// A line of a list of names (commands or options) and what they do: the name in its column,
// what it does beside it, or below it when the name is too long.
std::string ListLine(std::string_view name, std::string_view does, size_t column) {
  std::string first = "  " + std::string(name);
  if (Columns(first) < column) {
    first.append(column - Columns(first), ' ');
  } else {
    first += '\n' + std::string(column, ' ');
  }
  return Lines(first, column, Words(does));
}

}  // namespace

std::string UsageErrorText(const TCommand* command) {
  return UsageLines(command) + msg::MoreHelp(command ? command->Name : "", kHelpOption) + '\n';
}

std::string HelpText(const TCommand* command) {
  std::string text = UsageLines(command) + '\n';
  if (!command) {
    // Every command and what it does; the options are told in each command's help.
    text += msg::Text(msg::kCommandsHeading) + '\n';
    for (const TCommand& c : Commands()) {
      text += ListLine(c.Name, msg::Text(c.Does), kCommandColumn);
    }
    return text + '\n' + msg::Text(msg::kOptionForms) + '\n' + msg::Text(msg::kPathForm) + '\n' +
           msg::Text(msg::kCommandHelp) + '\n';
  }
  text += Lines("", 0, Words(msg::Text(command->Does)));
  if (command->Options.empty()) return text;
  text += '\n' + msg::Text(msg::kOptionsHeading) + '\n';
  bool paths = false;
  for (const TCommandOption& o : command->Options) {
    text += ListLine(Written(*o.Option, ValueOf(o)), DoesOf(o), kOptionColumn);
    paths = paths || o.Option->Value == msg::kPath;
  }
  text += '\n' + msg::Text(msg::kOptionForms) + '\n';
  if (paths) text += msg::Text(msg::kPathForm) + '\n';
  return text;
}

}  // namespace velmora::cli
