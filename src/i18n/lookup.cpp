#include "i18n/lookup.h"

#include "files/data_file.h"
#include "files/text_codec.h"

namespace quendrel::i18n {
namespace {

bool IsBlank(QChar c) { return c.unicode() <= ' ' || c.category() == QChar::Other_Control; }

}  // namespace

QString TrimBlanks(const QString& text) {
  qsizetype first = 0;
  qsizetype end = text.size();
  while (first < end && IsBlank(text[first])) ++first;
  while (end > first && IsBlank(text[end - 1])) --end;
  return text.mid(first, end - first);
}

QString LookupValue(const QStringList& lines, const QString& key) {
  for (const QString& line : lines) {
    const qsizetype equals = line.indexOf('=');
    if (equals < 0) continue;
    if (TrimBlanks(line.left(equals)) == key) return TrimBlanks(line.mid(equals + 1));
  }
  return {};
}

QStringList SplitLines(const QByteArray& bytes) {
  QStringList lines;
  const QString text = files::DecodeText(bytes);
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines << text.mid(start, i - start);
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // A last line without a line break still counts; a final break starts none.
  if (start < text.size()) lines << text.mid(start);
  return lines;
}

std::optional<QStringList> ReadLines(const QString& path) {
  const std::optional<QByteArray> bytes = files::ReadDataFile(path, files::kTextFileCap);
  if (!bytes) return std::nullopt;
  return SplitLines(*bytes);
}

}  // namespace quendrel::i18n
