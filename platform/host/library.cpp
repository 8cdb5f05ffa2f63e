#include "platform/library.h"

#include <QFile>

#include <algorithm>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dlfcn.h>

namespace platform {

namespace {

bool readAt(int fd, void *buffer, size_t size, quint64 offset)
{
    return ::pread(fd, buffer, size, off_t(offset)) == ssize_t(size);
}

// True when `end` = offset + count * entrySize lies within the file.
bool fits(quint64 offset, quint64 count, quint64 entrySize, quint64 fileSize)
{
    quint64 bytes = 0;
    quint64 end = 0;
    return !__builtin_mul_overflow(count, entrySize, &bytes) && !__builtin_add_overflow(offset, bytes, &end)
        && end <= fileSize;
}

// The dynamic loader maps a library's segments as its headers describe
// them; a file cut short makes it touch pages past the end, and the process
// dies of SIGBUS. So the file must be a regular file holding a shared
// object of our kind whose headers and segments all lie inside it.
bool isCompleteSharedObject(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status;
    Elf64_Ehdr header;
    bool complete = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && readAt(fd, &header, sizeof header, 0)
                 && std::equal(header.e_ident, header.e_ident + SELFMAG, ELFMAG) && header.e_ident[EI_CLASS] == ELFCLASS64
                 && header.e_type == ET_DYN && header.e_phentsize == sizeof(Elf64_Phdr);
    const quint64 size = complete ? quint64(status.st_size) : 0;
    complete = complete && fits(header.e_phoff, header.e_phnum, sizeof(Elf64_Phdr), size)
            && (header.e_shoff == 0 || fits(header.e_shoff, header.e_shnum, header.e_shentsize, size));
    for (quint64 i = 0; complete && i < header.e_phnum; ++i) {
        Elf64_Phdr segment;
        complete = readAt(fd, &segment, sizeof segment, header.e_phoff + i * sizeof(Elf64_Phdr))
                && (segment.p_type != PT_LOAD || fits(segment.p_offset, 1, segment.p_filesz, size));
    }
    ::close(fd);
    return complete;
}

} // namespace

LibraryHandle loadLibrary(const QString &fullPath)
{
    // dlopen searches the library path for a bare name; refuse anything but
    // a path that starts at the root.
    if (!fullPath.startsWith(QLatin1Char('/')) || !isCompleteSharedObject(fullPath))
        return nullptr;
    return ::dlopen(QFile::encodeName(fullPath).constData(), RTLD_NOW | RTLD_LOCAL);
}

LibraryExport resolveExport(LibraryHandle library, const char *name)
{
    if (!library || !name)
        return nullptr;
    return reinterpret_cast<LibraryExport>(::dlsym(library, name));
}

} // namespace platform
