#include "web/web_dialogs.h"

#include <emscripten.h>

#include <cstdlib>
#include <map>
#include <vector>

#include "document/file_commands.h"
#include "document/insert_kind.h"
#include "model/counting_loop_text.h"
#include "model/encoding.h"
#include "model/translation.h"

namespace velmora::web {
namespace {

// A text for the program, in memory it frees (the page's own copy of the module's helper).
EM_JS(void, vjs_install_string, (), {
  Module.vjsString = function(text) {
    const size = lengthBytesUTF8(text) + 1;
    const at = _malloc(size);
    stringToUTF8(text, at, size);
    return at;
  };
});

// Each returns what the page's dialog (page/dialogs.js) answered; texts are UTF-8, a text handed
// back is allocated here and freed by the caller, none for a cancelled dialog.
EM_ASYNC_JS(void, vjs_message, (const char* title, const char* text, int error),
            { await Velmora.dialogs.message(UTF8ToString(title), UTF8ToString(text), !!error); });
EM_ASYNC_JS(char*, vjs_input, (const char* caption, const char* prompt, const char* text), {
  const answer =
      await Velmora.dialogs.input(UTF8ToString(caption), UTF8ToString(prompt), UTF8ToString(text));
  return answer == null ? 0 : Module.vjsString(answer);
});
EM_ASYNC_JS(char*, vjs_loop, (const char* variable, const char* start, const char* end), {
  const answer = await Velmora.dialogs.countingLoop(UTF8ToString(variable), UTF8ToString(start),
                                                    UTF8ToString(end));
  return answer == null ? 0 : Module.vjsString(answer.join('\n'));
});
// The cases as lines: the selector, then "FROM LABEL" per case; back the same, with a last line
// "sonst" or "".
EM_ASYNC_JS(char*, vjs_cases, (const char* caption, const char* lines, int otherwise), {
  const answer = await Velmora.dialogs.cases(UTF8ToString(caption), UTF8ToString(lines).split('\n'),
                                             !!otherwise);
  return answer == null ? 0 : Module.vjsString(answer.join('\n'));
});
EM_ASYNC_JS(int, vjs_choice, (const char* title, const char* text, const char* buttons, int first),
            {
              return await Velmora.dialogs.choice(UTF8ToString(title), UTF8ToString(text),
                                                  UTF8ToString(buttons).split('\n'), first);
            });
EM_ASYNC_JS(char*, vjs_open_file, (const char* folder, const char* accept), {
  const path = await Velmora.dialogs.openFile(UTF8ToString(folder), UTF8ToString(accept));
  return path == null ? 0 : Module.vjsString(path);
});
EM_ASYNC_JS(char*, vjs_save_name, (const char* name, const char* filters, int filter), {
  const answer =
      await Velmora.dialogs.saveName(UTF8ToString(name), UTF8ToString(filters).split('\n'), filter);
  return answer == null ? 0 : Module.vjsString(answer.filter + '\n' + answer.name);
});

// The translation of a German text in its context (any context when empty), or none.
EM_JS(char*, vjs_translate, (const char* context, const char* german), {
  const text = Velmora.translate(UTF8ToString(context), UTF8ToString(german));
  return text == null ? 0 : Module.vjsString(text);
});

bool english = false;

std::string Translated(const char* context, const char* german) {
  static std::map<std::pair<std::string, std::string>, std::string> known;
  auto [at, added] = known.try_emplace({context, german});
  if (added) {
    if (char* text = vjs_translate(context, german)) {
      at->second = text;
      std::free(text);
    }
  }
  return at->second;
}

std::optional<std::string> Taken(char* answer) {
  if (!answer) return std::nullopt;
  std::string text = answer;
  std::free(answer);
  return text;
}

// "Description|pattern|Description|pattern" as lines "Description|pattern".
std::string FilterLines(const std::string& filter) {
  std::string lines;
  int bars = 0;
  for (char c : filter) {
    if (c == '|' && ++bars % 2 == 0) {
      lines += '\n';
      continue;
    }
    lines += c;
  }
  return lines;
}

// What the browser's file chooser offers: the patterns' extensions (".str,.pas").
std::string AcceptedExtensions(const std::string& filter) {
  std::string accept;
  size_t at = 0;
  int part = 0;
  while (at <= filter.size()) {
    size_t bar = filter.find('|', at);
    if (bar == std::string::npos) bar = filter.size();
    const std::string piece = filter.substr(at, bar - at);
    if (part % 2 == 1 && piece.rfind("*.", 0) == 0 && piece != "*.*") {
      if (!accept.empty()) accept += ',';
      accept += piece.substr(1);
    }
    ++part;
    at = bar + 1;
  }
  return accept;
}

std::optional<std::string> SavePath(const std::string& name) {
  std::string cleaned;
  for (char c : name) cleaned += (c == '/' || c == '\\') ? '_' : c;
  if (cleaned.empty() || cleaned == "." || cleaned == "..") return std::nullopt;
  return std::string(kSavedFolder) + "/" + cleaned;
}

}  // namespace

void PrepareDialogs() {
  vjs_install_string();
}

std::string Shown(const char* german) {
  if (!english) return german;
  std::string text = Translated("", german);
  return text.empty() ? german : text;
}

void UseEnglish(bool on) {
  english = on;
  SetTranslator(on ? &Translated : nullptr);
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void TWebDialogs::ShowError(const std::string& text) {
  vjs_message(Shown("Struktogramme").c_str(), text.c_str(), 1);
}

void TWebDialogs::ShowInformation(const std::string& text) {
  vjs_message(Shown("Information").c_str(), text.c_str(), 0);
}

void TWebDialogs::ShowFehler(const std::string& text) {
  vjs_message(Shown("Fehler").c_str(), text.c_str(), 1);
}

std::optional<std::string> TWebDialogs::InputQuery(const std::string& caption,
                                                   const std::string& prompt,
                                                   const std::string& text) {
  std::optional<std::string> answer =
      Taken(vjs_input(caption.c_str(), prompt.c_str(), Cp1252ToUtf8(text).c_str()));
  if (!answer) return std::nullopt;
  return Utf8ToCp1252(*answer);
}

TLoopDialogResult TWebDialogs::EditLoopText(const std::string& text) {
  const TCountingLoopParts parts = SplitCountingLoopText(text);
  std::optional<std::string> answer =
      Taken(vjs_loop(Cp1252ToUtf8(parts.Variable).c_str(), Cp1252ToUtf8(parts.Start).c_str(),
                     Cp1252ToUtf8(parts.End).c_str()));
  if (!answer) return {kLoopDialogCancelled, text};
  TCountingLoopParts edited;
  const size_t first = answer->find('\n');
  const size_t second = answer->find('\n', first + 1);
  edited.Variable = Utf8ToCp1252(answer->substr(0, first));
  edited.Start = Utf8ToCp1252(answer->substr(first + 1, second - first - 1));
  edited.End = Utf8ToCp1252(answer->substr(second + 1));
  return {kLoopDialogOk, JoinCountingLoopText(edited)};
}

std::optional<TCaseDialogData> TWebDialogs::EditCases(const TCaseDialogData& data) {
  std::string lines = Cp1252ToUtf8(data.Selector);
  const size_t labelled = data.Cases.size() - (data.HasOtherwise ? 1 : 0);
  for (size_t k = 0; k < labelled; ++k) {
    lines += "\n" + std::to_string(data.Cases[k].From) + " " + Cp1252ToUtf8(data.Cases[k].Label);
  }
  std::optional<std::string> answer =
      Taken(vjs_cases(Tr("document", kCaseName).c_str(), lines.c_str(), data.HasOtherwise ? 1 : 0));
  if (!answer) return std::nullopt;
  std::vector<std::string> parts;
  size_t at = 0;
  for (;;) {
    const size_t newline = answer->find('\n', at);
    parts.push_back(
        answer->substr(at, newline == std::string::npos ? std::string::npos : newline - at));
    if (newline == std::string::npos) break;
    at = newline + 1;
  }
  TCaseDialogData result;
  result.Selector = Utf8ToCp1252(parts.front());
  result.HasOtherwise = parts.back() == "sonst";
  for (size_t k = 1; k + 1 < parts.size(); ++k) {
    const size_t blank = parts[k].find(' ');
    result.Cases.push_back(
        {Utf8ToCp1252(parts[k].substr(blank + 1)), std::atoi(parts[k].substr(0, blank).c_str())});
  }
  if (result.HasOtherwise) {
    // "sonst" keeps the case it was.
    result.Cases.push_back({"", data.HasOtherwise ? static_cast<int>(data.Cases.size()) : 0});
  }
  return result;
}

std::optional<std::string> TWebDialogs::OpenFileName(const std::string& filter) {
  return Taken(vjs_open_file(kOpenedFolder, AcceptedExtensions(filter).c_str()));
}

std::optional<std::string> TWebDialogs::SaveFileName(const std::string& filter,
                                                     const std::string& defaultExtension,
                                                     const std::string& suggestedName) {
  std::string name = BaseName(suggestedName);
  if (name.empty()) name = "Unbenannt." + defaultExtension;
  std::optional<std::string> answer =
      Taken(vjs_save_name(name.c_str(), FilterLines(filter).c_str(), 0));
  if (!answer) return std::nullopt;
  std::string chosen = answer->substr(answer->find('\n') + 1);
  if (!defaultExtension.empty() && chosen.find('.') == std::string::npos) {
    chosen += "." + defaultExtension;
  }
  return SavePath(chosen);
}

std::optional<IUserDialogs::TSaveAnswer> TWebDialogs::SaveFileNameAndFilter(
    const std::string& filter, const std::string& defaultName) {
  std::optional<std::string> answer =
      Taken(vjs_save_name(BaseName(defaultName).c_str(), FilterLines(filter).c_str(), 0));
  if (!answer) return std::nullopt;
  const size_t newline = answer->find('\n');
  std::optional<std::string> path = SavePath(answer->substr(newline + 1));
  if (!path) return std::nullopt;
  return TSaveAnswer{*path, std::atoi(answer->substr(0, newline).c_str())};
}

TSaveChoice TWebDialogs::AskSaveChanges(const std::string& documentName) {
  const std::string question = SaveChangesQuestion(documentName);
  switch (vjs_choice("Struktogramme", question.c_str(), "Speichern\nVerwerfen\nAbbrechen", 0)) {
    case 0:
      return TSaveChoice::Save;
    case 1:
      return TSaveChoice::Discard;
    default:
      return TSaveChoice::Cancel;
  }
}

bool TWebDialogs::AskYesNo(const std::string& question, bool yesByDefault) {
  return vjs_choice("Struktogramme", question.c_str(), "Ja\nNein", yesByDefault ? 0 : 1) == 0;
}

TTallPictureChoice TWebDialogs::AskTallPicture(const std::string& question) {
  switch (vjs_choice("Struktogramme", question.c_str(),
                     "In Teilen speichern\nAls ein Bild speichern\nAbbrechen", 0)) {
    case 0:
      return TTallPictureChoice::Parts;
    case 1:
      return TTallPictureChoice::Whole;
    default:
      return TTallPictureChoice::Cancel;
  }
}

std::optional<TPictureChoice> TWebDialogs::AskPictureChoice(const TPictureChoice& last,
                                                            bool flowchart) {
  const int first = last.Scale == 1 ? 0 : last.Scale == 2 ? 1 : 2;
  const char* buttons = "100 %\n200 %\n300 dpi (gedruckte Seite)\nAbbrechen";
  const int size = vjs_choice("Als Bild speichern", "Größe des Bildes:", buttons, first);
  if (size < 0 || size > 2) return std::nullopt;
  TPictureChoice choice;
  choice.Scale = size == 0 ? 1 : size == 1 ? 2 : kPageScale;
  if (flowchart) {
    const int aids =
        vjs_choice("Als Bild speichern",
                   "Hilfslinien des Flussdiagramms:", "mit Hilfslinien\nohne Hilfslinien",
                   last.WithoutEditingAids ? 1 : 0);
    choice.WithoutEditingAids = aids == 1;
  }
  return choice;
}

}  // namespace velmora::web
