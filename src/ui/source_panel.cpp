#include "ui/source_panel.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSettings>
#include <QTextBlock>
#include <QVBoxLayout>

#include "model/block.h"
#include "model/element.h"
#include "model/encoding.h"
#include "ui/settings_keys.h"

namespace velmora {
namespace {

// How long after an edit the program is written again.
constexpr int kQuietMilliseconds = 150;

}  // namespace

TSourcePanel::TSourcePanel(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  languages_ = new QComboBox(this);
  languages_->setAccessibleName(tr("Sprache"));
  for (const code::TLanguageInfo& info : code::Languages()) {
    languages_->addItem(info.Language == code::TLanguage::FreePascal ? tr("Pascal-Programm")
                                                                     : QString::fromUtf8(info.Name),
                        static_cast<int>(info.Language));
  }
  text_ = new QPlainTextEdit(this);
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  text_->setAccessibleName(tr("Quelltext"));
  layout->addWidget(languages_);
  layout->addWidget(text_);
  later_.setSingleShot(true);
  later_.setInterval(kQuietMilliseconds);
  connect(&later_, &QTimer::timeout, this, [this] { Write(); });
  const std::optional<code::TLanguage> remembered = code::LanguageByKey(
      QSettings().value(QLatin1String(setting::kSourceLanguage)).toString().toStdString());
  SetLanguage(remembered && *remembered != code::TLanguage::C ? *remembered
                                                              : code::TLanguage::Python);
  connect(languages_, &QComboBox::currentIndexChanged, this, [this](int index) {
    const auto language = static_cast<code::TLanguage>(languages_->itemData(index).toInt());
    if (language == language_) return;
    language_ = language;
    QSettings().setValue(QLatin1String(setting::kSourceLanguage),
                         QString::fromUtf8(code::InfoOf(language).Key));
    Write();
  });
}

void TSourcePanel::SetLanguage(code::TLanguage language) {
  const int index = languages_->findData(static_cast<int>(language));
  if (index >= 0) languages_->setCurrentIndex(index);
  language_ = language;
}

void TSourcePanel::ProgramChanged(bool now) {
  if (now) {
    later_.stop();
    Write();
  } else {
    later_.start();
  }
}

void TSourcePanel::Write() {
  lines_.clear();
  const TBlock* root = root_ ? root_() : nullptr;
  if (!root) {
    text_->clear();
    return;
  }
  const code::TCodeExport exported = code::ExportProgram(*root, language_);
  if (!exported.Ok) {
    QString where;
    if (exported.Refusal.Element) {
      where = tr("Element „%1“: ")
                  .arg(QString::fromStdString(Cp1252ToUtf8(exported.Refusal.Element->Text)));
    }
    text_->setPlainText(tr("Das Programm kann nicht nach %1 übersetzt werden.\n\n%2%3")
                            .arg(QString::fromUtf8(code::InfoOf(language_).Name), where,
                                 QString::fromStdString(exported.Refusal.Message)));
    Mark();
    return;
  }
  const int scroll = text_->verticalScrollBar() ? text_->verticalScrollBar()->value() : 0;
  text_->setPlainText(QString::fromStdString(exported.Text));
  if (text_->verticalScrollBar()) text_->verticalScrollBar()->setValue(scroll);
  lines_ = exported.Lines;
  Mark();
}

std::string TSourcePanel::Text() const {
  return text_->toPlainText().toStdString();
}

std::pair<int, int> TSourcePanel::LinesOf(const TElement* element) const {
  if (!element) return {0, 0};
  for (const code::TElementLines& l : lines_) {
    if (l.Element == element) return {l.First, l.Last};
  }
  return {0, 0};
}

void TSourcePanel::SetSelected(const TElement* element) {
  selected_ = element;
  Mark();
  const auto [first, last] = SelectedLines();
  if (first > 0) {
    QTextCursor cursor(text_->document()->findBlockByNumber(first - 1));
    text_->setTextCursor(cursor);
    text_->ensureCursorVisible();
  }
}

void TSourcePanel::SetRunning(const TElement* element) {
  if (element == running_) return;
  running_ = element;
  Mark();
  const auto [first, last] = RunningLines();
  if (first > 0) {
    QTextCursor cursor(text_->document()->findBlockByNumber(first - 1));
    text_->setTextCursor(cursor);
    text_->ensureCursorVisible();
  }
}

void TSourcePanel::Mark() {
  QList<QTextEdit::ExtraSelection> marks;
  auto mark = [&](std::pair<int, int> lines, const QColor& colour) {
    if (lines.first <= 0) return;
    QTextCursor cursor(text_->document()->findBlockByNumber(lines.first - 1));
    const QTextBlock last = text_->document()->findBlockByNumber(lines.second - 1);
    cursor.setPosition(last.isValid() ? last.position() + last.length() - 1
                                      : text_->document()->characterCount() - 1,
                       QTextCursor::KeepAnchor);
    QTextEdit::ExtraSelection s;
    s.cursor = cursor;
    s.format.setBackground(colour);
    s.format.setProperty(QTextFormat::FullWidthSelection, true);
    marks.push_back(s);
  };
  // The selection in the colour of the diagram's selection, the running element as the run's
  // mark: light yellow.
  mark(SelectedLines(), palette().color(QPalette::Highlight).lighter(170));
  mark(RunningLines(), QColor(255, 240, 150));
  text_->setExtraSelections(marks);
}

}  // namespace velmora
