// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audio/play_list.h"
#include "audio/play_list_file.h"
#include "files/data_file.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>
#include <functional>

void PrintTo(const QString& text, std::ostream* out);  // test_files.cpp: readable failures

namespace quendrel::audio::test {
bool MakeFifo(const QString& path);  // test_files.cpp
bool WriteGrown(const QString& path, const QByteArray& bytes, qint64 size);
}  // namespace quendrel::audio::test

namespace quendrel::audio {
namespace {

// Opens whatever is not listed as missing and logs what it opened and played.
class FakePlayer : public TrackPlayer {
 public:
  QSet<QString> missing;
  bool refusePlay = false;
  QStringList opened;
  QStringList played;

  bool Open(const QString& path) override {
    opened << path;
    if (missing.contains(path)) return false;
    current_ = path;
    return true;
  }
  bool Play() override {
    if (refusePlay) return false;
    played << current_;
    return true;
  }

 private:
  QString current_;
};

// One step per character of `switches`: '+' advances with music on, '-'
// with it off, 'x' advances after the track started last failed while
// playing, 'a' adds the entry "new".
struct AdvanceCase {
  const char* name;
  QStringList entries;
  QStringList missing;
  const char* switches;
  QStringList played;
  QStringList remaining;
};

void PrintTo(const AdvanceCase& c, std::ostream* out) { *out << c.name; }

class PlayListAdvanceTest : public ::testing::TestWithParam<AdvanceCase> {};

TEST_P(PlayListAdvanceTest, PlaysInOrder) {
  const AdvanceCase& c = GetParam();
  PlayList list(c.entries);
  FakePlayer player;
  player.missing = QSet<QString>(c.missing.begin(), c.missing.end());
  for (const char* s = c.switches; *s; ++s) {
    if (*s == 'x') {
      list.AdvanceAfterFailure(true, player);
    } else if (*s == 'a') {
      list.Add("new");
    } else {
      list.Advance(*s == '+', player);
    }
  }
  EXPECT_EQ(player.played, c.played);
  EXPECT_EQ(list.Entries(), c.remaining);
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, PlayListAdvanceTest,
    ::testing::Values(
        AdvanceCase{"LoopsInListOrder",
                    {"1", "2", "3"},
                    {},
                    "++++++",
                    {"1", "2", "3", "1", "2", "3"},
                    {"1", "2", "3"}},
        // The stop's own notification finds the music off and does nothing;
        // switching on again goes on with the next track.
        AdvanceCase{
            "OffAndOnDuringFirstTrackStartsSecond", {"1", "2", "3"}, {}, "+-+", {"1", "2"}, {"1", "2", "3"}},
        // The retry advances from the removed entry's place, passing over
        // the entry that moved into it, which then comes next.
        AdvanceCase{"MissingFirstIsRemovedThenThirdThenSecond",
                    {"1", "2", "3"},
                    {"1"},
                    "+++",
                    {"3", "2", "3"},
                    {"2", "3"}},
        AdvanceCase{"AllMissingAreRemovedAndNothingPlays", {"1", "2", "3"}, {"1", "2", "3"}, "++", {}, {}},
        AdvanceCase{"MusicOffPlaysNothing", {"1", "2"}, {}, "--", {}, {"1", "2"}},
        // Tracks that fail while playing stay on the list; once each has
        // failed in a row the list stops instead of cycling through them.
        AdvanceCase{"FailingTracksAreTriedOnceThenTheListStops",
                    {"1", "2", "3"},
                    {},
                    "+xxxx",
                    {"1", "2", "3"},
                    {"1", "2", "3"}},
        AdvanceCase{"HeardTrackStartsANewPass", {"1", "2"}, {}, "+x+xx", {"1", "2", "1", "2"}, {"1", "2"}},
        AdvanceCase{
            "SwitchingOnAgainRetriesAStoppedList", {"1", "2"}, {}, "+xx-+", {"1", "2", "1"}, {"1", "2"}},
        AdvanceCase{"AddingRetriesAStoppedList", {"1"}, {}, "+xax", {"1", "new"}, {"1", "new"}},
        AdvanceCase{"MissingEntryEndsAPassOfFailures", {"1", "2", "3"}, {"3"}, "+xx", {"1", "2"}, {"1", "2"}},
        AdvanceCase{"EmptyListPlaysNothing", {}, {}, "++", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayListTest, AllMissingAreEachTriedOnce) {
  PlayList list({"1", "2", "3"});
  FakePlayer player;
  player.missing = {"1", "2", "3"};
  list.Advance(true, player);
  list.Advance(true, player);
  EXPECT_EQ(player.opened, QStringList({"1", "3", "2"}));
}

// A long list of files that cannot be played is worked through a few
// entries per advance, so starting the music never reads them all at once.
TEST(PlayListTest, AnAdvanceOpensOnlyAFewEntries) {
  QStringList entries;
  for (int i = 0; i < 20; ++i) entries << QString("bad%1").arg(i);
  entries << "good";
  FakePlayer player;
  player.missing = QSet<QString>(entries.begin(), entries.end() - 1);
  for (const bool afterFailure : {false, true}) {
    PlayList list(entries);
    player.opened.clear();
    player.played.clear();
    int advances = 0;
    bool more = afterFailure ? list.AdvanceAfterFailure(true, player) : list.Advance(true, player);
    for (++advances; more; ++advances) {
      EXPECT_LE(player.opened.size(), advances * kOpensPerAdvance);
      EXPECT_TRUE(player.played.isEmpty());
      more = list.Advance(true, player);
    }
    // The same entries are opened as by one unbounded advance, spread out.
    EXPECT_EQ(player.played, QStringList{"good"});
    EXPECT_EQ(player.opened.size(), 11);  // every other bad one, then the good one
    EXPECT_EQ(advances, (11 + kOpensPerAdvance - 1) / kOpensPerAdvance);
    EXPECT_EQ(list.Entries().size(), 11);
  }
}

TEST(PlayListTest, RefusedPlayKeepsTheEntry) {
  PlayList list({"1", "2"});
  FakePlayer player;
  player.refusePlay = true;
  list.Advance(true, player);
  EXPECT_EQ(player.opened, QStringList({"1"}));
  EXPECT_EQ(list.Entries(), QStringList({"1", "2"}));
}

TEST(PlayListTest, AfterClearAndAddTheNextAdvanceWrapsToTheFirst) {
  PlayList list({"1", "2", "3"});
  FakePlayer player;
  list.Advance(true, player);
  list.Advance(true, player);
  list.Clear();
  list.Add("new");
  list.Advance(true, player);
  EXPECT_EQ(player.played, QStringList({"1", "2", "new"}));
  EXPECT_EQ(list.MusicIndex(), 0);
}

// --- The file ---------------------------------------------------------------

class PlayListFileTest : public ::testing::Test {
 protected:
  QString Dir() const { return dir_.path() + '/'; }
  QString Path() const { return Dir() + "music.ini"; }
  void Write(const QByteArray& text) {
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  QByteArray Contents() const {
    QFile file(Path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }

  QTemporaryDir dir_;
  QStringList messages_;
  PlayListFile file_{dir_.path(), dir_.path(), [this](const QString& m) { messages_ << m; }};
};

struct LoadCase {
  const char* name;
  QByteArray contents;
  QStringList entries;  // below the program folder, "%" standing for it
  QByteArray contentsAfter;
};

void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class PlayListLoadTest : public PlayListFileTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(PlayListLoadTest, LoadsAndConvertsTheRelativeForm) {
  const LoadCase& c = GetParam();
  Write(c.contents);
  QStringList expected = c.entries;
  expected.replaceInStrings("%", Dir());
  EXPECT_EQ(file_.Load(), expected);
  EXPECT_EQ(Contents(), QByteArray(c.contentsAfter).replace("%", Dir().toUtf8()));
  EXPECT_TRUE(messages_.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Forms, PlayListLoadTest,
    ::testing::Values(
        LoadCase{"RelativeFormIsWrittenBackAbsolute",
                 "[Path]\r\nmusic\\a.mid\r\nmusic\\b.mid\r\n",
                 {"%music/a.mid", "%music/b.mid"},
                 "%music/a.mid\n%music/b.mid\n"},
        LoadCase{
            "AbsoluteFormIsLeftAlone", "/x/a.mid\n/y/b.mid", {"/x/a.mid", "/y/b.mid"}, "/x/a.mid\n/y/b.mid"},
        // The mark is matched with its case.
        LoadCase{"MarkInSmallLettersIsAnEntry", "[path]\nc.mid\n", {"[path]", "c.mid"}, "[path]\nc.mid\n"},
        // Every carriage return at a line's end goes, so a save reads back the same.
        LoadCase{"DoubledCarriageReturns",
                 "/x/a.mid\r\r\n/y/b.mid\r\r\n",
                 {"/x/a.mid", "/y/b.mid"},
                 "/x/a.mid\r\r\n/y/b.mid\r\r\n"},
        LoadCase{"EmptyFile", "", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayListFileTest, ConvertedListLoadsTheSameAgain) {
  Write("[Path]\nmusic\\a.mid\n");
  const QStringList first = file_.Load();
  EXPECT_EQ(file_.Load(), first);
}

TEST_F(PlayListFileTest, MissingFileGivesAnEmptyListSilently) {
  EXPECT_TRUE(file_.Load().isEmpty());
  EXPECT_FALSE(QFile::exists(Path()));
  EXPECT_TRUE(messages_.isEmpty());
}

// An installed game: the player's folder starts empty and the shipped list,
// read-only in the data folder, is played until the player changes the list;
// then the player's own list is read.
TEST_F(PlayListFileTest, ShippedListPlaysUntilThePlayerHasOne) {
  QTemporaryDir data;
  const QString shipped = data.filePath("music.ini");
  {
    QFile file(shipped);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Path]\nmusic\\a.mid\n");
  }
  ASSERT_TRUE(QFile::setPermissions(shipped, QFile::ReadOwner));
  const QString folder = Dir() + "player";  // not made yet, as on a first start
  PlayListFile installed(folder, data.path(), [this](const QString& m) { messages_ << m; });
  EXPECT_EQ(installed.Load(), QStringList{data.path() + "/music/a.mid"});
  EXPECT_FALSE(QFile::exists(folder + "/music.ini")) << "nothing is written to start";
  EXPECT_TRUE(messages_.isEmpty());
  ASSERT_TRUE(installed.Save({"/x/b.mid"}));
  EXPECT_EQ(installed.Load(), QStringList{"/x/b.mid"});
  ASSERT_TRUE(installed.Save({}));
  EXPECT_EQ(installed.Load(), QStringList()) << "an emptied list stays empty";
}

// Read without blocking and without reading more than a list needs.
TEST_F(PlayListFileTest, HostileFileGivesAnEmptyListSilently) {
  const std::pair<const char*, std::function<bool(const QString&)>> makers[] = {
      {"fifo", test::MakeFifo}, {"oversized", [](const QString& path) {
                                   return test::WriteGrown(path, "/x/a.mid\n", files::kTextFileCap + 1);
                                 }}};
  for (const auto& [name, make] : makers) {
    QFile::remove(Path());
    ASSERT_TRUE(make(Path())) << name;
    EXPECT_EQ(file_.Load(), QStringList()) << name;
  }
  EXPECT_TRUE(messages_.isEmpty());
}

// The new list is written beside the old one and renamed over it: the file
// at the path is a new one, not the old one rewritten.
TEST_F(PlayListFileTest, SaveReplacesTheFile) {
  Write("/old/a.mid\n");
  struct stat before {
  }, after{};
  ASSERT_EQ(::stat(QFile::encodeName(Path()).constData(), &before), 0);
  EXPECT_TRUE(file_.Save({"/x/a.mid", "/y/b.mid"}));
  ASSERT_EQ(::stat(QFile::encodeName(Path()).constData(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);
  EXPECT_EQ(Contents(), "/x/a.mid\n/y/b.mid\n");
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList({"music.ini"}));
}

// A save that fails part way, as on a crash or a full disk, leaves the old
// list whole.
struct SaveFailureCase {
  const char* name;
  // Makes the next save fail; gives the undoing or, where the cause cannot
  // be made (permissions do not bind root), nothing.
  std::function<std::function<void()>(const QString& dir)> cause;
};

void PrintTo(const SaveFailureCase& c, std::ostream* out) { *out << c.name; }

// The user id of "nobody", who owns nothing here.
constexpr uid_t kNobody = 65534;

class PlayListSaveFailureTest : public PlayListFileTest,
                                public ::testing::WithParamInterface<SaveFailureCase> {};

TEST_P(PlayListSaveFailureTest, OldListIsKept) {
  Write("/old/a.mid\n");
  const auto undo = GetParam().cause(dir_.path());
  if (!undo) GTEST_SKIP() << "the failure cannot be caused here";
  const bool saved = file_.Save({"/a/rather/long/path/to/a/new/track.mid", "/and/another.mid"});
  undo();
  EXPECT_FALSE(saved);
  EXPECT_EQ(Contents(), "/old/a.mid\n");
  EXPECT_EQ(messages_.size(), 1);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList({"music.ini"}));
}

INSTANTIATE_TEST_SUITE_P(Causes, PlayListSaveFailureTest,
                         ::testing::Values(SaveFailureCase{"ReadOnlyFolder",
                                                           [](const QString& dir) -> std::function<void()> {
                                                             QFile::setPermissions(
                                                                 dir, QFile::ReadOwner | QFile::ExeOwner);
                                                             // Permissions do not bind root: the save
                                                             // then runs as a user without rights.
                                                             const bool asRoot = ::geteuid() == 0;
                                                             if (asRoot && ::seteuid(kNobody) != 0) return {};
                                                             return [dir, asRoot] {
                                                               if (asRoot) EXPECT_EQ(::seteuid(0), 0);
                                                               QFile::setPermissions(
                                                                   dir, QFile::ReadOwner | QFile::WriteOwner |
                                                                            QFile::ExeOwner);
                                                             };
                                                           }},
                                           // Writing stops after a few bytes, as on a full disk.
                                           SaveFailureCase{"WriteCutShort",
                                                           [](const QString&) -> std::function<void()> {
                                                             std::signal(SIGXFSZ, SIG_IGN);
                                                             rlimit old{};
                                                             ::getrlimit(RLIMIT_FSIZE, &old);
                                                             rlimit small = old;
                                                             small.rlim_cur = 16;
                                                             ::setrlimit(RLIMIT_FSIZE, &small);
                                                             return [old] {
                                                               ::setrlimit(RLIMIT_FSIZE, &old);
                                                               std::signal(SIGXFSZ, SIG_DFL);
                                                             };
                                                           }}),
                         [](const auto& info) { return std::string(info.param.name); });

// An entry may begin with the character a byte order mark is made of: the
// file's own mark, if any, is taken off once when read, so the entry keeps
// its character through any number of saves.
TEST_F(PlayListFileTest, AnEntryStartingWithAByteOrderMarkKeepsItAcrossSaves) {
  const QString bom(QChar(0xFEFF));
  const struct {
    const char* name;
    QStringList entries;
  } cases[] = {
      {"first entry", {bom + "/x/a.mid", "/y/b.mid"}},
      {"only a mark", {bom}},
      {"two marks", {bom + bom + "/x/a.mid"}},
      {"later entry", {"/x/a.mid", bom + "/y/b.mid"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(file_.Save(c.entries));
    for (int round = 0; round < 3; ++round) {
      const QStringList read = file_.Load();
      EXPECT_EQ(read, c.entries) << "round " << round;
      ASSERT_TRUE(file_.Save(read));
    }
  }
  // A list written by an editor with a mark of its own reads without it.
  Write("\xEF\xBB\xBF/x/a.mid\n");
  EXPECT_EQ(file_.Load(), QStringList{"/x/a.mid"});
}

// The player's list that is there but cannot be read (too large, not a
// regular file) is never written over: the game tells why and plays none.
TEST_F(PlayListFileTest, ARefusedListIsLeftAsItIs) {
  ASSERT_TRUE(test::WriteGrown(Path(), "/x/a.mid\n", files::kTextFileCap + 1));
  const QByteArray before = Contents();
  EXPECT_EQ(file_.Load(), QStringList());
  EXPECT_EQ(file_.LastRead().outcome, files::DataFileRead::TooLarge);
  EXPECT_EQ(file_.LastReadPath(), Path());
  EXPECT_FALSE(file_.Save({"/y/b.mid"}));
  EXPECT_EQ(Contents(), before);
  EXPECT_TRUE(messages_.isEmpty()) << "the game reports the refusal once, at start";

  // A list that reads again is written again.
  QFile::remove(Path());
  Write("/x/a.mid\n");
  EXPECT_EQ(file_.Load(), QStringList{"/x/a.mid"});
  EXPECT_TRUE(file_.Save({"/y/b.mid"}));
  EXPECT_EQ(Contents(), "/y/b.mid\n");
}

TEST_F(PlayListFileTest, FailedWriteIsReportedNamingTheFile) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir("music.ini"));  // a folder cannot be written as a file
  EXPECT_FALSE(file_.Save({"/x/a.mid"}));
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_[0].contains(QDir::toNativeSeparators(Path()))) << messages_[0].toStdString();
}

}  // namespace
}  // namespace quendrel::audio
