// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/name_validator.h"

#include "scores/score_table.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace quendrel::scores {
namespace {

// Types text key by key, as a keyboard would (one key per letter, whatever
// its script).
void Type(QLineEdit& edit, const QString& text) {
  for (const QChar letter : text) {
    QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QString(letter), Qt::NoModifier);
  }
}

TEST(NameValidatorTest, AcceptsATextOfUpToTenLettersOfAnyScript) {
  const QString accented = QString::fromUtf8("e\u0301");    // one letter, two units
  const QString fraktur = QString::fromUtf8("\U0001D504");  // one letter, a surrogate pair
  const struct {
    QString text;
    bool fits;
  } cases[] = {
      {"", true},
      {"Tenletters", true},
      {"Elevenchars", false},
      {QString::fromUtf8("Александр"), true},     // 9 letters, 18 bytes
      {QString::fromUtf8("Александра"), true},    // 10
      {QString::fromUtf8("Александров"), false},  // 11
      {QString::fromUtf8("Łukasz€Mül"), true},
      {QString::fromUtf8("Łukasz€Müll"), false},
      {accented.repeated(kMaxNameLetters), true},
      {accented.repeated(kMaxNameLetters + 1), false},
      {fraktur.repeated(kMaxNameLetters), true},
      {fraktur.repeated(kMaxNameLetters + 1), false},
      {"a" + QString::fromUtf8("\u0301").repeated(60), false},  // one letter of 61 units
  };
  const TNameValidator validator;
  for (const auto& c : cases) {
    QString text = c.text;
    int pos = text.size();
    EXPECT_EQ(validator.validate(text, pos), c.fits ? QValidator::Acceptable : QValidator::Invalid)
        << c.text.toStdString();
    EXPECT_EQ(text, c.text);
  }
}

// The box refuses each key that would make the name longer than ten
// letters; the table keeps what the box shows whole, and the best-scores file
// as much of it as fits its name bytes.
TEST(NameValidatorTest, EditBoxShowsTheWholeNameThatIsKept) {
  const struct {
    const char* typed;
    const char* shown;
    const char* stored;
  } cases[] = {
      {"Александров", "Александро", "Алекс"},
      {"Łukasz€Müller", "Łukasz€Mül", "Łukasz€"},
      {"Дмитрий", "Дмитрий", "Дмитр"},
      {"Tenletters!", "Tenletters", "Tenletters"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    QLineEdit edit;
    edit.setMaxLength(kMaxNameUnits);
    edit.setValidator(new TNameValidator(&edit));
    Type(edit, QString::fromUtf8(c.typed));
    EXPECT_EQ(edit.text(), QString::fromUtf8(c.shown));
    TScoreTable table;
    TResultDetails details;
    details.name = edit.text();
    table.SetDetails(1, details);
    EXPECT_EQ(table.NameText(1), edit.text());
    EXPECT_EQ(table.Name(1), QByteArray(c.stored));
  }
}

// A paste is taken whole or not at all.
TEST(NameValidatorTest, PasteIsTakenOnlyWhenItFits) {
  const struct {
    const char* pasted;
    const char* shown;
  } cases[] = {{"Elevenchars", ""}, {"Łukasz Müller", ""}, {"Александр", "Александр"}};
  for (const auto& c : cases) {
    QLineEdit edit;
    edit.setMaxLength(kMaxNameUnits);
    edit.setValidator(new TNameValidator(&edit));
    edit.insert(QString::fromUtf8(c.pasted));
    EXPECT_EQ(edit.text(), QString::fromUtf8(c.shown)) << c.pasted;
  }
}

}  // namespace
}  // namespace quendrel::scores
