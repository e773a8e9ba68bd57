// Unsaved work: whether the document has changes that no file holds, through edits, undo,
// saving and loading; saving in place and under a new name; the questions before unsaved
// changes are discarded and before a file someone else changed is overwritten.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "cli_runner.h"
#include "document/file_commands.h"
#include "document_fakes.h"
#include "model/structure_file.h"
#include "tree_fixtures.h"

namespace velmora::testing {
namespace {

class UnsavedWork : public TFakeEditorTest {
 protected:
  UnsavedWork() { doc_.SetStateListener([this] { ++notices_; }); }

  // A structure file of the dump in the test folder.
  std::string FileOf(const char* name, const char* dump) {
    return dir_.Write(name, WriteStructure(*TreeFromDump(dump)));
  }
  // Edits the text of the element at path, as Enter and the prompt do.
  void EditText(const char* path, const std::string& text) {
    Select(Whole(), Path(path));
    dialogs_.InputAnswers = {text};
    Whole().Commands().Textbearbeiten();
  }

  TFileCommands files_{doc_, dialogs_};
  TTempDir dir_;
  int notices_ = 0;
};

constexpr const char* kTwo = "B r\n  A eins\n  A zwei\n";

// Writes bytes over the file's content, the file staying the same.
void Overwrite(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// ---- The modified state ----

TEST_F(UnsavedWork, StartsUnmodifiedAndEveryKindOfEditModifies) {
  const std::vector<std::pair<const char*, std::function<void()>>> edits = {
      {"text", [this] { EditText("/1", "neu"); }},
      {"insert",
       [this] {
         Select(Whole(), Path("/1"));
         Whole().Commands().Einfuegen(TInsertKind::Anweisung);
       }},
      {"delete",
       [this] {
         Select(Whole(), Path("/2"));
         Whole().Commands().Loeschen();
       }},
      {"refine",
       [this] {
         Select(Whole(), Path("/2"));
         Whole().Commands().Genauerbestimmen();
       }},
  };
  const std::string path = FileOf("zwei.str", kTwo);
  for (const auto& [name, edit] : edits) {
    ASSERT_TRUE(doc_.Load(path));
    EXPECT_FALSE(doc_.Modified()) << name;
    const int notices = notices_;
    edit();
    EXPECT_TRUE(doc_.Modified()) << name;
    EXPECT_GT(notices_, notices) << name;
    // Back through every step the edit took.
    while (doc_.UndoIndex() < doc_.UndoCount()) doc_.Undo();
    EXPECT_EQ(Dump(), DumpOf(*TreeFromDump(kTwo))) << name;
    EXPECT_FALSE(doc_.Modified()) << name;
  }
}

TEST_F(UnsavedWork, EditsThatChangeNothingLeaveTheDocumentUnmodified) {
  ASSERT_TRUE(doc_.Load(FileOf("zwei.str", kTwo)));
  EditText("/1", "eins");  // confirmed without a change
  EXPECT_FALSE(doc_.Modified());
  Select(Whole(), Path("/1"));
  dialogs_.InputAnswers = {std::nullopt};  // the insertion's prompt cancelled
  Whole().Commands().Einfuegen(TInsertKind::If);
  EXPECT_EQ(Dump(), DumpOf(*TreeFromDump(kTwo)));
  EXPECT_FALSE(doc_.Modified());
  Select(Whole(), Path("/1"));
  dialogs_.InputAnswers = {std::nullopt};  // a text prompt cancelled
  Whole().Commands().Textbearbeiten();
  EXPECT_FALSE(doc_.Modified());
  // The undo step the cancelled prompt took leads back to the same state.
  doc_.Undo();
  EXPECT_FALSE(doc_.Modified());
}

// "Speichern unter …" and "Exportieren" offer the document's own name, in their format.
TEST_F(UnsavedWork, SaveAsOffersTheDocumentsName) {
  const struct {
    const char* file;
    const char* extension;
    const char* offered;
  } cases[] = {{"", "str", "Unbenannt.str"},
               {"/tmp/summe.str", "pas", "/tmp/summe.pas"},
               {"/tmp/a.b.str", "str", "/tmp/a.b.str"},
               {"summe", "pas", "summe.pas"}};
  for (const auto& c : cases) {
    EXPECT_EQ(SuggestedFileName(c.file, c.extension), c.offered) << c.file;
  }
  files_.SaveAs();
  const std::string path = FileOf("zwei.str", kTwo);
  ASSERT_TRUE(doc_.Load(path));
  files_.SaveAs();
  EXPECT_EQ(dialogs_.SuggestedNames, (std::vector<std::string>{"Unbenannt.str", path}));
}

TEST_F(UnsavedWork, TheSavedStateIsTheUnmodifiedOneWhereverTheHistoryGoes) {
  ASSERT_TRUE(doc_.Load(FileOf("zwei.str", kTwo)));
  EditText("/1", "a");
  ASSERT_TRUE(files_.SaveAs() == false);  // the save dialog cancelled
  EXPECT_TRUE(doc_.Modified());
  dialogs_.FileAnswers = {dir_.Path("gespeichert.str")};
  ASSERT_TRUE(files_.SaveAs());
  EXPECT_FALSE(doc_.Modified());
  EditText("/1", "b");
  EXPECT_TRUE(doc_.Modified());
  doc_.Undo();  // back to what was saved
  EXPECT_FALSE(doc_.Modified());
  doc_.Undo();  // before it
  EXPECT_TRUE(doc_.Modified());
  // A state that only looks like the saved one is another state.
  EditText("/1", "a");
  EXPECT_EQ(Path("/1")->Text, "a");
  EXPECT_TRUE(doc_.Modified());
}

TEST_F(UnsavedWork, UndoReachesTheSavedStateOnlyWhileTheHistoryHoldsIt) {
  const std::string path = FileOf("zwei.str", kTwo);
  for (const int edits : {10, 11}) {
    ASSERT_TRUE(doc_.Load(path));
    for (int i = 0; i < edits; ++i) EditText("/1", "schritt " + std::to_string(i));
    for (int i = 0; i < edits; ++i) doc_.Undo();
    EXPECT_EQ(doc_.Modified(), edits == 11) << edits;
  }
}

TEST_F(UnsavedWork, NewAndLoadAreUnmodifiedAPasteIsNot) {
  EXPECT_FALSE(doc_.Modified());
  EXPECT_EQ(doc_.FileName(), "");
  doc_.ReplaceDocument(TreeFromDump(kTwo));  // a paste
  EXPECT_TRUE(doc_.Modified());
  EXPECT_EQ(doc_.FileName(), "");
  doc_.New();
  EXPECT_FALSE(doc_.Modified());
  const std::string path = FileOf("zwei.str", kTwo);
  EditText("/", "titel");
  ASSERT_TRUE(doc_.Load(path));
  EXPECT_FALSE(doc_.Modified());
  EXPECT_EQ(doc_.FileName(), path);
}

// ---- Saving in place and under a new name ----

TEST_F(UnsavedWork, SaveWritesInPlaceAndOnlyADocumentWithoutAFileAsksForAName) {
  const std::string path = FileOf("zwei.str", kTwo);
  ASSERT_TRUE(doc_.Load(path));
  EditText("/1", "im Ort");
  ASSERT_TRUE(files_.Save());
  EXPECT_TRUE(dialogs_.Filters.empty());  // no dialog
  EXPECT_EQ(ReadFileBytes(path), WriteStructure(doc_.Root()));
  EXPECT_FALSE(doc_.Modified());

  // "Speichern unter" always asks; the document then belongs to the new file.
  const std::string other = dir_.Path("anders.str");
  dialogs_.FileAnswers = {other};
  EditText("/1", "anderswo");
  ASSERT_TRUE(files_.SaveAs());
  EXPECT_EQ(dialogs_.Filters, std::vector<std::string>{kStructureFilter});
  EXPECT_EQ(dialogs_.DefaultExtensions, std::vector<std::string>{"str"});
  EXPECT_EQ(doc_.FileName(), other);
  EXPECT_NE(ReadFileBytes(path), ReadFileBytes(other));
  EditText("/1", "wieder");
  ASSERT_TRUE(files_.Save());
  EXPECT_EQ(dialogs_.Filters.size(), 1u);
  EXPECT_EQ(ReadFileBytes(other), WriteStructure(doc_.Root()));

  // A new document has no file: the first save asks.
  doc_.New();
  dialogs_.FileAnswers = {std::nullopt};
  EXPECT_FALSE(files_.Save());
  EXPECT_EQ(dialogs_.Filters.size(), 2u);
  EXPECT_EQ(doc_.FileName(), "");
}

TEST_F(UnsavedWork, AFailedSaveKeepsTheFileNameAndTheChanges) {
  const std::string path = FileOf("zwei.str", kTwo);
  ASSERT_TRUE(doc_.Load(path));
  EditText("/1", "x");
  dialogs_.FileAnswers = {dir_.Path("kein/ordner/x.str")};
  EXPECT_FALSE(files_.SaveAs());
  ASSERT_EQ(dialogs_.Errors.size(), 1u);
  EXPECT_EQ(doc_.FileName(), path);
  EXPECT_TRUE(doc_.Modified());
  // A text the structure file cannot hold: the save is refused and nothing is lost.
  EditText("/2", std::string("a\x01z", 3));
  EXPECT_FALSE(files_.Save());
  EXPECT_EQ(dialogs_.Errors.size(), 2u);
  EXPECT_EQ(ReadFileBytes(path), WriteStructure(*TreeFromDump(kTwo)));
  EXPECT_TRUE(doc_.Modified());
}

// ---- A file changed on disk ----

struct TDiskChange {
  const char* name;
  std::function<void(const std::string& path)> change;
  bool asks;
};

TEST_F(UnsavedWork, SavingOverAFileSomeoneElseChangedAsksFirst) {
  const std::string other = WriteStructure(*TreeFromDump("B r\n  A fremd\n"));
  const std::vector<TDiskChange> changes = {
      {"nothing", [](const std::string&) {}, false},
      {"rewritten", [&](const std::string& p) { Overwrite(p, other); }, true},
      {"rewritten at once with as many bytes",
       [](const std::string& p) {
         Overwrite(p, WriteStructure(*TreeFromDump("B r\n  A drei\n  A zwei\n")));
       },
       true},
      {"replaced by another file",
       [&](const std::string& p) {
         Overwrite(p + ".neu", other);
         ::rename((p + ".neu").c_str(), p.c_str());
       },
       true},
      {"replaced by a file of the same content",
       [](const std::string& p) {
         Overwrite(p + ".neu", ReadFileBytes(p));
         ::rename((p + ".neu").c_str(), p.c_str());
       },
       false},
      {"touched",
       [](const std::string& p) {
         timespec accessed{};
         accessed.tv_nsec = UTIME_NOW;
         timespec modified{};
         modified.tv_sec = 12345;  // long ago: only the time differs
         const timespec stamps[] = {accessed, modified};
         ::utimensat(AT_FDCWD, p.c_str(), stamps, 0);
       },
       false},
      {"deleted", [](const std::string& p) { ::unlink(p.c_str()); }, false},
  };
  for (const TDiskChange& c : changes) {
    for (const bool overwrite : {false, true}) {
      const std::string path = FileOf("platte.str", kTwo);
      ASSERT_TRUE(doc_.Load(path));
      EditText("/1", "meins");
      c.change(path);
      const std::string before = ::access(path.c_str(), F_OK) == 0 ? ReadFileBytes(path) : "";
      dialogs_.YesNoQuestions.clear();
      dialogs_.YesNoAnswers = {overwrite};
      const bool saved = files_.Save();
      ASSERT_EQ(dialogs_.YesNoQuestions.size(), c.asks ? 1u : 0u) << c.name;
      if (c.asks) {
        EXPECT_EQ(dialogs_.YesNoQuestions[0], FileChangedQuestion(path));
        EXPECT_NE(dialogs_.YesNoQuestions[0].find("„platte.str“"), std::string::npos);
      }
      const bool written = !c.asks || overwrite;
      EXPECT_EQ(saved, written) << c.name;
      EXPECT_EQ(ReadFileBytes(path), written ? WriteStructure(doc_.Root()) : before) << c.name;
      EXPECT_EQ(doc_.Modified(), !written) << c.name;
      // Once saved, the file is the document's again: the next save asks nothing.
      if (written) {
        EditText("/1", "noch einmal");
        dialogs_.YesNoQuestions.clear();
        EXPECT_TRUE(files_.Save());
        EXPECT_TRUE(dialogs_.YesNoQuestions.empty()) << c.name;
      }
    }
  }
}

TEST_F(UnsavedWork, SavingUnderTheSameFilesOtherNameAsksToo) {
  const std::string path = FileOf("platte.str", kTwo);
  const std::string link = dir_.Path("verweis.str");
  ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
  ASSERT_TRUE(doc_.Load(path));
  EditText("/1", "meins");
  Overwrite(path, WriteStructure(*TreeFromDump("B r\n  A fremd\n")));
  dialogs_.FileAnswers = {link};
  EXPECT_FALSE(files_.SaveAs());
  EXPECT_EQ(dialogs_.YesNoQuestions.size(), 1u);
  // Another file is not the document's own: "Speichern unter" writes it without a question.
  dialogs_.FileAnswers = {dir_.Path("neu.str")};
  EXPECT_TRUE(files_.SaveAs());
  EXPECT_EQ(dialogs_.YesNoQuestions.size(), 1u);
}

// ---- The question before discarding ----

TEST_F(UnsavedWork, NewAndLoadAskOnlyWhileModified) {
  const std::string path = FileOf("zwei.str", kTwo);
  const std::string other = FileOf("andere.str", "B r\n  A andere\n");
  ASSERT_TRUE(doc_.Load(path));
  files_.New();
  EXPECT_TRUE(dialogs_.SaveQuestions.empty());
  EXPECT_EQ(Dump(), "B gesamtes Programm\n");

  struct TCase {
    TSaveChoice answer;
    bool goesOn;
  };
  for (const TCase c : {TCase{TSaveChoice::Save, true}, TCase{TSaveChoice::Discard, true},
                        TCase{TSaveChoice::Cancel, false}}) {
    for (const bool load : {false, true}) {
      ASSERT_EQ(FileOf("zwei.str", kTwo), path);  // as it was before the last "Speichern"
      ASSERT_TRUE(doc_.Load(path));
      EditText("/1", "ungespeichert");
      const std::string edited = Dump();
      dialogs_.SaveQuestions.clear();
      dialogs_.SaveChoices = {c.answer};
      dialogs_.FileAnswers = {other};
      dialogs_.Filters.clear();
      if (load) {
        files_.Load();
      } else {
        files_.New();
      }
      EXPECT_EQ(dialogs_.SaveQuestions, std::vector<std::string>{"zwei.str"});
      // "Speichern" wrote the changes into the document's file without a dialog.
      EXPECT_EQ(ReadFileBytes(path), WriteStructure(*TreeFromDump(
                                         c.answer == TSaveChoice::Save ? edited.c_str() : kTwo)));
      if (c.goesOn) {
        EXPECT_EQ(Dump(), load ? DumpOf(*TreeFromDump("B r\n  A andere\n"))
                               : "B gesamtes Programm\n");
        EXPECT_FALSE(doc_.Modified());
      } else {
        EXPECT_EQ(Dump(), edited);
        EXPECT_TRUE(doc_.Modified());
        EXPECT_EQ(doc_.FileName(), path);
        EXPECT_TRUE(dialogs_.Filters.empty());  // the open dialog was not shown
      }
    }
  }
}

TEST_F(UnsavedWork, SpeichernGoesOnOnlyWhenTheSaveSucceeded) {
  Load(kTwo);  // pasted: no file
  ASSERT_TRUE(doc_.Modified());
  // The name is asked for; cancelling that dialog cancels the whole command.
  dialogs_.SaveChoices = {TSaveChoice::Save};
  dialogs_.FileAnswers = {std::nullopt};
  files_.New();
  EXPECT_EQ(dialogs_.SaveQuestions, std::vector<std::string>{"Unbenannt"});
  EXPECT_EQ(Dump(), DumpOf(*TreeFromDump(kTwo)));
  // A save that fails, too.
  dialogs_.SaveChoices = {TSaveChoice::Save};
  dialogs_.FileAnswers = {dir_.Path("kein/ordner/x.str")};
  files_.New();
  EXPECT_EQ(dialogs_.Errors.size(), 1u);
  EXPECT_EQ(Dump(), DumpOf(*TreeFromDump(kTwo)));
  EXPECT_TRUE(doc_.Modified());
  // A name that works: saved, then the new document.
  const std::string path = dir_.Path("benannt.str");
  dialogs_.SaveChoices = {TSaveChoice::Save};
  dialogs_.FileAnswers = {path};
  files_.New();
  EXPECT_EQ(ReadFileBytes(path), WriteStructure(*TreeFromDump(kTwo)));
  EXPECT_EQ(Dump(), "B gesamtes Programm\n");
  EXPECT_FALSE(doc_.Modified());
}

TEST(DocumentName, IsTheFilesNameWithoutItsFolderOrUnbenannt) {
  EXPECT_EQ(DocumentName(""), "Unbenannt");
  EXPECT_EQ(DocumentName("/home/a/beispiel.str"), "beispiel.str");
  EXPECT_EQ(DocumentName("beispiel.str"), "beispiel.str");
  EXPECT_EQ(SaveChangesQuestion("beispiel.str"), "Änderungen am Dokument „beispiel.str“ speichern?");
}

}  // namespace
}  // namespace velmora::testing
