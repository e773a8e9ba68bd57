#include "document_fakes.h"

#include <algorithm>
#include <utility>

#include "tree_fixtures.h"

namespace velmora::testing {

// ---- TScriptedDialogs ----

std::optional<std::string> TScriptedDialogs::InputQuery(const std::string& caption,
                                                        const std::string& prompt,
                                                        const std::string& text) {
  Prompts.push_back({caption, prompt, text});
  if (InputAnswers.empty()) return text;
  std::optional<std::string> answer = InputAnswers.front();
  InputAnswers.pop_front();
  return answer;
}

TLoopDialogResult TScriptedDialogs::EditLoopText(const std::string& text) {
  LoopTexts.push_back(text);
  if (LoopAnswers.empty()) return {kLoopDialogOk, "? von ? bis ?"};
  TLoopDialogResult answer = LoopAnswers.front();
  LoopAnswers.pop_front();
  return answer;
}

std::optional<TCaseDialogData> TScriptedDialogs::EditCases(const TCaseDialogData& data) {
  CaseDialogs.push_back(data);
  if (CaseAnswers.empty()) return data;
  std::optional<TCaseDialogData> answer = CaseAnswers.front();
  CaseAnswers.pop_front();
  return answer;
}

std::optional<std::string> TScriptedDialogs::FileAnswer(const std::string& filter,
                                                        const std::string& extension) {
  Filters.push_back(filter);
  DefaultExtensions.push_back(extension);
  if (FileAnswers.empty()) return std::nullopt;
  std::optional<std::string> answer = FileAnswers.front();
  FileAnswers.pop_front();
  return answer;
}

std::optional<std::string> TScriptedDialogs::OpenFileName(const std::string& filter) {
  return FileAnswer(filter, "");
}

std::optional<std::string> TScriptedDialogs::SaveFileName(const std::string& filter,
                                                          const std::string& defaultExtension,
                                                          const std::string& suggestedName) {
  SuggestedNames.push_back(suggestedName);
  return FileAnswer(filter, defaultExtension);
}

std::optional<IUserDialogs::TSaveAnswer> TScriptedDialogs::SaveFileNameAndFilter(
    const std::string& filter, const std::string& defaultName) {
  Filters.push_back(filter);
  DefaultNames.push_back(defaultName);
  if (SaveAnswers.empty()) return std::nullopt;
  std::optional<TSaveAnswer> answer = SaveAnswers.front();
  SaveAnswers.pop_front();
  return answer;
}

TSaveChoice TScriptedDialogs::AskSaveChanges(const std::string& documentName) {
  SaveQuestions.push_back(documentName);
  if (OnSaveQuestion) OnSaveQuestion();
  if (SaveChoices.empty()) return TSaveChoice::Discard;
  const TSaveChoice answer = SaveChoices.front();
  SaveChoices.pop_front();
  return answer;
}

bool TScriptedDialogs::AskYesNo(const std::string& question, bool) {
  YesNoQuestions.push_back(question);
  if (YesNoAnswers.empty()) return false;
  const bool answer = YesNoAnswers.front();
  YesNoAnswers.pop_front();
  return answer;
}

TTallPictureChoice TScriptedDialogs::AskTallPicture(const std::string& question) {
  TallPictureQuestions.push_back(question);
  if (TallPictureAnswers.empty()) return TTallPictureChoice::Cancel;
  const TTallPictureChoice answer = TallPictureAnswers.front();
  TallPictureAnswers.pop_front();
  return answer;
}

std::optional<TPictureChoice> TScriptedDialogs::AskPictureChoice(const TPictureChoice& last,
                                                                 bool flowchart) {
  PictureChoiceFlowcharts.push_back(flowchart);
  if (PictureChoices.empty()) return last;
  const std::optional<TPictureChoice> answer = PictureChoices.front();
  PictureChoices.pop_front();
  return answer;
}

// ---- TFakeEditorTest ----

void TFakeEditorTest::Load(const char* dump) {
  doc_.ReplaceDocument(TreeFromDump(dump));
}

std::string TFakeEditorTest::Dump() {
  return DumpOf(doc_.Root());
}

// ---- Points ----

std::optional<TPoint> PointOn(IDiagramSurface& window, const TElement* e,
                              std::optional<bool> dropInside) {
  if (!e) return std::nullopt;
  const std::optional<TRect> rect = window.ElementRect(*e);
  if (!rect) return std::nullopt;
  const TPoint scroll = window.ScrollPosition();
  const TRect view = window.VisiblePart();
  auto fits = [&](int x, int y) {
    const int wx = x - scroll.X;
    const int wy = y - scroll.Y;
    if (wx < view.Left || wx >= view.Right || wy < view.Top || wy >= view.Bottom) return false;
    if (window.ElementAt({x, y}) != e) return false;
    return !dropInside || window.Options().DropInside == *dropInside;
  };
  // A coarse grid first, then every point. The element's own rectangle first; a decision's or
  // loop's branch block is also hit in the bottom rows of its header, just above it.
  for (int step : {4, 1}) {
    for (auto [top, bottom] :
         {std::pair{rect->Top, rect->Bottom}, std::pair{rect->Top - 8, rect->Top - 1}}) {
      for (int y = top; y <= bottom; y += step) {
        for (int x = rect->Left; x <= rect->Right; x += step) {
          if (fits(x, y)) return TPoint{x - scroll.X, y - scroll.Y};
        }
      }
    }
  }
  return std::nullopt;
}

std::optional<TPoint> EmptyPoint(IDiagramSurface& window) {
  const TPoint scroll = window.ScrollPosition();
  const TRect view = window.VisiblePart();
  for (int y = view.Bottom - 3; y >= view.Top; y -= 7) {
    for (int x = view.Right - 3; x >= view.Left; x -= 7) {
      if (!window.ElementAt({x + scroll.X, y + scroll.Y})) return TPoint{x, y};
    }
  }
  return std::nullopt;
}

void ScrollTo(IDiagramSurface& window, const TElement* e) {
  const std::optional<TRect> rect = window.ElementRect(*e);
  if (!rect) return;
  window.SetScrollPosition({std::max(0, rect->Left - 20), std::max(0, rect->Top - 20)});
}

}  // namespace velmora::testing
