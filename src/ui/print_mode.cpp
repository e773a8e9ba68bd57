#include "ui/print_mode.h"

#include <QCoreApplication>
#include <QSettings>

#include "ui/settings_keys.h"

namespace velmora {
namespace {
const char* const kOnPages = "mehrere Seiten";
const char* const kOnOnePage = "eine Seite";
}  // namespace

std::string PrintModeCaption(TPrintMode mode) {
  return QCoreApplication::translate(
             "velmora::PrintMode",
             mode == TPrintMode::OriginalSizeOnPages
                 ? QT_TRANSLATE_NOOP("velmora::PrintMode", "In Originalgröße auf mehrere Seiten")
                 : QT_TRANSLATE_NOOP("velmora::PrintMode", "Auf eine Seite verkleinern"))
      .toStdString();
}

TPrintMode StoredPrintMode() {
  const QString stored = QSettings().value(QLatin1String(setting::kPrintMode)).toString();
  return stored == QLatin1String(kOnPages) ? TPrintMode::OriginalSizeOnPages
                                           : TPrintMode::FitOnOnePage;
}

void StorePrintMode(TPrintMode mode) {
  QSettings().setValue(
      QLatin1String(setting::kPrintMode),
      QLatin1String(mode == TPrintMode::OriginalSizeOnPages ? kOnPages : kOnOnePage));
}

}  // namespace velmora
