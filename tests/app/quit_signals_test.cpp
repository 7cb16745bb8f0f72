// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The quit signals, delivered to the game running as a program of its own:
// each ends it normally, with the options and the best scores written.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <csignal>
#include <cstring>

#include "files/ini_file.h"
#include "game/random_source.h"
#include "scores/score_file.h"

namespace quendrel::app {
namespace {

ino_t InodeOf(const QString& path) {
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// True once the process has a handler for signal (its "SigCgt" mask).
bool Catches(qint64 pid, int signal) {
  QFile status(QString("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (!line.startsWith("SigCgt:")) continue;
    const unsigned long long mask = line.mid(7).trimmed().toULongLong(nullptr, 16);
    return (mask >> (signal - 1)) & 1;
  }
  return false;
}

class QuitSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(QuitSignalTest, EndsNormallyWithOptionsAndScoresWritten) {
  const int signal = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The program keeps its files beside itself: run a link of it in a scratch folder.
  const QString program = dir.filePath("quendrel");
  const QByteArray built = QUENDREL_PROGRAM_DIR "quendrel";
  if (::link(built.constData(), QFile::encodeName(program).constData()) != 0) {
    ASSERT_TRUE(QFile::copy(built, program));
  }
  const QString ini = dir.filePath("quendrel.ini");
  const QString bs = dir.filePath(scores::kBestScoresFileName);
  {
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Options]\nLevel=7\n");
  }
  game::SeededRandom random(3);
  scores::TScoreTable table = scores::DefaultScoreTable(random);
  table.SetScore(11, 12345);
  ASSERT_TRUE(scores::SaveBestScores(bs, table));
  const ino_t iniBefore = InodeOf(ini);
  const ino_t bsBefore = InodeOf(bs);

  QProcess game;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("SDL_AUDIODRIVER", "dummy");
  game.setProcessEnvironment(env);
  game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  game.start(program, {});
  ASSERT_TRUE(game.waitForStarted());
  for (int n = 0; n < 1000 && !Catches(game.processId(), signal); ++n) QThread::msleep(10);
  ASSERT_TRUE(Catches(game.processId(), signal));
  ASSERT_EQ(::kill(static_cast<pid_t>(game.processId()), signal), 0);
  ASSERT_TRUE(game.waitForFinished(30000));
  EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(game.exitCode(), 0);

  // Both files were written anew (renamed into place), keeping what they held.
  EXPECT_NE(InodeOf(ini), iniBefore);
  EXPECT_NE(InodeOf(bs), bsBefore);
  const files::IniFile options(ini);
  EXPECT_EQ(options.ReadInteger("Options", "Level", 0), 7);
  EXPECT_EQ(options.ReadInteger("Keys", "UseDefaultKeys", -1), 1);
  game::SeededRandom unused(9);
  EXPECT_EQ(scores::LoadBestScores(bs, unused).Score(11), 12345);
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

// The program linked into a scratch folder and started there, its output
// kept apart.
struct RunningGame {
  QString program;
  QProcess process;
  void Start(const QProcessEnvironment& extra = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("SDL_AUDIODRIVER", "dummy");
    for (const QString& name : extra.keys()) env.insert(name, extra.value(name));
    process.setProcessEnvironment(env);
    process.start(program, {});
  }
  bool WaitForHandlers() {
    if (!process.waitForStarted()) return false;
    for (int n = 0; n < 1000 && !Catches(process.processId(), SIGTERM); ++n) QThread::msleep(10);
    return Catches(process.processId(), SIGTERM);
  }
};

bool LinkProgram(const QString& program) {
  const QByteArray built = QUENDREL_PROGRAM_DIR "quendrel";
  return ::link(built.constData(), QFile::encodeName(program).constData()) == 0 ||
         QFile::copy(built, program);
}

// Nothing can be written, even by root: the game is installed (its data in
// the install's data folder) and a file stands where its XDG folders must
// be. SIGTERM ends it within seconds, the failures on the standard error
// output.
TEST(QuitSignals, EndWithinSecondsWhenNothingCanBeWritten) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath("bin"));
  RunningGame game;
  game.program = dir.filePath("bin/quendrel");
  ASSERT_TRUE(LinkProgram(game.program));
  const QString data = QDir::cleanPath(dir.filePath("bin/" QUENDREL_DATA_FROM_PROGRAM));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(data).path()));
  ASSERT_TRUE(QFile::link(QUENDREL_PROGRAM_DIR, data));
  const QString taken = dir.filePath("taken");
  {
    QFile file(taken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  QProcessEnvironment env;
  env.insert("XDG_CONFIG_HOME", taken);
  env.insert("XDG_DATA_HOME", taken);
  game.Start(env);
  ASSERT_TRUE(game.WaitForHandlers());
  QThread::msleep(500);  // well into the start
  ASSERT_EQ(::kill(static_cast<pid_t>(game.process.processId()), SIGTERM), 0);
  const bool ended = game.process.waitForFinished(5000);
  if (!ended) {
    game.process.kill();
    game.process.waitForFinished();
  }
  ASSERT_TRUE(ended) << "still running 5 seconds after SIGTERM";
  EXPECT_EQ(game.process.exitStatus(), QProcess::NormalExit);
  const QString errors = QString::fromUtf8(game.process.readAllStandardError());
  EXPECT_TRUE(errors.contains("Cannot write the settings file")) << errors.toStdString();
  EXPECT_TRUE(errors.contains("Cannot write the best scores file")) << errors.toStdString();
}

// A box is up (the settings file is too large: the game says so over its
// window) when SIGTERM comes: the game ends within seconds and leaves the
// file as it was.
TEST(QuitSignals, EndWithinSecondsWhileABoxIsUp) {
  QTemporaryDir dir;
  RunningGame game;
  game.program = dir.filePath("quendrel");
  ASSERT_TRUE(LinkProgram(game.program));
  const QString ini = dir.filePath("quendrel.ini");
  {
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Options]\nLevel=7\n");
    file.write(QByteArray(4 << 20, ' '));
  }
  const ino_t before = InodeOf(ini);
  const qint64 size = QFileInfo(ini).size();
  game.Start();
  ASSERT_TRUE(game.WaitForHandlers());
  // The splash goes after three seconds; the report shows over the game window.
  QThread::msleep(4000);
  ASSERT_EQ(game.process.state(), QProcess::Running);
  ASSERT_EQ(::kill(static_cast<pid_t>(game.process.processId()), SIGTERM), 0);
  const bool ended = game.process.waitForFinished(5000);
  if (!ended) {
    game.process.kill();
    game.process.waitForFinished();
  }
  ASSERT_TRUE(ended) << "still running 5 seconds after SIGTERM";
  EXPECT_EQ(game.process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(game.process.exitCode(), 0);
  EXPECT_EQ(InodeOf(ini), before);
  EXPECT_EQ(QFileInfo(ini).size(), size);
}

}  // namespace
}  // namespace quendrel::app
