/*
 * Keeps an INI text as a list of lines, with an index of sections and entries that refer to those
 * lines by number. Loading splits the text and builds the index in Parse; lookups use the index
 * alone. A write changes the lines first and then parses again, because an inserted line shifts
 * the numbers after it. Changes stay in memory until UpdateFile or Save joins the lines and
 * replaces the file. Integers go through a strict parser that falls back to the caller's default.
 */
#include "settings/ini_file.h"

#include <QFile>
#include <QSaveFile>

#include <optional>

namespace quendrel::settings {
namespace {

// The value of an ASCII digit in base 10 or 16, or -1.
int DigitValue(QChar c, int base) {
  const char16_t u = c.unicode();
  int digit = -1;
  if (u >= u'0' && u <= u'9') digit = u - u'0';
  if (u >= u'a' && u <= u'f') digit = u - u'a' + 10;
  if (u >= u'A' && u <= u'F') digit = u - u'A' + 10;
  // Letters are decoded whatever the base and refused here: "a" becomes 10, which is not below
  // base 10, so the result is -1.
  return digit < base ? digit : -1;
}

// Digits of one base as a non-negative number no greater than limit.
std::optional<std::int64_t> ParseDigits(QStringView digits, int base, std::int64_t limit) {
  // This makes a bare "$", "+" or "-" fail instead of reading as 0.
  if (digits.isEmpty()) return std::nullopt;
  std::int64_t value = 0;
  for (const QChar c : digits) {
    const int digit = DigitValue(c, base);
    if (digit < 0) return std::nullopt;
    value = value * base + digit;
    // Checking after each digit keeps value within limit before the next multiplication, so 64
    // bits cannot overflow however long the text is. Leading zeros do no harm.
    if (value > limit) return std::nullopt;
  }
  return value;
}

std::optional<std::int32_t> ParseHex(QStringView digits) {
  // Eight hex digits fill the 32 bits; the top bit makes the value negative.
  const auto value = ParseDigits(digits, 16, 0xFFFFFFFFLL);
  if (!value) return std::nullopt;
  // "FFFFFFFF" is 4294967295 as parsed and becomes -1; "7FFFFFFF" stays 2147483647.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(*value));
}

std::optional<std::int32_t> ParseDecimal(QStringView text) {
  bool negative = false;
  if (text.startsWith(u'+') || text.startsWith(u'-')) {
    negative = text.startsWith(u'-');
    text = text.mid(1);
  }
  // The negative range reaches one further: "-2147483648" parses, "2147483648" does not. Only one
  // sign was removed, so "+-5" fails at its second sign.
  const auto value = ParseDigits(text, 10, negative ? 2147483648LL : 2147483647LL);
  if (!value) return std::nullopt;
  return static_cast<std::int32_t>(negative ? -*value : *value);
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A value must stay on its line.
QString OneLine(QString value) {
  value.replace(u'\r', u' ');
  value.replace(u'\n', u' ');
  return value;
}

}  // namespace

std::int32_t ParseIniInteger(const QString& text, std::int32_t def) {
  std::optional<std::int32_t> value;
  if (text.startsWith(u'$')) {
    value = ParseHex(QStringView(text).mid(1));
  } else if (text.size() > 2 && (text.startsWith(u"0x") || text.startsWith(u"0X"))) {
    value = ParseHex(QStringView(text).mid(2));
  } else {
    value = ParseDecimal(text);
  }
  return value.value_or(def);
}

IniFile::IniFile(const QString& path) : fileName_(path) {
  QFile file(path);
  if (file.open(QIODevice::ReadOnly)) SetText(QString::fromLatin1(file.readAll()));
}

IniFile IniFile::FromText(const QString& text) {
  IniFile ini;
  ini.SetText(text);
  return ini;
}

void IniFile::SetText(const QString& text) {
  // One CR LF anywhere in the text selects CR LF for all the lines Text() joins.
  newline_ = text.contains(u"\r\n") ? QStringLiteral("\r\n") : QStringLiteral("\n");
  lines_ = text.split(u'\n');
  // A final line break ends the last line rather than starting an empty one.
  if (text.endsWith(u'\n')) lines_.removeLast();
  for (QString& line : lines_) {
    if (line.endsWith(u'\r')) line.chop(1);
  }
  Parse();
}

void IniFile::Parse() {
  sections_.clear();
  std::size_t current = 0;
  bool inSection = false;
  bool firstBlock = false;  // writes go to the first block of a repeated section
  for (int i = 0; i < lines_.size(); ++i) {
    const QString line = lines_[i].trimmed();
    if (line.isEmpty() || line.startsWith(u';')) continue;
    if (line.startsWith(u'[')) {
      const qsizetype close = line.indexOf(u']');
      // Without a closing bracket, the length -1 takes the rest of the line as the name.
      const QString name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
      const Section* known = Find(name);
      firstBlock = known == nullptr;
      if (firstBlock) sections_.push_back(Section{name, i, i, {}});
      // An index is kept rather than a pointer, because a later push_back may move the sections in
      // memory.
      current = known ? static_cast<std::size_t>(known - sections_.data()) : sections_.size() - 1;
      inSection = true;
      continue;
    }
    const qsizetype equals = line.indexOf(u'=');
    // Lines before the first header, without "=", or with nothing before it are left out of the
    // index, yet they remain in lines_ and are written back.
    if (!inSection || equals <= 0) continue;
    const QString key = line.left(equals).trimmed();
    if (key.isEmpty()) continue;
    Section& section = sections_[current];
    section.entries.push_back(Entry{key, line.mid(equals + 1).trimmed(), i});
    if (firstBlock) section.lastLine = i;
  }
}

// The pointer returned is good only until the next Parse, which rebuilds sections_.
IniFile::Section* IniFile::Find(const QString& section) {
  for (Section& s : sections_) {
    if (SameName(s.name, section)) return &s;
  }
  return nullptr;
}

const IniFile::Section* IniFile::Find(const QString& section) const {
  return const_cast<IniFile*>(this)->Find(section);
}

const IniFile::Entry* IniFile::FindEntry(const QString& section, const QString& key) const {
  const Section* s = Find(section);
  if (!s) return nullptr;
  for (const Entry& e : s->entries) {
    // The first match wins for writing as well: WriteString replaces the line of the first
    // duplicate, the one reads return.
    if (SameName(e.key, key)) return &e;
  }
  return nullptr;
}

QStringList IniFile::ReadSection(const QString& section) const {
  QStringList keys;
  const Section* s = Find(section);
  if (!s) return keys;
  for (const Entry& e : s->entries) {
    if (!keys.contains(e.key, Qt::CaseInsensitive)) keys << e.key;
  }
  return keys;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
  const Entry* e = FindEntry(section, key);
  return e ? e->value.left(kMaxValueLength) : def;
}

std::int32_t IniFile::ReadInteger(const QString& section, const QString& key, std::int32_t def) const {
  const Entry* e = FindEntry(section, key);
  return e ? ParseIniInteger(e->value.left(kMaxValueLength), def) : def;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  const QString line = key + u'=' + OneLine(value);
  if (const Entry* e = FindEntry(section, key)) {
    // The whole line is replaced, so the key takes the caller's spelling and blanks around "="
    // disappear.
    lines_[e->line] = line;
  } else if (const Section* s = Find(section)) {
    lines_.insert(s->lastLine + 1, line);
  } else {
    lines_ << u'[' + section + u']' << line;
  }
  Parse();
}

void IniFile::WriteInteger(const QString& section, const QString& key, std::int32_t value) {
  WriteString(section, key, QString::number(value));
}

QString IniFile::Text() const {
  // No lines give an empty text, not a lone line break. Otherwise the last line always gets a
  // break, even if the source had none.
  if (lines_.isEmpty()) return {};
  return lines_.join(newline_) + newline_;
}

bool IniFile::UpdateFile() const { return !fileName_.isEmpty() && Save(fileName_); }

bool IniFile::Save(const QString& path) const {
  // Written aside and renamed, so a failed write never leaves half a file.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  const QByteArray bytes = Text().toLatin1();
  // Returning without commit() makes QSaveFile discard its temporary file, leaving the old file in
  // place.
  if (file.write(bytes) != bytes.size()) return false;
  return file.commit();
}

}  // namespace quendrel::settings
