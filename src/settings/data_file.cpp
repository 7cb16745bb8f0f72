#include "settings/data_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>

namespace quendrel::settings {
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

}  // namespace

std::optional<QByteArray> ReadDataFile(const QString& path, std::int64_t cap, Oversize oversize) {
  if (path.isEmpty() || cap < 0) return std::nullopt;
  // Non-blocking, so that opening a FIFO returns at once; it is then refused
  // as not a regular file.
  const Descriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  if (info.st_size > cap && oversize == Oversize::Reject) return std::nullopt;
  // Read to the cap at most, whatever the file grows to meanwhile.
  const std::int64_t want = std::min<std::int64_t>(info.st_size, cap);
  QByteArray bytes(static_cast<qsizetype>(want), '\0');
  std::int64_t done = 0;
  while (done < want) {
    const ssize_t n = ::read(fd.get(), bytes.data() + done, static_cast<size_t>(want - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;  // the file shrank meanwhile
    done += n;
  }
  bytes.truncate(static_cast<qsizetype>(done));
  return bytes;
}

bool IsDataFile(const QString& path, std::int64_t cap) {
  struct stat info {};
  return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &info) == 0 &&
         IsRegularWithin(info, cap);
}

bool WriteDataFile(const QString& path, const QByteArray& bytes) {
  // The player's folder under the XDG folders does not exist before the
  // first save.
  if (!QDir().mkpath(QFileInfo(path).path())) return false;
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

}  // namespace quendrel::settings
