#include "platform/host/host_files.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Names tried before a save gives up: each save of this process takes a
// fresh one, and only a name planted by someone else is ever skipped.
constexpr int kTemporaryNames = 1000;
constexpr mode_t kNewFileMode = 0666;     // less the umask, as any new file
constexpr mode_t kNewFolderMode = 0700;   // per-user data, seen by no one else
constexpr mode_t kPermissionBits = 0777;  // never set-user-id, set-group-id or sticky

// Saves of this process so far: with the process number, each temporary
// file has a name no other save, here or in another copy, uses at the time.
std::atomic<unsigned> savesBegun{0};
std::atomic<bool> savesWaitForDisk{true};

std::filesystem::path FolderOf(const std::filesystem::path& target) {
    return target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
}

std::string TemporaryPrefix(const std::filesystem::path& target) {
    return "." + target.filename().string() + ".new";
}

// The process that made a temporary file of the form PREFIX<pid>.<n>, or
// 0 when the name is not one.
pid_t MakerOf(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return 0;
    name.remove_prefix(prefix.size());
    const auto dot = name.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return 0;
    if (name.find_first_not_of("0123456789.") != std::string_view::npos ||
        name.find('.', dot + 1) != name.npos)
        return 0;
    long pid = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + dot, pid);
    if (ec != std::errc{} || end != name.data() + dot || pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return 0;
    return static_cast<pid_t>(pid);
}

// Removes the temporary files of earlier saves of `target` whose process
// has ended without renaming them (it was killed, or the machine stopped).
// A live process's file is its save in progress and stays, whichever copy
// of the program it is.
void RemoveLeftovers(const std::filesystem::path& target) {
    const std::string prefix = TemporaryPrefix(target);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(FolderOf(target), ec)) {
        const std::string name = entry.path().filename().string();
        const pid_t maker = MakerOf(name, prefix);
        if (maker == 0 || maker == ::getpid()) continue;
        if (::kill(maker, 0) == 0 || errno != ESRCH) continue;  // alive, or another user's
        std::error_code e2;
        if (entry.is_directory(e2)) continue;
        ::unlink(entry.path().c_str());  // a link goes, not what it points to
    }
}

// Flushes a folder's entries, so that a rename survives a power cut.
void SyncFolder(const std::filesystem::path& target) {
    if (!savesWaitForDisk) return;
    const int fd = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string MessageForError(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return "Path not found";
        case EACCES:
        case EPERM:
        case EROFS:
            return "Permission denied";
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return "Disk full";
        case ENAMETOOLONG:
            return "Bad file name";
        case EISDIR:
            return "Path/File access error";
        default:
            return "Device I/O error";
    }
}

std::FILE* OpenExistingFile(const std::filesystem::path& path, const char* mode, std::string& error) {
    const bool update = mode[1] == '+' || (mode[1] != 0 && mode[2] == '+');
    // Not blocking: a pipe at the name must not hang the open.
    const int fd = ::open(path.c_str(), (update ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = MessageForError(errno);
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = "Path/File access error";
        return nullptr;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > kLargestReadFile) {
        ::close(fd);
        error = "Out of memory";
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, mode);
    if (!file) {
        error = MessageForError(errno);
        ::close(fd);
    }
    return file;
}

std::FILE* CreateEmptyFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "w+b");
    if (!file) ::close(fd);
    return file;
}

bool MakeFolders(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    if (folder.empty() || std::filesystem::is_directory(folder, ec)) return true;
    if (!MakeFolders(folder.parent_path(), error)) return false;
    if (::mkdir(folder.c_str(), kNewFolderMode) != 0 && errno != EEXIST) {
        error = std::strerror(errno);
        return false;
    }
    if (std::filesystem::is_directory(folder, ec)) return true;
    error = "not a folder";
    return false;
}

bool BeginReplacement(const std::filesystem::path& target, Replacement& out, std::string& error) {
    RemoveLeftovers(target);
    // The new file keeps the old one's permissions, and only those: a link
    // planted at the name must not pass on a set-user-id bit.
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    // A folder, a device or a pipe is never renamed over.
    if (replacing && !S_ISREG(old.st_mode)) {
        error = "Path/File access error";
        return false;
    }
    const mode_t mode = replacing ? (old.st_mode & kPermissionBits) : kNewFileMode;
    const std::string prefix = TemporaryPrefix(target) + std::to_string(::getpid()) + ".";
    for (int n = 0; n < kTemporaryNames; ++n) {
        const auto candidate = target.parent_path() / (prefix + std::to_string(savesBegun++));
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            error = MessageForError(errno);
            return false;
        }
        // The umask narrowed the mode given to open; the old file's stands.
        if (replacing) ::fchmod(fd, mode);
        out.file = ::fdopen(fd, "wb");
        if (!out.file) {
            error = MessageForError(errno);
            ::close(fd);
            ::unlink(candidate.c_str());
            return false;
        }
        out.temporary = candidate;
        return true;
    }
    error = "Path/File access error";
    return false;
}

namespace {

// Flushes the temporary file to disk and closes it; the error number when
// that failed (the file is then removed).
int FinishTemporary(Replacement& r) {
    int failure = r.file ? 0 : ENOSPC;
    if (r.file) {
        if (std::fflush(r.file) != 0 || (savesWaitForDisk && ::fsync(::fileno(r.file)) != 0)) failure = errno;
        if (std::fclose(r.file) != 0 && failure == 0) failure = errno;
        r.file = nullptr;
    }
    if (failure != 0) ::unlink(r.temporary.c_str());
    return failure;
}

// Renames `from` to `to` unless something, a link included, is at `to`.
int RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // A file system (or a C library) that cannot: a second link, made only
    // where no name is.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
}

bool WriteToDevice(const std::filesystem::path& target, std::string_view bytes, std::string& error) {
    errno = 0;
    const int fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    std::size_t done = 0;
    while (fd >= 0 && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const int failure = fd < 0 || done < bytes.size() ? (errno == 0 ? ENOSPC : errno) : 0;
    if (fd >= 0) ::close(fd);
    if (failure != 0) error = MessageForError(failure);
    return failure == 0;
}

}  // namespace

void SetSavesWaitForDisk(bool wait) { savesWaitForDisk = wait; }

bool CommitReplacement(Replacement& r, const std::filesystem::path& target, std::string& error) {
    int failure = FinishTemporary(r);
    if (failure == 0 && ::rename(r.temporary.c_str(), target.c_str()) != 0) {
        failure = errno;
        ::unlink(r.temporary.c_str());
    }
    if (failure != 0) {
        error = MessageForError(failure);
        return false;
    }
    SyncFolder(target);
    return true;
}

bool CommitUnderFreeName(Replacement& r, const std::vector<std::filesystem::path>& names,
                         std::filesystem::path& taken, std::string& error) {
    int failure = FinishTemporary(r);
    for (const auto& name : names) {
        if (failure != 0) break;
        failure = RenameWithoutReplacing(r.temporary, name);
        if (failure == 0) {
            taken = name;
            SyncFolder(name);
            return true;
        }
        if (failure == EEXIST) failure = 0;
    }
    ::unlink(r.temporary.c_str());
    error = failure == 0 ? std::string(kNoFreeName) : MessageForError(failure);
    return false;
}

bool SaveWholeFile(const std::filesystem::path& target, std::string_view bytes, std::string& error) {
    // A device or a pipe (a script's text sent to /dev/stdout) has no old
    // contents to keep: the bytes go straight to it.
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)))
        return WriteToDevice(target, bytes, error);
    Replacement r;
    if (!BeginReplacement(target, r, error)) return false;
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), r.file) != bytes.size()) {
        error = MessageForError(errno == 0 ? ENOSPC : errno);
        AbandonReplacement(r);
        return false;
    }
    return CommitReplacement(r, target, error);
}

void AbandonReplacement(Replacement& r) {
    if (r.file) std::fclose(r.file);
    r.file = nullptr;
    if (!r.temporary.empty()) ::unlink(r.temporary.c_str());
}

}  // namespace platform
