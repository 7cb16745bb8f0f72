// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A small INI file, read and written the way the game's settings file and
// skin descriptions expect: "[Section]" header lines, "key=value" lines,
// section and key names matched without regard to letter case, blanks around
// names and values ignored, lines beginning with ";" taken as comments.
//
// The text is kept line by line, so writing a key changes only that key's
// line (or adds one) and leaves everything else of the file as it was. The
// lines are cut into blocks at section headers, and sections and keys are
// found through hashes of their case-folded names: reading takes time in
// proportion to the text, however many sections it holds, and a write
// updates the index in place rather than reading the text again. Files are
// text read as UTF-8, or as Windows-1252 when not valid UTF-8, and written
// as UTF-8 (files/text_codec.h).

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

namespace quendrel::files {

class IniFile {
 public:
  // An empty INI that belongs to no file.
  IniFile() = default;
  // The INI held by the file at path; a missing or unreadable file, or one
  // that is not a regular file within kIniFileCap, gives an empty INI that is
  // still tied to path, so UpdateFile() can create it.
  explicit IniFile(const QString& path);
  // An INI made from text, tied to no file.
  static IniFile FromText(const QString& text);

  // Longest value ReadString returns; longer values are cut.
  static constexpr int kMaxValueLength = 2047;

  // Key names of a section in file order, each name once (first spelling);
  // empty for a missing section. A section whose header appears more than once
  // is read as one section.
  QStringList ReadSection(const QString& section) const;
  // The value of a key: "" for a key present with an empty value, def for a
  // missing key or section. When a key appears twice, the first one counts.
  QString ReadString(const QString& section, const QString& key, const QString& def) const;
  // The value as a signed 32-bit integer: decimal with an optional sign, or
  // hexadecimal after "$" or after "0x"/"0X" (with at least one digit); def
  // when the key is missing or its whole value does not parse.
  std::int32_t ReadInteger(const QString& section, const QString& key, std::int32_t def) const;

  // Replaces the key's line, or adds the key after the last key line of the
  // first block of its section, or adds the section with the key at the end of
  // the text. The line is kept as it will read back from the file: line
  // breaks in it become blanks, as does a CR that would end it (any other CR
  // is kept), and characters the file's encoding cannot hold become "?".
  void WriteString(const QString& section, const QString& key, const QString& value);
  void WriteInteger(const QString& section, const QString& key, std::int32_t value);

  // The whole text as it would be written.
  QString Text() const;
  // The file this INI was read from ("" when made from text).
  const QString& FileName() const { return fileName_; }
  // Writes the text to FileName() atomically; false when it cannot be
  // written (the file is then left as it was).
  bool UpdateFile() const;
  // Writes the text to path atomically; false when it cannot be written.
  bool Save(const QString& path) const;

 private:
  struct Entry {
    QString key;  // as spelled in the file
    QString value;
    int block = 0;
    int line = 0;  // within the block
  };
  struct Section {
    QString name;
    int block = 0;           // the first block with this header
    int lastLine = 0;        // in that block: the last key line, or the header
    int firstBlockKeys = 0;  // how many of keys come from the first block
    QStringList keys;        // case-folded, each once, in file order
  };
  // A section's index and a case-folded key name.
  using EntryName = std::pair<int, QString>;

  void SetText(const QString& text);
  void Index(QStringList lines);
  void Reindex();
  int AddSection(const QString& name, int block);
  void AddEntry(int section, const QString& key, const QString& value, int block, int line, bool firstBlock);
  int FindSection(const QString& section) const;
  const Entry* FindEntry(const QString& section, const QString& key) const;

  QString fileName_;
  QString newline_ = QStringLiteral("\n");
  // The lines above the first header, then one block for each header line
  // and the lines after it up to the next header.
  std::vector<QStringList> blocks_ = std::vector<QStringList>(1);
  std::vector<Section> sections_;
  QHash<QString, int> sectionIndex_;  // case-folded name to index in sections_
  QHash<EntryName, Entry> entries_;   // the first of each key of each section
};

// The value form of integers in INI files, on its own: the parsed value, or
// def when text is not a whole integer of that form.
std::int32_t ParseIniInteger(const QString& text, std::int32_t def);

}  // namespace quendrel::files
