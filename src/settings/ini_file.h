#pragma once
// A small INI file, read and written the way the game's settings file and
// skin descriptions expect: "[Section]" header lines, "key=value" lines,
// section and key names matched without regard to letter case, blanks around
// names and values ignored, lines beginning with ";" taken as comments.
//
// The text is kept line by line, so writing a key changes only that key's
// line (or adds one) and leaves everything else of the file as it was. Files
// are single-byte text, read and written as Latin-1 so no byte is lost.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace quendrel::settings {

class IniFile {
 public:
  // An empty INI that belongs to no file.
  IniFile() = default;
  // The INI held by the file at path; a missing or unreadable file gives an
  // empty INI that is still tied to path, so UpdateFile() can create it.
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

  // Replaces the key's line, or adds the key after the last line of its
  // section, or adds the section with the key at the end of the text.
  void WriteString(const QString& section, const QString& key, const QString& value);
  void WriteInteger(const QString& section, const QString& key, std::int32_t value);

  // The whole text as it would be written.
  QString Text() const;
  // The file this INI was read from ("" when made from text).
  const QString& FileName() const { return fileName_; }
  // Writes the text to FileName(); false when it cannot be written.
  bool UpdateFile() const;
  // Writes the text to path; false when it cannot be written.
  bool Save(const QString& path) const;

 private:
  struct Entry {
    QString key;
    QString value;
    int line = 0;
  };
  struct Section {
    QString name;
    int headerLine = 0;
    int lastLine = 0;  // the last non-blank line belonging to the section
    std::vector<Entry> entries;
  };

  void SetText(const QString& text);
  void Parse();
  Section* Find(const QString& section);
  const Section* Find(const QString& section) const;
  const Entry* FindEntry(const QString& section, const QString& key) const;

  QString fileName_;
  QStringList lines_;
  QString newline_ = QStringLiteral("\n");
  std::vector<Section> sections_;
};

// The value form of integers in INI files, on its own: the parsed value, or
// def when text is not a whole integer of that form.
std::int32_t ParseIniInteger(const QString& text, std::int32_t def);

}  // namespace quendrel::settings
