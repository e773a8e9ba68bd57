#include "ui/print_mode.h"

#include <QSettings>

#include "ui/settings_keys.h"

namespace velmora {
namespace {
const char* const kOnPages = "mehrere Seiten";
const char* const kOnOnePage = "eine Seite";
}  // namespace

std::string PrintModeCaption(TPrintMode mode) {
  return mode == TPrintMode::OriginalSizeOnPages ? "In Originalgröße auf mehrere Seiten"
                                                 : "Auf eine Seite verkleinern";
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
