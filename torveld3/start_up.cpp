/*
 * Carries out the steps before the game loop. StartUp first runs SelfCheck, which maps the program
 * file, passes its bytes to stamp::Check and either returns or ends the run with a message. Only
 * then come the banner, the starting level, the key strings, the target words and the random seed.
 * The path checked is one shared string, so SetProgramFile has an effect only when called before
 * StartUp.
 */
#include "torveld3/start_up.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "platform/sys.h"
#include "tools/program_stamp.h"
#include "torveld3/game_loop.h"
#include "torveld3/state.h"
#include "torveld3/well.h"

namespace torveld3 {

namespace {

std::string& ProgramPath() {
    static std::string path = "/proc/self/exe";
    return path;
}

// Ends the run before anything else happens: the file cannot be trusted.
[[noreturn]] void RefuseToRun(const char* reason) {
    SysPrint("Self-check failed: the program file ", false);
    SysPrint(reason, true);
    SysPrint("Please install a fresh copy of Torveld III.", true);
    // SelfCheck relies on this call not returning: its switch has no breaks after the refusals.
    SysStop();
}

}  // namespace

void SetProgramFile(std::string path) { ProgramPath() = std::move(path); }
const std::string& ProgramFile() { return ProgramPath(); }

// The program file is mapped, not read: the check touches only the
// headers and the loaded segments, never the (large) debug information.
class MappedFile {
public:
    // A failed open or fstat leaves readable_ false and address_ at MAP_FAILED, which the
    // destructor and Bytes both handle.
    explicit MappedFile(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        struct stat st {};
        if (fd_ < 0 || fstat(fd_, &st) != 0) return;
        size_ = static_cast<std::size_t>(st.st_size);
        // mmap rejects a length of zero, so an empty file counts as readable with an empty view,
        // and stamp::Check gives the verdict on it.
        if (size_ == 0) {
            readable_ = true;
            return;
        }
        address_ = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd_, 0);
        readable_ = address_ != MAP_FAILED;
    }
    ~MappedFile() {
        if (address_ != MAP_FAILED) munmap(address_, size_);
        if (fd_ >= 0) close(fd_);
    }
    // A copy would unmap the same address and close the same descriptor a second time.
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool Readable() const { return readable_; }
    // The view borrows the mapping, so it must not outlive this object.
    stamp::View Bytes() const {
        if (address_ == MAP_FAILED) return {};
        return {static_cast<const std::uint8_t*>(address_), size_};
    }

private:
    int fd_;
    // MAP_FAILED, not null, marks the absence of a mapping, matching what mmap returns on failure.
    void* address_ = MAP_FAILED;
    std::size_t size_ = 0;
    bool readable_ = false;
};

void SelfCheck() {
    const MappedFile mapped(ProgramFile());
    if (!mapped.Readable()) RefuseToRun("cannot be read.");
    const stamp::View file = mapped.Bytes();
    switch (stamp::Check(file)) {
        case stamp::Verdict::kMatches:
            return;
        case stamp::Verdict::kUnstamped:
            RefuseToRun("carries no checksum.");
        case stamp::Verdict::kAltered:
            RefuseToRun("has been altered or damaged.");
    }
}

void StartUp() {
    SysCls();
    SelfCheck();
    SysCls();
    SysPrint("Torveld III Version 1.1", true);
    SysPrint("", true);
    SysPrint("", true);
    G.StartLevel = 1;
    SetKeyStrings();
    FillTargetWords();
    // Seeding from the timer lets the random sequence differ from run to run.
    SysRandomize(SysTimer());
}

}  // namespace torveld3
