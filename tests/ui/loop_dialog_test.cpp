// The counting-loop dialog.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "document/user_dialogs.h"
#include "ui/input_prompt.h"
#include "ui/loop_dialog.h"
#include "ui/qt_dialogs.h"

namespace velmora {
namespace {

// Runs the dialog modally and lets `act` answer it once it is shown.
int RunDialog(TForm3& dialog, const std::function<void()>& act) {
  // Queued first because exec() blocks until the dialog ends; act therefore has to close it by a
  // button, a key or close().
  QTimer::singleShot(0, &dialog, act);
  return dialog.exec();
}

TEST(CountingLoopDialog, LooksAsDesigned) {
  TForm3 dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Zählschleife"));
  EXPECT_EQ(dialog.size(), QSize(285, 121));
  EXPECT_EQ(dialog.Edit1()->geometry(), QRect(80, 16, 33, 21));
  EXPECT_EQ(dialog.Edit2()->geometry(), QRect(152, 16, 33, 21));
  EXPECT_EQ(dialog.Edit3()->geometry(), QRect(216, 16, 33, 21));
  EXPECT_EQ(dialog.Button1()->text(), "Ok");
  EXPECT_EQ(dialog.Button2()->text(), "Abbrechen");
  EXPECT_TRUE(dialog.Button1()->isDefault());
  // The note is left out because it is no part of the fixed captions. Sorting makes the comparison
  // independent of child order; capital Z comes before the lower-case letters.
  QStringList labels;
  for (QLabel* l : dialog.findChildren<QLabel*>()) {
    if (l != dialog.Note()) labels << l->text();
  }
  labels.sort();
  EXPECT_EQ(labels, (QStringList{QStringLiteral("Zählvariable"), "bis", "von"}));
  // Tab order: the three fields, then the two buttons.
  auto next = [](QWidget* w) {
    // The focus chain also holds widgets that Tab passes over, such as labels, so the walk goes on
    // to the next one whose policy includes TabFocus. The chain is circular, so it ends at the
    // latest back at w.
    do w = w->nextInFocusChain();
    while (!(w->focusPolicy() & Qt::TabFocus));
    return w;
  };
  EXPECT_EQ(next(dialog.Edit1()), dialog.Edit2());
  EXPECT_EQ(next(dialog.Edit2()), dialog.Edit3());
  EXPECT_EQ(next(dialog.Edit3()), dialog.Button1());
  EXPECT_EQ(next(dialog.Button1()), dialog.Button2());
}

// A screen reader names each field, as the labels beside them do.
TEST(CountingLoopDialog, EachFieldHasAName) {
  TForm3 dialog;
  const std::pair<QLineEdit*, const char*> fields[] = {{dialog.Edit1(), "Zählvariable"},
                                                       {dialog.Edit2(), "Anfangswert"},
                                                       {dialog.Edit3(), "Endwert"}};
  for (const auto& [field, name] : fields) {
    QAccessibleInterface* item = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(QAccessible::Name), QString::fromUtf8(name));
  }
}

TEST(CountingLoopDialog, OkJoinsTheFields) {
  TForm3 dialog;
  // A text without "von" and "bis" still fills the fields with one "?" each; OK then writes the
  // joined form, "? von ? bis ?".
  dialog.SetLoopText("???");
  EXPECT_EQ(dialog.Edit1()->text(), "?");
  EXPECT_EQ(dialog.Edit3()->text(), "?");
  EXPECT_EQ(RunDialog(dialog, [&] { dialog.Button1()->click(); }), kLoopDialogOk);
  EXPECT_EQ(dialog.LoopText(), "? von ? bis ?");

  // Only the separators divide the text: "n - 1" keeps its inner spaces and lands whole in the
  // third field.
  dialog.SetLoopText("i von 1 bis n - 1");
  EXPECT_EQ(dialog.Edit3()->text(), "n - 1");
  EXPECT_EQ(RunDialog(dialog,
                      [&] {
                        dialog.Edit1()->setText(QStringLiteral("zähler"));
                        QTest::keyClick(dialog.Edit1(), Qt::Key_Return);
                      }),
            kLoopDialogOk);
  // LoopText() holds one byte per character here: ä is E4, not the two bytes of UTF-8.
  EXPECT_EQ(dialog.LoopText(), "z\xE4hler von 1 bis n - 1");
}

TEST(CountingLoopDialog, CancelAndEscapeKeepTheTextAndReturnMinusOne) {
  TForm3 dialog;
  dialog.SetLoopText("i von 1 bis 3");
  EXPECT_EQ(RunDialog(dialog,
                      [&] {
                        // The edit reaches only the field. LoopText() changes on OK, so the 7 is
                        // dropped.
                        dialog.Edit2()->setText("7");
                        dialog.Button2()->click();
                      }),
            kLoopDialogCancelled);
  EXPECT_EQ(dialog.LoopText(), "i von 1 bis 3");
  dialog.SetLoopText("???");
  EXPECT_EQ(RunDialog(dialog, [&] { QTest::keyClick(dialog.Edit1(), Qt::Key_Escape); }),
            kLoopDialogCancelled);
  // Even the unsplit form survives a cancel; OK would have turned it into "? von ? bis ?".
  EXPECT_EQ(dialog.LoopText(), "???");
}

TEST(CountingLoopDialog, ClosingByTheFrameReturnsTwoAndKeepsTheText) {
  TForm3 dialog;
  dialog.SetLoopText("i von 1 bis 3");
  EXPECT_EQ(RunDialog(dialog,
                      [&] {
                        dialog.Edit1()->setText("k");
                        // Closing by the frame has a result constant of its own, apart from the
                        // one for Cancel, but discards the edited "k" in the same way.
                        dialog.close();
                      }),
            kLoopDialogClosed);
  EXPECT_EQ(dialog.LoopText(), "i von 1 bis 3");
}

TEST(CountingLoopDialog, UnstorableCharactersAreNamedAndOkWaits) {
  TForm3 dialog;
  dialog.SetLoopText("i von 1 bis 3");
  bool noteShown = false;
  EXPECT_EQ(RunDialog(dialog,
                      [&] {
                        dialog.Edit3()->setText(QStringLiteral("n\u2264m"));
                        dialog.Button1()->click();
                        // Recorded inside the act, since the dialog is hidden once exec() returns.
                        // The first OK must leave it open with the note naming the character; the
                        // second, after the correction, ends it.
                        noteShown = dialog.isVisible() && dialog.Note()->isVisibleTo(&dialog) &&
                                    dialog.Note()->text().contains(QStringLiteral("\u2264"));
                        dialog.Edit3()->setText("m");
                        dialog.Button1()->click();
                      }),
            kLoopDialogOk);
  EXPECT_TRUE(noteShown);
  EXPECT_EQ(dialog.LoopText(), "i von 1 bis m");
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

TEST(QtDialogs, EditLoopTextShowsTheDialogAndHandsBackItsText) {
  TQtDialogs dialogs;
  // Queued before EditLoopText, which blocks until the dialog is answered. The dialog is fetched
  // only when the timer fires, by which time it must exist.
  QTimer::singleShot(0, [&] {
    TForm3* dialog = dialogs.LoopDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Edit1()->text(), "i");
    dialog->Edit3()->setText("9");
    dialog->Button1()->click();
  });
  TLoopDialogResult result = dialogs.EditLoopText("i von 1 bis 3");
  EXPECT_EQ(result.Code, kLoopDialogOk);
  EXPECT_EQ(result.LoopText, "i von 1 bis 9");
}

TEST(QtDialogs, InputQueryReturnsTheTextOnlyAfterOk) {
  TQtDialogs dialogs;
  // Call this before InputQuery, which blocks. ok is captured by value because the timer fires
  // after answer has returned; the prompt is found as the active modal widget.
  auto answer = [](bool ok) {
    QTimer::singleShot(0, [ok] {
      auto* prompt = qobject_cast<TInputPrompt*>(QApplication::activeModalWidget());
      ASSERT_NE(prompt, nullptr);
      prompt->Field()->setText(QStringLiteral("Größe"));
      (ok ? prompt->OkButton() : prompt->CancelButton())->click();
    });
  };
  answer(true);
  // The literal is split after DF because the following e is a hex digit and would be read into
  // the escape.
  EXPECT_EQ(dialogs.InputQuery("Anweisung", "Gib eine neue Anweisung ein:", "x"),
            std::optional<std::string>("Gr\xF6\xDF" "e"));
  answer(false);
  // Cancel yields no value at all, neither the typed text nor the preset "x".
  EXPECT_EQ(dialogs.InputQuery("Anweisung", "Gib eine neue Anweisung ein:", "x"), std::nullopt);
}

TEST(QtDialogs, LoopDialogOutlivesTheMainWindowWithoutBeingFreedTwice) {
  TQtDialogs dialogs;
  {
    QWidget mainWindow;
    dialogs.SetParentWindow(&mainWindow);
    dialogs.CreateLoopDialog();
    // A QWidget deletes its children when destroyed, so the parent is withdrawn while mainWindow
    // still lives; the dialog must stay with dialogs, which outlives this scope.
    dialogs.SetParentWindow(nullptr);
  }
  ASSERT_NE(dialogs.LoopDialog(), nullptr);
  // Uses the dialog after the window is gone, which a non-null pointer alone would not prove
  // possible.
  dialogs.LoopDialog()->SetLoopText("???");
}

}  // namespace
}  // namespace velmora
