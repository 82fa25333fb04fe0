#include "platform/desktop/PngFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// The IEND chunk, which ends every PNG: an empty length, its type and its CRC.
constexpr std::array<unsigned char, 12> kEnd = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
constexpr std::size_t kHeaderBytes = 24;  // the signature, then IHDR's length, type, width and height

std::uint32_t BigEndian(const unsigned char* at) {
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | at[3];
}

PngFileCheck Problem(std::string problem) {
    PngFileCheck check;
    check.problem = std::move(problem);
    return check;
}

bool ReadAt(int fd, unsigned char* into, std::size_t bytes, off_t at) {
    std::size_t done = 0;
    while (done < bytes) {
        const ssize_t n = ::pread(fd, into + done, bytes - done, at + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string TooLarge(std::uintmax_t size) {
    char text[48];
    std::snprintf(text, sizeof text, "too large (%.1f MB)", double(size) / (1 << 20));
    return text;
}

// Judges a PNG by its first kHeaderBytes bytes and its last kEnd.size().
PngFileCheck Judge(const unsigned char* head, const unsigned char* tail) {
    if (std::memcmp(head, kSignature.data(), kSignature.size()) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return Problem("not a PNG");
    if (std::memcmp(tail, kEnd.data(), kEnd.size()) != 0) return Problem("cut short");
    const std::uint32_t width = BigEndian(head + 16), height = BigEndian(head + 20);
    if (width == 0 || height == 0) return Problem("not a PNG");
    if (width > kMaxPhotoEdge || height > kMaxPhotoEdge || static_cast<long long>(width) * height > kMaxPhotoPixels)
        return Problem("too large (" + std::to_string(width) + "x" + std::to_string(height) + " pixels)");
    PngFileCheck check;
    check.ok = true;
    check.width = static_cast<int>(width);
    check.height = static_cast<int>(height);
    return check;
}

}  // namespace

PngFileCheck CheckPngFile(const std::filesystem::path& file) {
    // Not following a link, and never waiting on a pipe.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return Problem("missing");
        if (errno == ELOOP) return Problem("a link, not a file");
        return Problem(std::string("unreadable (") + std::strerror(errno) + ")");
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return Problem(std::string("unreadable (") + std::strerror(errno) + ")");
    if (!S_ISREG(info.st_mode)) return Problem("not a regular file");
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    if (size > kMaxPhotoBytes) return Problem(TooLarge(size));
    std::array<unsigned char, kHeaderBytes> head{};
    std::array<unsigned char, kEnd.size()> tail{};
    if (size < head.size() + tail.size() || !ReadAt(fd, head.data(), head.size(), 0)) return Problem("not a PNG");
    if (!ReadAt(fd, tail.data(), tail.size(), static_cast<off_t>(size - tail.size())))
        return Problem(std::string("unreadable (") + std::strerror(errno) + ")");
    return Judge(head.data(), tail.data());
}

PngFileCheck CheckPngBytes(std::string_view bytes) {
    if (bytes.size() > kMaxPhotoBytes) return Problem(TooLarge(bytes.size()));
    if (bytes.size() < kHeaderBytes + kEnd.size()) return Problem("not a PNG");
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    return Judge(data, data + bytes.size() - kEnd.size());
}

}  // namespace platform
