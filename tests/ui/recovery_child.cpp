// An editor that is to be killed with unsaved work:
//   velmora_recovery_child FOLDER FILE TEXT
// starts the main window on FILE with its recovery copies in FOLDER, gives the first element
// the text TEXT as the user does, waits until the recovery copy holds the change, writes "bereit"
// to standard output and runs until it is killed.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "document_fakes.h"
#include "model/structure_file.h"
#include "ui/diagram_renderer.h"
#include "ui/diagram_window.h"
#include "ui/main_window.h"
#include "ui_fakes.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "velmora_recovery_child FOLDER FILE TEXT\n");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  const std::string folder = argv[1];
  velmora::testing::TScriptedDialogs dialogs;
  velmora::testing::TScriptedPrinter printer;
  velmora::TRenderRoutines renderer;
  velmora::TForm2 editor(dialogs, printer, renderer, {argv[2]});
  editor.show();
  editor.StartRecovery(folder, std::chrono::milliseconds(0));
  velmora::TForm1& whole = *editor.WholeProgramWindow();
  const velmora::TBlock& root = editor.Document().Root();
  whole.Commands().SelectOnly(root.First ? root.First.get() : whole.ShownBlock());
  dialogs.InputAnswers = {std::string(argv[3])};
  whole.Commands().Textbearbeiten();

  const std::string expected = velmora::WriteStructure(editor.Document().Root());
  auto* poll = new QTimer(&app);
  QObject::connect(poll, &QTimer::timeout, [&] {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with('.') || !name.ends_with(".str")) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (bytes == expected) {
        poll->stop();
        std::printf("bereit\n");
        std::fflush(stdout);
      }
    }
  });
  poll->start(10);
  return QApplication::exec();
}
