#include "i18n/extract.h"

#include <QSaveFile>

#include "i18n/window_texts.h"
#include "settings/text_codec.h"

namespace quendrel::i18n {
namespace {

QString Id(int digit, int number) {
  return QString("F%1%2").arg(digit).arg(number, 2, 16, QChar('0')).toUpper();
}

}  // namespace

QStringList ExtractWindow(QWidget* window, int digit) {
  const QList<WindowText> texts = WindowTexts(window);
  QStringList lines;
  int number = 2;
  for (qsizetype i = 0; i < texts.size(); ++i) {
    const WindowText& text = texts[i];
    if (text.text.isEmpty() && !text.listEntry) continue;
    // The window's caption comes first and owns number 1, written or not.
    lines << text.key + '=' + Id(digit, i == 0 ? 1 : number++) + '=' + text.text;
  }
  return lines;
}

QStringList ExtractWindows(const QList<QWidget*>& windows) {
  QStringList lines;
  for (int i = 0; i < windows.size(); ++i) lines << ExtractWindow(windows[i], i + 1);
  return lines;
}

bool WriteLines(const QString& path, const QStringList& lines) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // The same text as the language files, so lines can be copied over.
  QByteArray bytes = settings::EncodeText(lines.join('\n'));
  if (!lines.isEmpty()) bytes += '\n';
  file.write(bytes);
  return file.commit();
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
