// SPDX-FileCopyrightText: 2026-2027 The Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "files/data_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace quendrel::files {
namespace {

// A file descriptor closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

bool IsRegularWithin(const struct stat& info, std::int64_t cap) {
  return S_ISREG(info.st_mode) && info.st_size <= cap;
}

// A size cap in words: "4 MB", or bytes when it is no whole number of them.
QString SizeText(std::int64_t cap) {
  constexpr std::int64_t kMegabyte = 1 << 20;
  if (cap >= kMegabyte && cap % kMegabyte == 0) return QString("%1 MB").arg(cap / kMegabyte);
  return QString("%1 bytes").arg(cap);
}

}  // namespace

DataFileRead ReadDataFileFor(const QString& path, std::int64_t cap, Oversize oversize) {
  DataFileRead result;
  if (path.isEmpty() || cap < 0) return result;
  const auto refuse = [&result](DataFileRead::Outcome outcome, QString why) {
    result.outcome = outcome;
    result.why = std::move(why);
    return result;
  };
  // Non-blocking, so that opening a FIFO returns at once; it is then refused
  // as not a regular file.
  const Descriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return result;
    return refuse(DataFileRead::Unreadable,
                  QString("it cannot be read (%1)").arg(QString::fromLocal8Bit(std::strerror(error))));
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    return refuse(DataFileRead::Unreadable,
                  QString("it cannot be read (%1)").arg(QString::fromLocal8Bit(std::strerror(errno))));
  }
  if (!S_ISREG(info.st_mode)) return refuse(DataFileRead::NotRegular, "it is not a regular file");
  if (info.st_size > cap && oversize == Oversize::Reject) {
    return refuse(DataFileRead::TooLarge, QString("it is larger than %1").arg(SizeText(cap)));
  }
  // Read to the cap at most, whatever the file grows to meanwhile.
  const std::int64_t want = std::min<std::int64_t>(info.st_size, cap);
  QByteArray bytes(static_cast<qsizetype>(want), '\0');
  std::int64_t done = 0;
  while (done < want) {
    const ssize_t n = ::read(fd.get(), bytes.data() + done, static_cast<size_t>(want - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      return refuse(DataFileRead::Unreadable,
                    QString("it cannot be read (%1)").arg(QString::fromLocal8Bit(std::strerror(errno))));
    }
    if (n == 0) break;  // the file shrank meanwhile
    done += n;
  }
  bytes.truncate(static_cast<qsizetype>(done));
  result.outcome = DataFileRead::Read;
  result.bytes = std::move(bytes);
  return result;
}

std::optional<QByteArray> ReadDataFile(const QString& path, std::int64_t cap, Oversize oversize) {
  return ReadDataFileFor(path, cap, oversize).bytes;
}

QString RefusedFileMessage(const QString& path, const DataFileRead& read) {
  return QString(
             "The file \"%1\" was not read: %2. The game goes on with the defaults and leaves the file as it "
             "is.")
      .arg(QDir::toNativeSeparators(path), read.why);
}

bool IsDataFile(const QString& path, std::int64_t cap) {
  struct stat info {};
  return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &info) == 0 &&
         IsRegularWithin(info, cap);
}

bool WriteDataFile(const QString& path, const QByteArray& bytes, MissingFolder missing) {
  // The player's folder under the XDG folders does not exist before the
  // first save.
  const QString folder = QFileInfo(path).path();
  if (missing == MissingFolder::Make ? !QDir().mkpath(folder) : !QFileInfo(folder).isDir()) return false;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // commit() does not notice a buffered write that fails when flushed (a
  // full disk, a size limit): flush first so a cut file is never renamed in.
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace quendrel::files
