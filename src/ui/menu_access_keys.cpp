#include "ui/menu_access_keys.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QString>

namespace velmora {

namespace {

// The key a caption names with "&", lower case; a null character when it names none ("&&" is
// a plain "&").
QChar MarkedKey(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != QLatin1Char('&')) continue;
    if (caption[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return caption[i + 1].toLower();
  }
  return QChar();
}

void GiveKeys(const QList<QAction*>& actions) {
  // Keys already marked are gathered first, so an item further down keeps its key: with "d" and
  // "a" taken, "Daten" becomes "Da&ten". A caption whose letters and digits are all used stays
  // unmarked.
  QSet<QChar> used;
  for (const QAction* a : actions) {
    if (const QChar key = MarkedKey(a->text()); !key.isNull()) used.insert(key);
  }
  for (QAction* a : actions) {
    if (a->isSeparator()) continue;
    if (QMenu* sub = a->menu()) GiveAccessKeys(*sub);
    const QString caption = a->text();
    if (!MarkedKey(caption).isNull()) continue;
    for (qsizetype i = 0; i < caption.size(); ++i) {
      const QChar c = caption[i].toLower();
      if (!c.isLetterOrNumber() || used.contains(c)) continue;
      used.insert(c);
      QString marked = caption;
      marked.insert(i, QLatin1Char('&'));
      a->setText(marked);
      break;
    }
  }
}

}  // namespace

void GiveAccessKeys(QMenuBar& bar) {
  GiveKeys(bar.actions());
}

void GiveAccessKeys(QMenu& menu) {
  GiveKeys(menu.actions());
}

QString WithoutAccessKey(const QString& caption) {
  QString plain;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
    plain += caption[i];
  }
  return plain;
}

}  // namespace velmora
