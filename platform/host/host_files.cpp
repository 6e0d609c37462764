#include "platform/host/host_files.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Temporary names tried before a save gives up: far more than crashed saves
// can leave, since each save clears what the last ones left.
constexpr int kTemporaryNames = 1000;
constexpr mode_t kNewFileMode = 0666;  // less the umask, as any new file

std::string TemporaryPrefix(const std::filesystem::path& target) {
    return "." + target.filename().string() + ".new";
}

// Removes the temporary files of earlier saves of `target` that never
// reached their rename (the program was killed or the machine stopped).
void RemoveLeftovers(const std::filesystem::path& target) {
    const std::string prefix = TemporaryPrefix(target);
    std::error_code ec;
    const auto folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || name.size() == prefix.size()) continue;
        if (name.find_first_not_of("0123456789", prefix.size()) != std::string::npos) continue;
        std::error_code e2;
        if (entry.is_directory(e2)) continue;
        ::unlink(entry.path().c_str());  // a link goes, not what it points to
    }
}

// Flushes a folder's entries, so that a rename survives a power cut.
void SyncFolder(const std::filesystem::path& target) {
    const auto folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

bool BeginReplacement(const std::filesystem::path& target, Replacement& out, std::string& error) {
    RemoveLeftovers(target);
    // The new file keeps the old one's permissions.
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    const mode_t mode = replacing ? (old.st_mode & 07777) : kNewFileMode;
    const std::string prefix = TemporaryPrefix(target);
    for (int n = 0; n < kTemporaryNames; ++n) {
        const auto candidate = target.parent_path() / (prefix + std::to_string(n));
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

bool CommitReplacement(Replacement& r, const std::filesystem::path& target, std::string& error) {
    bool kept = r.file != nullptr;
    int failure = 0;
    if (r.file) {
        if (std::fflush(r.file) != 0 || ::fsync(::fileno(r.file)) != 0) {
            kept = false;
            failure = errno;
        }
        if (std::fclose(r.file) != 0 && kept) {
            kept = false;
            failure = errno;
        }
        r.file = nullptr;
    }
    if (kept && ::rename(r.temporary.c_str(), target.c_str()) != 0) {
        kept = false;
        failure = errno;
    }
    if (!kept) {
        ::unlink(r.temporary.c_str());
        error = MessageForError(failure == 0 ? ENOSPC : failure);
        return false;
    }
    SyncFolder(target);
    return true;
}

void AbandonReplacement(Replacement& r) {
    if (r.file) std::fclose(r.file);
    r.file = nullptr;
    if (!r.temporary.empty()) ::unlink(r.temporary.c_str());
}

}  // namespace platform
