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

TEST(NameValidatorTest, AcceptsATextOnlyWhenItsUtf8FitsTheNameBytes) {
  const struct {
    const char* text;
    bool fits;
  } cases[] = {
      {"", true},
      {"Tenletters", true},
      {"Elevenchars", false},
      {"Łukasz€", true},      // 10 bytes
      {"Łukasz€M", false},    // 11
      {"Юлия", true},         // 8
      {"Юлияab", true},       // 10
      {"Дмитрий", false},     // 14 bytes in 7 letters
      {"abcdefghié", false},  // the last letter would take bytes 10 and 11
  };
  const TNameValidator validator;
  for (const auto& c : cases) {
    QString text = QString::fromUtf8(c.text);
    int pos = text.size();
    EXPECT_EQ(validator.validate(text, pos), c.fits ? QValidator::Acceptable : QValidator::Invalid) << c.text;
  }
}

// The box refuses each key that would make the name too long, so the name it
// shows is the one the table stores, byte for byte.
TEST(NameValidatorTest, EditBoxShowsExactlyTheNameThatIsStored) {
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {
      {"Łukasz€Müller", "Łukasz€"},
      {"Юлияabc", "Юлияab"},
      {"Дмитрий", "Дмитр"},
      {"Tenletters!", "Tenletters"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    QLineEdit edit;
    edit.setValidator(new TNameValidator(&edit));
    Type(edit, QString::fromUtf8(c.typed));
    EXPECT_EQ(edit.text(), QString::fromUtf8(c.shown));
    TScoreTable table;
    table.SetNameText(1, edit.text());
    EXPECT_EQ(table.NameText(1), edit.text());
  }
}

// With the box's length limit of 10 characters kept, a long paste is cut to
// 10 characters first and then taken whole or not at all.
TEST(NameValidatorTest, PasteIsTakenOnlyWhenItFits) {
  const struct {
    const char* pasted;
    const char* shown;
  } cases[] = {{"Elevenchars", "Elevenchar"}, {"Łukasz Müller", ""}, {"Юлия", "Юлия"}};
  for (const auto& c : cases) {
    QLineEdit edit;
    edit.setMaxLength(kMaxNameLength);
    edit.setValidator(new TNameValidator(&edit));
    edit.insert(QString::fromUtf8(c.pasted));
    EXPECT_EQ(edit.text(), QString::fromUtf8(c.shown)) << c.pasted;
  }
}

}  // namespace
}  // namespace quendrel::scores
