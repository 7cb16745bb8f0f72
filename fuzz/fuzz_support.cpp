// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fuzz_support.h"

#include "files/data_file.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace quendrel::fuzz {
namespace {

// Qt's warnings about damaged pictures would flood the fuzzer's output.
void DropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

// Starts the Qt application of the given kind on the offscreen platform.
void StartQt(QtKind kind) {
  if (kind == QtKind::None) return;
  qInstallMessageHandler(DropMessage);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("SDL_AUDIODRIVER", "dummy");
  // Qt keeps the argument count by reference for the application's lifetime.
  static int argc = 1;
  static char name[] = "quendrel_fuzz";
  static char* argv[] = {name, nullptr};
  // Never destroyed: at exit, Qt's own globals may already be gone. Held in
  // a static, so the leak checker sees it still reachable.
  [[maybe_unused]] static QCoreApplication* app = nullptr;
  switch (kind) {
    case QtKind::None:
      break;
    case QtKind::Core:
      app = new QCoreApplication(argc, argv);
      break;
    case QtKind::Gui:
      app = new QGuiApplication(argc, argv);
      break;
    case QtKind::Widgets:
      app = new QApplication(argc, argv);
      break;
  }
}

// In memory where there is a place for it: saving a file waits for the disk.
QString ScratchTemplate() {
  const QDir shm(QStringLiteral("/dev/shm"));
  return QDir(shm.exists() ? shm.path() : QDir::tempPath()).filePath(QStringLiteral("quendrel-fuzz-XXXXXX"));
}

}  // namespace

const QString& ScratchDir() {
  static const QTemporaryDir dir(ScratchTemplate());
  static const QString path = dir.path() + '/';
  if (!dir.isValid()) Check(false, "a scratch folder can be made");
  return path;
}

QString MakeScratchFolder(const QString& path) {
  Check(QDir().mkpath(path), "a scratch folder can be made");
  return path.endsWith('/') ? path : path + '/';
}

void WriteScratchFile(const QString& path, const QByteArray& bytes) {
  Check(files::WriteDataFile(path, bytes), "the scratch file can be written");
}

void Check(bool ok, const char* property) {
  if (ok) return;
  std::fprintf(stderr, "Property broken: %s\n", property);
  std::abort();
}

}  // namespace quendrel::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  using quendrel::fuzz::kTarget;
  quendrel::fuzz::StartQt(kTarget.qt);
  if (kTarget.prepare) kTarget.prepare();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  quendrel::fuzz::kTarget.test(bytes, {data, size});
  return 0;
}
