// The dialog of a multiple selection: what it shows, and what it hands back after its cases were
// added, removed, moved and relabelled.
#include "ui/case_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace velmora {
namespace {

const TCaseDialogData kGrades{"note", {{"1", 1}, {"2, 3", 2}, {"4..6", 3}, {"sonst", 4}}, true};

TEST(CaseDialog, ShowsTheSelectorTheLabelledCasesAndSonst) {
  TCaseDialog dialog(kGrades);
  EXPECT_EQ(dialog.Selector()->text(), QStringLiteral("note"));
  ASSERT_EQ(dialog.Cases()->count(), 3);  // "sonst" is the check box
  EXPECT_EQ(dialog.Cases()->item(1)->text(), QStringLiteral("2, 3"));
  EXPECT_TRUE(dialog.Otherwise()->isChecked());
  EXPECT_TRUE(dialog.OkButton()->isEnabled());
  // Confirmed unchanged, it hands back what it showed.
  EXPECT_EQ(dialog.Data(), kGrades);
}

TEST(CaseDialog, CasesAreMovedRemovedAddedAndRelabelledKeepingWhatTheyWere) {
  TCaseDialog dialog(kGrades);
  dialog.Cases()->setCurrentRow(2);
  dialog.UpButton()->click();  // "4..6" before "2, 3"
  EXPECT_EQ(dialog.Cases()->currentRow(), 1);
  dialog.Cases()->setCurrentRow(0);
  dialog.RemoveButton()->click();  // "1" goes
  dialog.Cases()->setCurrentRow(1);
  dialog.AddButton()->click();  // a new case after "2, 3"
  ASSERT_EQ(dialog.Cases()->count(), 3);
  dialog.Cases()->item(2)->setText(QStringLiteral("'ä'"));
  dialog.Cases()->item(0)->setText(QStringLiteral("4..7"));
  dialog.Selector()->setText(QStringLiteral("note div 2"));
  dialog.Otherwise()->setChecked(false);
  EXPECT_EQ(dialog.Data(),
            (TCaseDialogData{"note div 2", {{"4..7", 3}, {"2, 3", 2}, {"'\xE4'", 0}}, false}));
  // Ticked again, the "sonst" case comes back as the one it was.
  dialog.Otherwise()->setChecked(true);
  EXPECT_EQ(dialog.Data().Cases.back(), (TCaseDialogCase{"sonst", 4}));
}

TEST(CaseDialog, FewerThanTwoCasesCannotBeConfirmed) {
  TCaseDialog dialog(TCaseDialogData{"x", {{"1", 1}, {"2", 2}}, false});
  EXPECT_TRUE(dialog.OkButton()->isEnabled());
  dialog.Cases()->setCurrentRow(0);
  dialog.RemoveButton()->click();
  EXPECT_FALSE(dialog.OkButton()->isEnabled());  // one case left
  dialog.Otherwise()->setChecked(true);
  EXPECT_TRUE(dialog.OkButton()->isEnabled());  // it and "sonst"
  // The buttons that need a case act only where they can.
  dialog.Cases()->setCurrentRow(0);
  EXPECT_FALSE(dialog.UpButton()->isEnabled());
  EXPECT_FALSE(dialog.DownButton()->isEnabled());
  EXPECT_TRUE(dialog.RemoveButton()->isEnabled());
}

}  // namespace
}  // namespace velmora
