// Files on numbered channels. Text input drops CR LF (or a lone CR or LF)
// and stops at a Ctrl+Z, as DOS text files end; text output ends lines with
// CR LF. Output goes to a temporary file beside the target, which replaces
// the target only when the channel is closed (or the program ends normally),
// so a failure half-way never destroys the old file.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/host/host_files.h"
#include "platform/pc/call_site.h"
#include "platform/pc/drive.h"
#include "platform/pc/runtime.h"
#include "platform/sys.h"

namespace platform {
namespace {

constexpr int kChannels = 255;
constexpr int kCtrlZ = 26;
constexpr std::size_t kLongestLine = 32767;

struct Channel {
    bool open = false;
    OpenMode mode = OpenMode::kInput;
    std::FILE* file = nullptr;
    std::string name;                 // the file as the program named it
    std::filesystem::path target;     // the file the program named
    std::filesystem::path temporary;  // output only: where it is written until closed
    long length = 0;                  // input and binary: bytes in the file
    bool writing = false;             // binary: the last access wrote
};

std::array<Channel, kChannels + 1> channels;

[[noreturn]] void FailFor(int error) { SysFail(MessageForError(error)); }

// What a failure on the channel names: its file, if it is open.
std::string ChannelName(int channel) {
    if (channel < 1 || channel > kChannels) return {};
    return channels[static_cast<std::size_t>(channel)].name;
}

Channel& Get(int channel) {
    if (channel < 1 || channel > kChannels || !channels[static_cast<std::size_t>(channel)].open) {
        SysFail("Bad file name or number");
    }
    return channels[static_cast<std::size_t>(channel)];
}

Channel& GetReadable(int channel) {
    Channel& c = Get(channel);
    if (c.mode == OpenMode::kOutput) SysFail("Bad file mode");
    return c;
}

// The next byte without taking it, or EOF (a Ctrl+Z ends a text file).
int Peek(Channel& c) {
    if (c.writing) {
        // C streams need a seek between writing and reading.
        std::fseek(c.file, 0, SEEK_CUR);
        c.writing = false;
    }
    const int b = std::fgetc(c.file);
    if (b == EOF) return EOF;
    std::ungetc(b, c.file);
    if (c.mode == OpenMode::kInput && b == kCtrlZ) return EOF;
    return b;
}

// An existing file without write permission for its owner: the DOS
// read-only attribute.
bool IsReadOnly(const std::filesystem::path& file) {
    std::error_code ec;
    const auto st = std::filesystem::status(file, ec);
    return !ec && std::filesystem::exists(st) &&
           (st.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
}

// Closes the channel; the error message when its data could not be kept.
std::string Release(Channel& c, bool commit) {
    if (!c.open) return {};
    Channel closed = c;
    c = Channel{};
    if (closed.mode == OpenMode::kOutput) {
        Replacement r{closed.file, closed.temporary};
        if (!commit) {
            AbandonReplacement(r);
            return {};
        }
        std::string error;
        if (!CommitReplacement(r, closed.target, error)) return error;
        if (Rt().backend) Rt().backend->FileCommitted(closed.target);
        return {};
    }
    bool written = true;
    if (closed.mode != OpenMode::kInput && std::fflush(closed.file) != 0) written = false;
    if (std::fclose(closed.file) != 0) written = false;
    return written ? "" : "Disk full";
}

}  // namespace

void CloseAllFiles(bool commit) {
    // The program has ended: what cannot be kept is only reported.
    for (auto& c : channels) {
        const std::string error = Release(c, commit);
        if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
    }
}

}  // namespace platform

using platform::Channel;

void SysOpen(std::string_view name, OpenMode mode, int channel, std::source_location caller) {
    const platform::CallSite site(caller, name);
    using namespace platform;
    NoteWork();
    if (channel < 1 || channel > kChannels) SysFail("Bad file name or number");
    Channel& c = channels[static_cast<std::size_t>(channel)];
    if (c.open) SysFail("File already open");
    Channel fresh;
    fresh.mode = mode;
    fresh.name = name;
    fresh.target = mode == OpenMode::kInput    ? PathToRead(name)
                   : mode == OpenMode::kOutput ? PathToWrite(name)
                                               : PathToUpdate(name);
    std::error_code ec;
    if (std::filesystem::is_directory(fresh.target, ec)) SysFail("Path/File access error");
    std::string error;
    switch (mode) {
        case OpenMode::kInput:
            fresh.file = OpenExistingFile(fresh.target, "rb", error);
            break;
        case OpenMode::kOutput: {
            // The replacement is renamed over the target, which the
            // directory's rights alone would allow: a read-only file is
            // refused here, as DOS refuses to truncate it.
            if (IsReadOnly(fresh.target)) FailFor(EACCES);
            Replacement r;
            if (!BeginReplacement(fresh.target, r, error)) SysFail(error);
            fresh.file = r.file;
            fresh.temporary = r.temporary;
            break;
        }
        case OpenMode::kBinary: {
            std::error_code existsEc;
            if (!std::filesystem::exists(std::filesystem::symlink_status(fresh.target, existsEc))) {
                // As under DOS, a missing file is created empty.
                fresh.file = CreateEmptyFile(fresh.target);
                if (!fresh.file) FailFor(errno);
                break;
            }
            fresh.file = OpenExistingFile(fresh.target, "r+b", error);
            if (!fresh.file && error == "Permission denied")
                fresh.file = OpenExistingFile(fresh.target, "rb", error);
            break;
        }
    }
    if (!fresh.file) SysFail(error);
    if (mode != OpenMode::kOutput) {
        std::fseek(fresh.file, 0, SEEK_END);
        fresh.length = std::ftell(fresh.file);
        std::fseek(fresh.file, 0, SEEK_SET);
    }
    fresh.open = true;
    c = std::move(fresh);
}

std::string SysReadLine(int channel, std::source_location caller) {
    const platform::CallSite site(caller, platform::ChannelName(channel));
    using namespace platform;
    NoteWork();
    Channel& c = GetReadable(channel);
    if (Peek(c) == EOF) SysFail("Input past end of file");
    std::string line;
    for (;;) {
        // Peek's work by hand: a byte a time through the stream, the
        // Ctrl+Z that ends a text file left unread.
        const int b = std::fgetc(c.file);
        if (b == EOF) break;
        if (c.mode == OpenMode::kInput && b == kCtrlZ) {
            std::ungetc(b, c.file);
            break;
        }
        if (b == '\n') break;
        if (b == '\r') {
            if (Peek(c) == '\n') std::fgetc(c.file);
            break;
        }
        // No text the program reads has lines near this long (the longest
        // string a DOS program holds).
        if (line.size() >= kLongestLine) SysFail("Line buffer overflow");
        line += static_cast<char>(b);
    }
    return line;
}

std::string SysReadChars(int count, int channel, std::source_location caller) {
    const platform::CallSite site(caller, platform::ChannelName(channel));
    using namespace platform;
    NoteWork();
    Channel& c = GetReadable(channel);
    if (count < 0) SysFail("Illegal function call");
    std::string out;
    if (c.mode == OpenMode::kBinary) {
        // No byte ends a binary file early: the bytes in blocks.
        (void)Peek(c);
        constexpr std::size_t kBlock = 1 << 16;
        const auto wanted = static_cast<std::size_t>(count);
        while (out.size() < wanted) {
            const std::size_t had = out.size(), asked = std::min(wanted - had, kBlock);
            out.resize(had + asked);
            const std::size_t got = std::fread(out.data() + had, 1, asked, c.file);
            out.resize(had + got);
            if (got < asked) break;
        }
        return out;
    }
    out.reserve(static_cast<std::size_t>(std::min<long>(count, c.length)));
    while (static_cast<int>(out.size()) < count) {
        const int b = Peek(c);
        if (b == EOF) break;
        out += static_cast<char>(std::fgetc(c.file));
    }
    return out;
}

void SysWriteLine(int channel, std::string_view text, bool newline, std::source_location caller) {
    const platform::CallSite site(caller, platform::ChannelName(channel));
    using namespace platform;
    NoteWork();
    Channel& c = Get(channel);
    if (c.mode == OpenMode::kInput) SysFail("Bad file mode");
    std::string bytes(text);
    if (newline) bytes += "\r\n";
    if (c.mode == OpenMode::kBinary && !c.writing) {
        std::fseek(c.file, 0, SEEK_CUR);
        c.writing = true;
    }
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), c.file) != bytes.size() || std::fflush(c.file) != 0) {
        const int error = errno;
        (void)Release(c, false);
        FailFor(error == 0 ? ENOSPC : error);
    }
    if (c.mode == OpenMode::kBinary) c.length = std::max(c.length, std::ftell(c.file));
}

bool SysEof(int channel, std::source_location caller) {
    const platform::CallSite site(caller, platform::ChannelName(channel));
    using namespace platform;
    NoteWork();
    Channel& c = Get(channel);
    if (c.mode == OpenMode::kOutput) return true;
    return Peek(c) == EOF;
}

int32_t SysFileLength(int channel, std::source_location caller) {
    const platform::CallSite site(caller, platform::ChannelName(channel));
    using namespace platform;
    NoteWork();
    Channel& c = Get(channel);
    if (c.mode == OpenMode::kOutput) return static_cast<int32_t>(std::ftell(c.file));
    return static_cast<int32_t>(c.length);
}

int32_t SysSeek(int channel, std::source_location caller) {
    const platform::CallSite site(caller, platform::ChannelName(channel));
    using namespace platform;
    NoteWork();
    return static_cast<int32_t>(std::ftell(Get(channel).file) + 1);
}

void SysSeek(int channel, int32_t position, std::source_location caller) {
    const platform::CallSite site(caller, platform::ChannelName(channel));
    using namespace platform;
    NoteWork();
    Channel& c = Get(channel);
    if (position < 1) SysFail("Bad record number");
    if (c.mode == OpenMode::kOutput) SysFail("Bad file mode");
    std::fseek(c.file, position - 1, SEEK_SET);
    c.writing = false;
}

void SysClose(int channel, std::source_location caller) {
    const platform::CallSite site(caller, platform::ChannelName(channel));
    using namespace platform;
    NoteWork();
    const std::string error = Release(Get(channel), true);
    if (!error.empty()) SysFail(error);
}
