#include "ui/element_clipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <string>

#include "document/element_paste.h"
#include "export/pascal_export.h"
#include "model/block.h"
#include "model/encoding.h"

namespace velmora {

void CopyElementToClipboard(const TElement& sel, const TBlock* documentRoot) {
  const std::unique_ptr<TBlock> copied = CopiedElements(sel);
  std::string text;
  if (&sel == documentRoot) {
    text = ExportDocument(*documentRoot);
  } else if (copied->First) {
    ExportPascal(*copied->First, text, std::string());
  }
  auto* data = new QMimeData;
  data->setText(QString::fromStdString(Cp1252ToUtf8(text)));
  const std::string bytes = CopiedElementsBytes(sel);
  if (!bytes.empty()) {
    data->setData(QString::fromLatin1(kElementsMimeType),
                  QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  }
  QGuiApplication::clipboard()->setMimeData(data);
}

bool ClipboardHoldsElements() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasFormat(QString::fromLatin1(kElementsMimeType));
}

std::unique_ptr<TBlock> ElementsOnClipboard() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasFormat(QString::fromLatin1(kElementsMimeType))) return nullptr;
  const QByteArray bytes = data->data(QString::fromLatin1(kElementsMimeType));
  // Null too when the bytes give no root or an empty one.
  return ElementsFromBytes(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
}

}  // namespace velmora
