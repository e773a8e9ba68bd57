#include "cli/cli_options.h"

#include <algorithm>
#include <filesystem>

#include "cli/cli_messages.h"
#include "cli/commands.h"

namespace velmora::cli {
namespace {

std::string_view ValueWord(const TCommandOption& taken) {
  return taken.Value.empty() ? taken.Option->Value : taken.Value;
}

}  // namespace

std::optional<TCliOptions> ParseCliOptions(const std::vector<std::string>& args,
                                           std::string& error) {
  if (args.empty()) {
    error = msg::NoCommand();
    return std::nullopt;
  }
  TCliOptions o;
  // "velmora-cli --help [BEFEHL]" is the help command.
  o.Command = args[0] == kHelpOption ? std::string(kHelpCommand) : args[0];
  const TCommand* command = FindCommand(o.Command);
  if (!command) {
    error = msg::UnknownCommand(o.Command);
    return std::nullopt;
  }

  // The first fault of form is the one reported, once it is clear that no --help follows.
  std::string fault;
  auto note = [&fault](std::string reason) {
    if (fault.empty()) fault = std::move(reason);
  };
  std::vector<std::string> arguments;
  std::vector<const TOption*> given;
  bool optionsEnded = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (optionsEnded || a.size() < 2 || a[0] != '-') {
      arguments.push_back(a);
      continue;
    }
    if (a == kEndOfOptions) {
      optionsEnded = true;
      continue;
    }
    if (a == kHelpOption) {
      o.Help = true;
      continue;
    }
    // A long option may carry its value after "=": --view=struktogramm.
    std::string name = a;
    std::optional<std::string> attached;
    if (const size_t equals = a.find('='); a.starts_with("--") && equals != std::string::npos) {
      name = a.substr(0, equals);
      attached = a.substr(equals + 1);
    }
    const auto taken =
        std::find_if(command->Options.begin(), command->Options.end(),
                     [&](const TCommandOption& c) { return c.Option->Name == name; });
    if (taken == command->Options.end()) {
      note(msg::NotAnOptionOf(name, command->Name));
      continue;
    }
    const TOption& option = *taken->Option;
    std::string value;
    if (option.Value.empty()) {
      if (attached) {
        note(msg::TakesNoValue(name));
        continue;
      }
    } else if (attached) {
      value = *attached;
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      note(msg::NeedsValue(name, ValueWord(*taken)));
      continue;
    }
    note(option.Set(value, o));
    given.push_back(&option);
  }

  if (o.Help) return o;
  if (!fault.empty()) {
    error = fault;
    return std::nullopt;
  }
  if (arguments.size() > 1) {
    error = msg::OneTooMany(arguments[1]);
    return std::nullopt;
  }
  if (arguments.empty() && !command->ArgumentOptional) {
    error = msg::NoFile();
    return std::nullopt;
  }
  for (const TCommandOption& c : command->Options) {
    if (c.Needed && std::find(given.begin(), given.end(), c.Option) == given.end()) {
      error = msg::NeedsOption(command->Name, c.Option->Name, ValueWord(c));
      return std::nullopt;
    }
  }
  if (!arguments.empty()) o.File = arguments[0];
  if (command->Check) {
    error = command->Check(o);
    if (!error.empty()) return std::nullopt;
  }
  // A result written over the file it is made from (by its name or another way to it) would
  // leave neither the program nor the result: refused before anything is read or written.
  const std::pair<const TOption*, const std::optional<std::string>*> written[] = {
      {&opt::Output, &o.Output}, {&opt::Table, &o.Table}};
  for (const auto& [option, target] : written) {
    std::error_code notThere;
    if (*target && !o.File.empty() && std::filesystem::equivalent(**target, o.File, notThere)) {
      error = msg::WritesOverTheProgram(option->Name, **target);
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace velmora::cli
