// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "files/ini_file.h"

#include <optional>
#include <utility>

#include "files/data_file.h"
#include "files/text_codec.h"
#include "files/text_lines.h"

namespace quendrel::files {
namespace {

// The value of an ASCII digit in base 10 or 16, or -1.
int DigitValue(QChar c, int base) {
  const char16_t u = c.unicode();
  int digit = -1;
  if (u >= u'0' && u <= u'9') digit = u - u'0';
  if (u >= u'a' && u <= u'f') digit = u - u'a' + 10;
  if (u >= u'A' && u <= u'F') digit = u - u'A' + 10;
  return digit < base ? digit : -1;
}

// Digits of one base as a non-negative number no greater than limit.
std::optional<std::int64_t> ParseDigits(QStringView digits, int base, std::int64_t limit) {
  if (digits.isEmpty()) return std::nullopt;
  std::int64_t value = 0;
  for (const QChar c : digits) {
    const int digit = DigitValue(c, base);
    if (digit < 0) return std::nullopt;
    value = value * base + digit;
    if (value > limit) return std::nullopt;
  }
  return value;
}

std::optional<std::int32_t> ParseHex(QStringView digits) {
  // Eight hex digits fill the 32 bits; the top bit makes the value negative.
  const auto value = ParseDigits(digits, 16, 0xFFFFFFFFLL);
  if (!value) return std::nullopt;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(*value));
}

std::optional<std::int32_t> ParseDecimal(QStringView text) {
  bool negative = false;
  if (text.startsWith(u'+') || text.startsWith(u'-')) {
    negative = text.startsWith(u'-');
    text = text.mid(1);
  }
  const auto value = ParseDigits(text, 10, negative ? 2147483648LL : 2147483647LL);
  if (!value) return std::nullopt;
  return static_cast<std::int32_t>(negative ? -*value : *value);
}

// Section and key names are matched by their case-folded form.
QString Fold(const QString& name) { return name.toCaseFolded(); }

// A written line as it will read back from the file: no line break inside it
// and no CR at its end, where it would join the line break (and could make
// the file's lines look CR LF ended), and only characters the encoding keeps.
QString StoredLine(QString line) {
  for (qsizetype i = 0; i < line.size(); ++i) {
    const bool endsLine = i + 1 == line.size() || line[i + 1] == u'\n';
    if (line[i] == u'\n' || (line[i] == u'\r' && endsLine)) line[i] = u' ';
  }
  return DecodeText(EncodeText(line));
}

// What one line of the file is.
struct Line {
  enum Kind { Other, Header, Entry };
  Kind kind = Other;  // blank lines, comments, lines without a key
  QString name;       // of the section or the key
  QString value;
};

Line ParseLine(const QString& text) {
  const QString line = text.trimmed();
  if (line.isEmpty() || line.startsWith(u';')) return {};
  if (line.startsWith(u'[')) {
    const qsizetype close = line.indexOf(u']');
    return {Line::Header, line.mid(1, close < 0 ? -1 : close - 1).trimmed(), {}};
  }
  // The line is trimmed, so a key before the "=" is never empty.
  const qsizetype equals = line.indexOf(u'=');
  if (equals <= 0) return {};
  return {Line::Entry, line.left(equals).trimmed(), line.mid(equals + 1).trimmed()};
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
  if (const auto bytes = ReadDataFile(path, kIniFileCap)) SetText(DecodeText(*bytes));
}

IniFile IniFile::FromText(const QString& text) {
  IniFile ini;
  ini.SetText(text);
  return ini;
}

void IniFile::SetText(const QString& text) {
  newline_ = text.contains(u"\r\n") ? QStringLiteral("\r\n") : QStringLiteral("\n");
  QStringList lines = SplitLines(text, LineEnds::Lf);
  // An empty text is one empty line, which the file keeps when written.
  if (lines.isEmpty()) lines << QString();
  Index(std::move(lines));
}

void IniFile::Index(QStringList lines) {
  blocks_.assign(1, {});
  sections_.clear();
  sectionIndex_.clear();
  entries_.clear();
  int current = -1;  // keys above every header belong to no section
  bool firstBlock = false;
  for (QString& text : lines) {
    const Line line = ParseLine(text);
    if (line.kind == Line::Header) {
      blocks_.emplace_back();
      const int known = FindSection(line.name);
      firstBlock = known < 0;
      current = firstBlock ? AddSection(line.name, static_cast<int>(blocks_.size()) - 1) : known;
    }
    QStringList& block = blocks_.back();
    block << std::move(text);
    if (line.kind == Line::Entry && current >= 0) {
      AddEntry(current, line.name, line.value, static_cast<int>(blocks_.size()) - 1,
               static_cast<int>(block.size()) - 1, firstBlock);
    }
  }
}

void IniFile::Reindex() {
  QStringList lines;
  for (QStringList& block : blocks_) lines << std::move(block);
  Index(std::move(lines));
}

int IniFile::AddSection(const QString& name, int block) {
  const int index = static_cast<int>(sections_.size());
  sections_.push_back(Section{name, block, 0, 0, {}});
  sectionIndex_.insert(Fold(name), index);
  return index;
}

void IniFile::AddEntry(int section, const QString& key, const QString& value, int block, int line,
                       bool firstBlock) {
  Section& s = sections_[static_cast<std::size_t>(section)];
  // Writes go to the first block of a repeated section.
  if (firstBlock) s.lastLine = line;
  const QString folded = Fold(key);
  const EntryName name{section, folded};
  if (entries_.contains(name)) return;  // the first one counts
  entries_.insert(name, Entry{key, value, block, line});
  // A key of the first block comes before those first seen in later blocks.
  if (firstBlock) {
    s.keys.insert(s.firstBlockKeys++, folded);
  } else {
    s.keys << folded;
  }
}

int IniFile::FindSection(const QString& section) const { return sectionIndex_.value(Fold(section), -1); }

const IniFile::Entry* IniFile::FindEntry(const QString& section, const QString& key) const {
  const int s = FindSection(section);
  if (s < 0) return nullptr;
  const auto it = entries_.constFind(EntryName{s, Fold(key)});
  return it == entries_.cend() ? nullptr : &*it;
}

QStringList IniFile::ReadSection(const QString& section) const {
  QStringList keys;
  const int s = FindSection(section);
  if (s < 0) return keys;
  for (const QString& folded : sections_[static_cast<std::size_t>(s)].keys) {
    keys << entries_.value(EntryName{s, folded}).key;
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
  const QString text = StoredLine(key + u'=' + value);
  const Line line = ParseLine(text);
  // A name that would read back as another (blanks around it, "=" or "]" in
  // it) may join or split sections and keys: then the text is indexed anew.
  bool readsBack = line.kind == Line::Entry && Fold(line.name) == Fold(key);
  const int s = FindSection(section);
  if (s < 0) {
    const QString header = StoredLine(u'[' + section + u']');
    const Line head = ParseLine(header);
    readsBack = readsBack && head.kind == Line::Header && Fold(head.name) == Fold(section);
    blocks_.push_back({header, text});
    const int block = static_cast<int>(blocks_.size()) - 1;
    if (readsBack) AddEntry(AddSection(head.name, block), line.name, line.value, block, 1, true);
  } else if (const auto it = entries_.find(EntryName{s, Fold(key)}); it != entries_.end()) {
    blocks_[static_cast<std::size_t>(it->block)][it->line] = text;
    if (readsBack) *it = Entry{line.name, line.value, it->block, it->line};
  } else {
    // Only lines without a key follow the last key line of the section's
    // first block, so no entry moves.
    const Section& known = sections_[static_cast<std::size_t>(s)];
    const int at = known.lastLine + 1;
    blocks_[static_cast<std::size_t>(known.block)].insert(at, text);
    if (readsBack) AddEntry(s, line.name, line.value, known.block, at, true);
  }
  if (!readsBack) Reindex();
}

void IniFile::WriteInteger(const QString& section, const QString& key, std::int32_t value) {
  WriteString(section, key, QString::number(value));
}

QString IniFile::Text() const {
  qsizetype size = 0;
  for (const QStringList& block : blocks_) {
    for (const QString& line : block) size += line.size() + newline_.size();
  }
  if (size == 0) return {};
  QString text;
  text.reserve(size);
  for (const QStringList& block : blocks_) {
    for (const QString& line : block) {
      text += line;
      text += newline_;
    }
  }
  return text;
}

bool IniFile::UpdateFile() const { return !fileName_.isEmpty() && Save(fileName_); }

bool IniFile::Save(const QString& path) const { return WriteDataFile(path, EncodeText(Text())); }

}  // namespace quendrel::files
