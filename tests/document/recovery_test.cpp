// Recovery copies: written while the document has unsaved changes, removed when it has none,
// found by the next editor when the one that wrote them no longer runs, never by another one
// that runs, restored or refused.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "cli_runner.h"
#include "document/file_commands.h"
#include "document/recovery/recovery_keeper.h"
#include "document/recovery/recovery_store.h"
#include "document_fakes.h"
#include "model/structure_file.h"
#include "tree_fixtures.h"

namespace velmora::testing {
namespace {

using namespace std::chrono_literals;
using TClock = TRecoveryKeeper::TClock;

constexpr const char* kWork = "B r\n  A ungespeichert\n  W i < 3\n    B While-Block\n      A i := i + 1\n";

bool Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class RecoveryStore : public ::testing::Test {
 protected:
  std::unique_ptr<TRecoveryStore> Editor() {
    auto store = std::make_unique<TRecoveryStore>(folder_);
    EXPECT_TRUE(store->Open());
    return store;
  }
  // An editor that wrote a copy of the dump and then ended without removing it, as a killed one
  // does: its lock is gone, its copy is left.
  std::string LeaveCopy(const char* dump, const TRecoveryInfo& info = {}) {
    auto store = Editor();
    EXPECT_FALSE(store->Write(*TreeFromDump(dump), info));
    return store->Id();
  }

  TTempDir dir_;
  std::string folder_ = dir_.Path("daten/velmora/recovery");
};

TEST_F(RecoveryStore, WritesAStructureFileWithWhatItBelongsToAndRemovesIt) {
  auto store = Editor();
  EXPECT_EQ(::access(folder_.c_str(), R_OK | W_OK | X_OK), 0);
  struct stat folder {};
  ASSERT_EQ(::stat(folder_.c_str(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 077, 0u);  // the user's alone
  EXPECT_FALSE(store->HasCopy());
  const TRecoveryInfo info{"/home/a/mein\nname%.str", {true, 125, 0x1234567890abcdefULL}};
  ASSERT_FALSE(store->Write(*TreeFromDump(kWork), info));
  EXPECT_TRUE(store->HasCopy());
  const TReadResult read = ReadStructure(ReadFileBytes(store->CopyPath()));
  ASSERT_TRUE(read.Root);
  MakeDocumentRoot(*read.Root);
  EXPECT_EQ(DumpOf(*read.Root), DumpOf(*TreeFromDump(kWork)));
  const TRecoveryInfo back = ParseRecoveryInfo(ReadFileBytes(folder_ + "/" + store->Id() + ".info"));
  EXPECT_EQ(back.FileName, info.FileName);
  EXPECT_EQ(back.Stamp, info.Stamp);
  // Written again, the copy is replaced whole.
  ASSERT_FALSE(store->Write(*TreeFromDump("B r\n"), {}));
  EXPECT_EQ(ReadFileBytes(store->CopyPath()), WriteStructure(*TreeFromDump("B r\n")));
  store->Remove();
  EXPECT_FALSE(store->HasCopy());
  EXPECT_EQ(NamesIn(folder_), std::vector<std::string>{store->Id() + ".lock"});
  store.reset();
  EXPECT_TRUE(NamesIn(folder_).empty());
}

TEST_F(RecoveryStore, DamagedInfoGivesADocumentWithoutAFile) {
  for (const char* text : {"", "Unsinn\nDatei: x\n", "Velmora-Wiederherstellung 1\nStempel: a b\n"}) {
    const TRecoveryInfo info = ParseRecoveryInfo(text);
    EXPECT_EQ(info.FileName, "") << text;
    EXPECT_FALSE(info.Stamp.Known) << text;
  }
}

TEST_F(RecoveryStore, TextsAStructureFileCannotHoldAreKeptWithQuestionMarks) {
  auto store = Editor();
  auto root = TreeFromDump("B r\n  A gut\n  I x\n    B Ja-Block\n    B Nein-Block\n");
  root->First->Text = std::string("a\x01" "b\0c", 5);
  AsBedingung(root->First->Next.get())->Branch(2)->Text = std::string("\x01", 1);
  ASSERT_FALSE(store->Write(*root, {}));
  const TReadResult read = LoadStructureFile(store->CopyPath());
  ASSERT_TRUE(read.Root);
  EXPECT_EQ(read.Root->First->Text, "a?b?c");
  EXPECT_EQ(AsBedingung(read.Root->First->Next.get())->Branch(2)->Text, "?");
  // The document itself keeps its texts.
  EXPECT_EQ(root->First->Text, std::string("a\x01" "b\0c", 5));
}

TEST_F(RecoveryStore, OnlyCopiesOfEditorsThatNoLongerRunAreFoundEachByOneEditor) {
  auto running = Editor();
  ASSERT_FALSE(running->Write(*TreeFromDump(kWork), {}));
  const std::string left = LeaveCopy("B r\n  A verlassen\n", {"/a/b.str", {}});
  auto first = Editor();
  auto second = Editor();  // starting at the same time
  const std::vector<TLeftCopy> found = first->ClaimLeftCopies();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Id, left);
  EXPECT_EQ(found[0].Info.FileName, "/a/b.str");
  EXPECT_NEAR(static_cast<double>(found[0].Time), static_cast<double>(std::time(nullptr)), 60);
  EXPECT_TRUE(second->ClaimLeftCopies().empty());
  // Let go, the copy stays for the next editor.
  first->Release(found[0]);
  const std::vector<TLeftCopy> again = second->ClaimLeftCopies();
  ASSERT_EQ(again.size(), 1u);
  const TReadResult read = second->Read(again[0]);
  ASSERT_TRUE(read.Root);
  EXPECT_EQ(read.Root->First->Text, "verlassen");
  second->Delete(again[0]);
  EXPECT_TRUE(first->ClaimLeftCopies().empty());
  // The running editor's copy is untouched throughout.
  EXPECT_TRUE(Exists(running->CopyPath()));
  for (const std::string& name : NamesIn(folder_)) EXPECT_EQ(name.find(left), std::string::npos);
}

TEST_F(RecoveryStore, WhatAnEditorWithoutACopyLeftBehindIsClearedAway) {
  // Killed before it wrote anything: only its lock file is left, and a temporary file of a
  // write that never ended.
  const std::string dead = "4194999-00000000deadbeef";
  dir_.Write("daten/velmora/recovery/" + dead + ".lock", "4194999\n");
  auto store = Editor();
  dir_.Write("daten/velmora/recovery/." + dead + ".str.velmora-4194999-AbCdEf", "halb");
  EXPECT_TRUE(store->ClaimLeftCopies().empty());
  EXPECT_EQ(NamesIn(folder_), std::vector<std::string>{store->Id() + ".lock"});
}

TEST_F(RecoveryStore, AFolderThatCannotBeMadeMeansNoCopies) {
  dir_.Write("datei", "");
  TRecoveryStore store(dir_.Path("datei/recovery"));
  EXPECT_FALSE(store.Open());
  EXPECT_TRUE(store.Write(*TreeFromDump(kWork), {}));
  EXPECT_TRUE(store.ClaimLeftCopies().empty());
}

// ---- The keeper: when copies are written and removed, what is offered at start ----

class RecoveryKeeper : public TFakeEditorTest {
 protected:
  RecoveryKeeper() { EXPECT_TRUE(store_.Open()); }

  void Edit(const std::string& text) {
    Select(Whole(), Root().First ? Root().First.get() : &Root());
    dialogs_.InputAnswers = {text};
    Whole().Commands().Textbearbeiten();
  }
  std::string CopyDump() {
    const TReadResult read = LoadStructureFile(store_.CopyPath());
    if (!read.Root) return "(none)";
    MakeDocumentRoot(*read.Root);
    return DumpOf(*read.Root);
  }

  TTempDir dir_;
  std::string folder_ = dir_.Path("recovery");
  TRecoveryStore store_{folder_};
  TRecoveryKeeper keeper_{doc_, store_, 30s};
  TClock::time_point t0_ = TClock::now();
};

TEST_F(RecoveryKeeper, WritesAtMostOncePerIntervalWhileModifiedAndRemovesTheCopyWhenNot) {
  EXPECT_EQ(keeper_.StateChanged(t0_), std::nullopt);  // nothing unsaved
  Load(kWork);
  // The first change after a quiet time is written at once.
  EXPECT_EQ(keeper_.StateChanged(t0_), TClock::duration::zero());
  EXPECT_TRUE(keeper_.WriteIfBehind(t0_));
  EXPECT_EQ(CopyDump(), Dump());
  EXPECT_EQ(keeper_.StateChanged(t0_ + 1s), std::nullopt);  // up to date
  // Changes within the interval wait for its end.
  Edit("eins");
  EXPECT_EQ(keeper_.StateChanged(t0_ + 5s), 25s);
  Edit("zwei");
  EXPECT_EQ(keeper_.StateChanged(t0_ + 12s), 18s);
  EXPECT_NE(CopyDump(), Dump());
  EXPECT_TRUE(keeper_.WriteIfBehind(t0_ + 30s));
  EXPECT_EQ(CopyDump(), Dump());
  // Undone, the copy is behind again; undone to a saved state, it goes.
  const std::string path = dir_.Path("gespeichert.str");
  ASSERT_TRUE(doc_.Save(path));
  EXPECT_EQ(keeper_.StateChanged(t0_ + 31s), std::nullopt);
  EXPECT_FALSE(store_.HasCopy());
  Edit("drei");
  EXPECT_EQ(keeper_.StateChanged(t0_ + 32s), 28s);
  EXPECT_TRUE(keeper_.WriteIfBehind(t0_ + 60s));
  EXPECT_TRUE(store_.HasCopy());
  doc_.Undo();
  EXPECT_FALSE(doc_.Modified());
  EXPECT_EQ(keeper_.StateChanged(t0_ + 61s), std::nullopt);
  EXPECT_FALSE(store_.HasCopy());
  // What the copy belongs to: the document's file.
  Edit("vier");
  EXPECT_TRUE(keeper_.WriteIfBehind(t0_ + 100s));
  const TRecoveryInfo info =
      ParseRecoveryInfo(ReadFileBytes(folder_ + "/" + store_.Id() + ".info"));
  EXPECT_EQ(info.FileName, path);
  EXPECT_EQ(info.Stamp, StampFile(path));
  keeper_.Discard();
  EXPECT_FALSE(store_.HasCopy());
}

TEST_F(RecoveryKeeper, ALeftCopyIsRestoredAsAModifiedDocumentOfItsFile) {
  const std::string path = dir_.Write("beispiel.str", WriteStructure(*TreeFromDump("B r\n  A alt\n")));
  {
    TRecoveryStore killed(folder_);
    ASSERT_TRUE(killed.Open());
    ASSERT_FALSE(killed.Write(*TreeFromDump(kWork), {path, StampFile(path)}));
  }
  dialogs_.YesNoAnswers = {true};
  EXPECT_TRUE(keeper_.OfferLeftCopies(dialogs_, t0_));
  ASSERT_EQ(dialogs_.YesNoQuestions.size(), 1u);
  EXPECT_EQ(dialogs_.YesNoQuestions[0].find("Es wurde ein nicht gespeichertes Dokument gefunden "
                                            "(Stand: "),
            0u);
  EXPECT_NE(dialogs_.YesNoQuestions[0].find("). Wiederherstellen?"), std::string::npos);
  EXPECT_EQ(Dump(), DumpOf(*TreeFromDump(kWork)));
  EXPECT_TRUE(doc_.Modified());
  EXPECT_EQ(doc_.FileName(), path);
  EXPECT_EQ(doc_.UndoCount(), 0);
  // The work passed to this editor's copy; the old one is gone.
  EXPECT_EQ(CopyDump(), Dump());
  EXPECT_EQ(NamesIn(folder_), (std::vector<std::string>{store_.Id() + ".info",
                                                        store_.Id() + ".lock",
                                                        store_.Id() + ".str"}));
  // The file it belongs to is still as it was when read: saving asks nothing.
  TFileCommands files(doc_, dialogs_);
  EXPECT_TRUE(files.Save());
  EXPECT_TRUE(dialogs_.YesNoQuestions.size() == 1u);
  EXPECT_EQ(ReadFileBytes(path), WriteStructure(*TreeFromDump(kWork)));
}

// A restored document goes back into its file without a word only while the file is as it was
// when the copy's editor last read or saved it; changed or gone since, saving asks first, "Nein"
// by default, and "Nein" writes nothing.
TEST_F(RecoveryKeeper, ARestoredDocumentAsksBeforeItSavesOverAFileChangedOrGoneSince) {
  const std::string old = WriteStructure(*TreeFromDump("B r\n  A alt\n"));
  const std::string other = WriteStructure(*TreeFromDump("B r\n  A fremd\n"));
  struct TCase {
    const char* what;
    std::function<void(const std::string&)> change;
    std::function<std::string(const std::string&)> question;  // empty: none
  } cases[] = {
      {"unchanged", [](const std::string&) {}, nullptr},
      {"changed", [&](const std::string& p) { std::ofstream(p, std::ios::binary) << other; },
       [](const std::string& p) { return FileChangedQuestion(p); }},
      {"gone", [](const std::string& p) { std::filesystem::remove(p); },
       [](const std::string& p) { return FileGoneQuestion(p); }},
  };
  for (const TCase& c : cases) {
    for (const bool yes : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (yes ? ", Ja" : ", Nein"));
      const std::string path = dir_.Write("beispiel.str", old);
      {
        TRecoveryStore killed(folder_);
        ASSERT_TRUE(killed.Open());
        ASSERT_FALSE(killed.Write(*TreeFromDump(kWork), {path, StampFile(path)}));
      }
      c.change(path);
      const std::string before = std::filesystem::exists(path) ? ReadFileBytes(path) : "(none)";
      dialogs_.YesNoAnswers = {true};
      ASSERT_TRUE(keeper_.OfferLeftCopies(dialogs_, t0_));
      EXPECT_TRUE(doc_.RestoredFromRecovery());
      dialogs_.YesNoQuestions.clear();
      dialogs_.YesNoAnswers = {yes};
      TFileCommands files(doc_, dialogs_);
      const bool saved = files.Save();
      if (!c.question) {
        EXPECT_TRUE(dialogs_.YesNoQuestions.empty());
        EXPECT_TRUE(saved);
      } else {
        EXPECT_EQ(dialogs_.YesNoQuestions, std::vector<std::string>{c.question(path)});
        EXPECT_EQ(saved, yes);
      }
      const bool written = !c.question || yes;
      EXPECT_EQ(std::filesystem::exists(path) ? ReadFileBytes(path) : "(none)",
                written ? WriteStructure(*TreeFromDump(kWork)) : before);
      EXPECT_EQ(doc_.Modified(), !written);
      // Once saved, the document is its file's again: the next save asks nothing.
      if (written) {
        EXPECT_FALSE(doc_.RestoredFromRecovery());
        Edit("weiter");
        dialogs_.YesNoQuestions.clear();
        EXPECT_TRUE(files.Save());
        EXPECT_TRUE(dialogs_.YesNoQuestions.empty());
      }
      keeper_.Discard();
      doc_.New();
    }
  }
}

TEST_F(RecoveryKeeper, ARefusedCopyIsDeletedAndTheDocumentStays) {
  {
    TRecoveryStore killed(folder_);
    ASSERT_TRUE(killed.Open());
    ASSERT_FALSE(killed.Write(*TreeFromDump(kWork), {}));
  }
  const std::string before = Dump();
  dialogs_.YesNoAnswers = {false};
  EXPECT_FALSE(keeper_.OfferLeftCopies(dialogs_, t0_));
  EXPECT_EQ(dialogs_.YesNoQuestions.size(), 1u);
  EXPECT_EQ(Dump(), before);
  EXPECT_FALSE(doc_.Modified());
  EXPECT_EQ(NamesIn(folder_), std::vector<std::string>{store_.Id() + ".lock"});
  // Nothing is offered again.
  EXPECT_FALSE(keeper_.OfferLeftCopies(dialogs_, t0_));
  EXPECT_EQ(dialogs_.YesNoQuestions.size(), 1u);
}

TEST_F(RecoveryKeeper, OfSeveralLeftCopiesTheNewestComesFirstAndOnlyOneIsRestored) {
  std::vector<std::string> ids;
  for (const char* text : {"alt", "mittel", "neu"}) {
    TRecoveryStore killed(folder_);
    ASSERT_TRUE(killed.Open());
    ASSERT_FALSE(killed.Write(*TreeFromDump((std::string("B r\n  A ") + text + "\n").c_str()), {}));
    ids.push_back(killed.Id());
  }
  // Their times a minute apart, the oldest first.
  for (size_t i = 0; i < ids.size(); ++i) {
    timespec accessed{};
    accessed.tv_nsec = UTIME_OMIT;  // left as it is
    timespec modified{};
    modified.tv_sec = 1'700'000'000 + 60 * static_cast<long>(i);
    const timespec stamps[] = {accessed, modified};
    ASSERT_EQ(::utimensat(AT_FDCWD, (folder_ + "/" + ids[i] + ".str").c_str(), stamps, 0), 0);
  }
  dialogs_.YesNoAnswers = {false, true};
  EXPECT_TRUE(keeper_.OfferLeftCopies(dialogs_, t0_));
  EXPECT_EQ(dialogs_.YesNoQuestions.size(), 2u);
  EXPECT_EQ(dialogs_.YesNoQuestions[0], RecoveryQuestion(1'700'000'120));
  EXPECT_EQ(Root().First->Text, "mittel");
  // "neu" was refused and is gone, "alt" was not asked about and waits for the next start.
  EXPECT_FALSE(Exists(folder_ + "/" + ids[2] + ".str"));
  EXPECT_FALSE(Exists(folder_ + "/" + ids[1] + ".str"));
  TRecoveryStore next(folder_);
  ASSERT_TRUE(next.Open());
  const std::vector<TLeftCopy> left = next.ClaimLeftCopies();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].Id, ids[0]);
}

TEST_F(RecoveryKeeper, ACopyThatCannotBeReadIsReportedAndKept) {
  std::string id;
  {
    TRecoveryStore killed(folder_);
    ASSERT_TRUE(killed.Open());
    ASSERT_FALSE(killed.Write(*TreeFromDump(kWork), {}));
    id = killed.Id();
  }
  dir_.Write("recovery/" + id + ".str", "B:kein Ende");
  EXPECT_FALSE(keeper_.OfferLeftCopies(dialogs_, t0_));
  EXPECT_TRUE(dialogs_.YesNoQuestions.empty());
  ASSERT_EQ(dialogs_.Errors.size(), 1u);
  EXPECT_NE(dialogs_.Errors[0].find("kann nicht gelesen werden"), std::string::npos);
  EXPECT_TRUE(Exists(folder_ + "/" + id + ".str"));
}

TEST(RecoveryQuestion, NamesTheLocalTimeOfTheCopy) {
  std::tm when{};
  when.tm_year = 2025 - 1900;
  when.tm_mon = 2;
  when.tm_mday = 14;
  when.tm_hour = 16;
  when.tm_min = 5;
  when.tm_isdst = -1;
  EXPECT_EQ(RecoveryQuestion(std::mktime(&when)),
            "Es wurde ein nicht gespeichertes Dokument gefunden (Stand: 14.03.2025 16:05). "
            "Wiederherstellen?");
}

}  // namespace
}  // namespace velmora::testing
