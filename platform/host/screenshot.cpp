/*
 * Renders the machine's screen and saves it as a palette PNG by way of a replacement file.
 * BeginPng opens that file and has WritePng fill it; the caller then commits it under its final
 * name. WriteScreenshot commits to one given path, SaveNewScreenshot to a free name from a
 * numbered list. A commit is tried only after the write has succeeded, and a failed write abandons
 * the replacement.
 */
#include "platform/host/screenshot.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/host/host_files.h"
#include "platform/pc/render.h"

namespace platform {

namespace {

constexpr int kShotNumbers = 9999;

// Writes the picture as a PNG into the file of a save in progress.
bool WritePng(const Machine& machine, std::FILE* file) {
    Picture picture;
    RenderPicture(machine, BlinkPhase{}, picture);
    // Everything is ready before libpng may long-jump out of a call.
    std::vector<png_color> colours;
    for (const Rgb& c : picture.palette) colours.push_back(png_color{c.r, c.g, c.b});
    std::vector<png_bytep> rows;
    // The rows point into `picture`, one byte a pixel, so it must stay alive and unchanged until
    // the PNG is written.
    for (int y = 0; y < picture.height; ++y)
        rows.push_back(&picture.pixels[static_cast<std::size_t>(y * picture.width)]);

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    // With no error handler given, libpng reports a failure by jumping back here, where setjmp
    // then returns nonzero and the structures are freed.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height),
                 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Begins a save beside `target` and writes the picture into it.
bool BeginPng(const Machine& machine, const std::filesystem::path& target, Replacement& r,
              std::string& error) {
    if (!BeginReplacement(target, r, error)) return false;
    // Cleared so that an older error is not taken for this one. If the write fails with errno
    // still 0, the message is that of a full disk.
    errno = 0;
    if (WritePng(machine, r.file)) return true;
    // The message is made before the replacement is abandoned, since cleaning up may change errno.
    error = MessageForError(errno == 0 ? ENOSPC : errno);
    AbandonReplacement(r);
    return false;
}

}  // namespace

bool WriteScreenshot(const Machine& machine, const std::string& pngPath) {
    Replacement r;
    std::string error;
    return BeginPng(machine, pngPath, r, error) && CommitReplacement(r, pngPath, error);
}

std::optional<std::filesystem::path> SaveNewScreenshot(const Machine& machine,
                                                       const std::filesystem::path& folder,
                                                       std::string& error) {
    // Lowest number first, padded to four digits: 1 gives SHOT0001.png.
    std::vector<std::filesystem::path> names;
    for (int n = 1; n <= kShotNumbers; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "SHOT%04d.png", n);
        names.push_back(folder / name);
    }
    Replacement r;
    std::filesystem::path taken;
    // The temporary file is named for the first name: its leftovers are
    // found again by the next screenshot.
    if (BeginPng(machine, names.front(), r, error) && CommitUnderFreeName(r, names, taken, error))
        return taken;
    // Compared before the folder is put in front, as the longer text would no longer match.
    if (error == kNoFreeName)
        error = "SHOT0001.png to SHOT" + std::to_string(kShotNumbers) + ".png are all taken";
    error = "no screenshot in " + folder.string() + ": " + error;
    return std::nullopt;
}

}  // namespace platform
