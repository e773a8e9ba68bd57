// The input prompt.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "ui/input_prompt.h"
#include "ui/unstorable_text.h"

namespace velmora {
namespace {

// Runs a TInputPrompt in its own modal event loop and checks what it shows, which keys and clicks
// end it and which text it hands back. The zero-delay timer is queued before exec() blocks, so the
// act runs inside that loop and has to end the prompt itself, or exec() does not return. Result
// code and Text() are then compared outside the loop. UnstorableCharacters, which names the
// characters a text cannot be saved with, is also tested directly, without a prompt.
int RunPrompt(TInputPrompt& prompt, const std::function<void()>& act) {
  QTimer::singleShot(0, &prompt, act);
  return prompt.exec();
}

TEST(InputPrompt, ShowsCaptionPromptAndSelectedTextOfAtMost255Characters) {
  TInputPrompt prompt(QStringLiteral("Anweisung"), QStringLiteral("Gib eine neue Anweisung ein:"),
                      QStringLiteral("x := 1"));
  EXPECT_EQ(prompt.windowTitle(), "Anweisung");
  EXPECT_EQ(prompt.Field()->text(), "x := 1");
  EXPECT_EQ(prompt.Field()->selectedText(), "x := 1");
  EXPECT_EQ(prompt.Field()->maxLength(), 255);
  EXPECT_EQ(prompt.OkButton()->text(), "OK");
  EXPECT_EQ(prompt.CancelButton()->text(), "Abbrechen");
  bool found = false;
  for (QLabel* l : prompt.findChildren<QLabel*>()) found |= l->text() == "Gib eine neue Anweisung ein:";
  EXPECT_TRUE(found);
}

TEST(InputPrompt, TypingStopsAt255CharactersButALongerTextIsNotCut) {
  TInputPrompt empty(QStringLiteral("Anweisung"), QStringLiteral("Gib eine neue Anweisung ein:"),
                     QString());
  EXPECT_EQ(RunPrompt(empty,
                      [&] {
                        QTest::keyClicks(empty.Field(), QString(300, QLatin1Char('x')));
                        empty.OkButton()->click();
                      }),
            QDialog::Accepted);
  EXPECT_EQ(empty.Text().size(), 255);

  // QLineEdit cuts a text set beyond its maxLength, so under a fixed limit of 255 these 400
  // characters would come back shortened.
  const QString longText(400, QLatin1Char('y'));
  TInputPrompt holding(QStringLiteral("Anweisung"), QStringLiteral("Gib eine neue Anweisung ein:"),
                       longText);
  EXPECT_EQ(RunPrompt(holding, [&] { holding.OkButton()->click(); }), QDialog::Accepted);
  EXPECT_EQ(holding.Text(), longText);
}

TEST(InputPrompt, EnterConfirmsAndEscapeCancels) {
  TInputPrompt prompt(QStringLiteral("Schleife"), QStringLiteral("Gib eine neue Bedingung ein:"),
                      QStringLiteral("x"));
  EXPECT_EQ(RunPrompt(prompt,
                [&] {
                  // The preset "x" is selected, so the first key replaces it; otherwise it would
                  // remain part of the result.
                  QTest::keyClicks(prompt.Field(), "i < 10");
                  QTest::keyClick(prompt.Field(), Qt::Key_Return);
                }),
            QDialog::Accepted);
  EXPECT_EQ(prompt.Text(), "i < 10");
  EXPECT_EQ(RunPrompt(prompt, [&] { QTest::keyClick(prompt.Field(), Qt::Key_Escape); }),
            QDialog::Rejected);
}

TEST(InputPrompt, TextWithUnstorableCharactersIsNotAcceptedUntilCorrected) {
  TInputPrompt prompt(QStringLiteral("Anweisung"), QStringLiteral("Gib eine neue Anweisung ein:"),
                      QString());
  QString note;
  EXPECT_EQ(RunPrompt(prompt,
                [&] {
                  prompt.Field()->setText(QStringLiteral("a \u2190 b \u2190 \u03c0"));
                  prompt.OkButton()->click();
                  // Read while the prompt still runs: the refused OK must leave it open, and after
                  // exec() it is hidden. If either check fails, note stays empty and the
                  // comparison below fails.
                  if (prompt.isVisible() && prompt.Note()->isVisibleTo(&prompt)) {
                    note = prompt.Note()->text();
                  }
                  prompt.Field()->setText(QStringLiteral("a := b; Grüße €"));
                  prompt.OkButton()->click();
                }),
            QDialog::Accepted);
  // The arrow was entered twice but is listed once, in order of first appearance.
  EXPECT_EQ(note, QStringLiteral("Diese Zeichen können nicht gespeichert werden: \u2190\u03c0"));
  EXPECT_EQ(prompt.Text(), QStringLiteral("a := b; Grüße €"));
}

TEST(UnstorableCharacters, NamesEachOnce) {
  EXPECT_EQ(UnstorableCharacters(QStringLiteral("äöü€ß")), QString());
  // U+1F600 takes two UTF-16 units and must be reported as one whole character.
  EXPECT_EQ(UnstorableCharacters(QStringLiteral("\u4e2d x \u4e2d \U0001F600")),
            QStringLiteral("\u4e2d\U0001F600"));
}

}  // namespace
}  // namespace velmora
