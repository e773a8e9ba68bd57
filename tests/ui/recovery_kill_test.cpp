// Recovery after a kill, end to end: editors run as processes of their own, with unsaved work in
// their recovery copies; while they run no other editor offers their work, once one is killed
// the next editor offers its work, restored or refused.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "cli_runner.h"
#include "document/file_commands.h"
#include "editor_fixture.h"
#include "model/structure_file.h"

namespace velmora::testing {
namespace {

constexpr const char* kTwo = "B r\n  A eins\n  A zwei\n";

class RecoveryAfterAKill : public TEditorTest {
 protected:
  // An editor process on the file whose first element it changed to text, with its recovery copy
  // written.
  std::unique_ptr<QProcess> StartKilledLater(const std::string& file, const std::string& text,
                                             const std::string& workingFolder = "") {
    auto process = std::make_unique<QProcess>();
    if (!workingFolder.empty()) {
      process->setWorkingDirectory(QString::fromStdString(workingFolder));
    }
    // Its own home: nothing of the real user's is touched.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), QString::fromStdString(dir_.Path("home")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(dir_.Path("home/data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(dir_.Path("home/config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QStringLiteral(VELMORA_RECOVERY_CHILD),
                   {QString::fromStdString(folder_), QString::fromStdString(file),
                    QString::fromStdString(text)});
    EXPECT_TRUE(process->waitForStarted(10000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          process->waitForReadyRead(50);
          return process->peek(16).startsWith("bereit") ||
                 process->state() == QProcess::NotRunning;
        },
        60000));
    EXPECT_EQ(process->readAll(), "bereit\n");
    return process;
  }
  void Kill(QProcess& process) {
    process.kill();
    ASSERT_TRUE(process.waitForFinished(10000));
  }
  // An editor of this process, started as the program starts: recovery on the same folder.
  void StartEditor() {
    dialogs_.YesNoQuestions.clear();
    Start({});
    Editor().StartRecovery(folder_);
  }
  size_t FilesOfOthers() {
    size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      n += entry.path().filename().string().ends_with(".str");
    }
    return n;
  }

  TTempDir dir_;
  std::string folder_ = dir_.Path("home/data/recovery");
};

TEST_F(RecoveryAfterAKill, TheWorkOfAKilledEditorIsOfferedOnceAndNeverThatOfARunningOne) {
  std::filesystem::create_directories(dir_.Path("home"));
  const std::string a = dir_.Write("a.str", WriteStructure(*TreeFromDump(kTwo)));
  const std::string b = dir_.Write("b.str", WriteStructure(*TreeFromDump(kTwo)));
  std::unique_ptr<QProcess> editorA = StartKilledLater(a, "von A");
  std::unique_ptr<QProcess> editorB = StartKilledLater(b, "von B");
  ASSERT_EQ(FilesOfOthers(), 2u);

  // Both run: a third editor offers nothing.
  StartEditor();
  EXPECT_TRUE(dialogs_.YesNoQuestions.empty());
  EXPECT_TRUE(Editor().close());

  // A is killed: its work is offered and restored, as unsaved changes to its file.
  Kill(*editorA);
  dialogs_.YesNoAnswers = {true};
  StartEditor();
  ASSERT_EQ(dialogs_.YesNoQuestions.size(), 1u);
  EXPECT_EQ(Path("/1")->Text, "von A");
  EXPECT_EQ(Doc().FileName(), a);
  EXPECT_TRUE(Doc().Modified());
  EXPECT_EQ(Editor().windowHandle()->title(), "a.str* – Velmora");
  // Saved in place: the file holds it, and the copy is gone.
  Action("Struktogrammspeichern1")->trigger();
  EXPECT_TRUE(dialogs_.Filters.empty());
  EXPECT_EQ(ReadFileBytes(a), WriteStructure(Root()));
  EXPECT_EQ(FilesOfOthers(), 1u);  // B's
  EXPECT_TRUE(Editor().close());

  // B is killed too: refused, its copy goes, and nothing is offered again.
  Kill(*editorB);
  dialogs_.YesNoAnswers = {false};
  StartEditor();
  EXPECT_EQ(dialogs_.YesNoQuestions.size(), 1u);
  EXPECT_EQ(Dump(), "B gesamtes Programm\n");
  EXPECT_FALSE(Doc().Modified());
  EXPECT_EQ(FilesOfOthers(), 0u);
  EXPECT_EQ(ReadFileBytes(b), WriteStructure(*TreeFromDump(kTwo)));
  EXPECT_TRUE(Editor().close());
  StartEditor();
  EXPECT_TRUE(dialogs_.YesNoQuestions.empty());
}

// An editor started in one folder on a file named from there ("docs/a.str") is killed; the
// editor that restores its work runs in another folder, which has a docs/ folder of its own.
// The work goes back into the file it came from; when that file was changed or is gone since,
// the editor asks first.
TEST_F(RecoveryAfterAKill, RestoredWorkIsSavedIntoItsOwnFileWhateverFolderTheEditorRunsIn) {
  std::filesystem::create_directories(dir_.Path("home"));
  std::filesystem::create_directories(dir_.Path("werkstatt/docs"));
  std::filesystem::create_directories(dir_.Path("anderswo/docs"));
  const std::string original = WriteStructure(*TreeFromDump(kTwo));
  const std::string file = dir_.Write("werkstatt/docs/a.str", original);
  const std::string elsewhere = dir_.Path("anderswo/docs/a.str");
  TWorkingFolder working(dir_.Path("anderswo"));
  struct TCase {
    const char* what;
    std::function<void()> meanwhile;  // what happens to the file after the kill
    std::string question;             // empty: none
  } cases[] = {
      {"unchanged", [] {}, ""},
      {"changed by another program",
       [&] { std::ofstream(file, std::ios::binary) << WriteStructure(*TreeFromDump("B r\n")); },
       FileChangedQuestion(file)},
      {"deleted", [&] { std::filesystem::remove(file); }, FileGoneQuestion(file)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    dir_.Write("werkstatt/docs/a.str", original);
    std::unique_ptr<QProcess> editor =
        StartKilledLater("docs/a.str", c.what, dir_.Path("werkstatt"));
    Kill(*editor);
    c.meanwhile();
    dialogs_.YesNoAnswers = {true};
    StartEditor();
    ASSERT_EQ(dialogs_.YesNoQuestions.size(), 1u);
    ASSERT_EQ(Path("/1")->Text, c.what);
    EXPECT_EQ(Doc().FileName(), file);
    // Strg+S: asked when the file is not as it was, "Ja", and saved into its own file.
    dialogs_.YesNoQuestions.clear();
    dialogs_.YesNoAnswers = {true};
    Action("Struktogrammspeichern1")->trigger();
    EXPECT_EQ(dialogs_.YesNoQuestions, c.question.empty() ? std::vector<std::string>{}
                                                          : std::vector<std::string>{c.question});
    EXPECT_TRUE(dialogs_.Filters.empty());  // no dialog for a name
    EXPECT_EQ(ReadFileBytes(file), WriteStructure(Root()));
    EXPECT_FALSE(Doc().Modified());
    EXPECT_FALSE(std::filesystem::exists(elsewhere));
    EXPECT_TRUE(Editor().close());
  }
  EXPECT_EQ(FilesOfOthers(), 0u);
}

}  // namespace
}  // namespace velmora::testing
