// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "i18n/extract.h"

#include <QWidget>

#include "files/data_file.h"
#include "files/text_codec.h"
#include "i18n/designed_order.h"
#include "i18n/window_texts.h"

namespace quendrel::i18n {
namespace {

QString Id(int digit, int number) {
  return QString("F%1%2").arg(digit).arg(number, 2, 16, QChar('0')).toUpper();
}

}  // namespace

QStringList ExtractWindow(QWidget* window, int digit) {
  QList<WindowText> texts = WindowTexts(window);
  QStringList lines;
  // The window's caption comes first and owns number 1, written or not.
  const WindowText caption = texts.takeFirst();
  if (!caption.text.isEmpty()) lines << caption.key + '=' + Id(digit, 1) + '=' + caption.text;
  int number = 2;
  const auto write = [&](const WindowText& text) {
    if (text.text.isEmpty() && !text.listEntry) return;
    lines << text.key + '=' + Id(digit, number++) + '=' + text.text;
  };
  // The components of the design in its order; its separators and pruned
  // texts take their numbers. Components added since follow in tree order.
  for (const QString& place : DesignedOrder(window->objectName())) {
    if (place == QString::fromUtf8(kSeparatorPlace) || place == QString::fromUtf8(kPrunedPlace)) {
      ++number;
      continue;
    }
    for (auto text = texts.begin(); text != texts.end();) {
      if (text->key.section('.', 1, 1) != place) {
        ++text;
        continue;
      }
      write(*text);
      text = texts.erase(text);
    }
  }
  for (const WindowText& text : texts) write(text);
  return lines;
}

QStringList ExtractWindows(const QList<QWidget*>& windows) {
  QStringList lines;
  for (int i = 0; i < windows.size(); ++i) lines << ExtractWindow(windows[i], i + 1);
  return lines;
}

bool WriteLines(const QString& path, const QStringList& lines) {
  // The same text as the language files, so lines can be copied over.
  QByteArray bytes = files::EncodeText(lines.join('\n'));
  if (!lines.isEmpty()) bytes += '\n';
  // The list goes into a folder the developer chose, which it does not make.
  return files::WriteDataFile(path, bytes, files::MissingFolder::Fail);
}

QStringList CaptionList(QWidget* window) {
  QStringList lines;
  for (QObject* component : Components(window)) {
    const QString caption = Caption(component);
    lines << (caption.isEmpty() ? QString() : component->objectName() + '.' + caption + ';');
  }
  return lines;
}

}  // namespace quendrel::i18n
