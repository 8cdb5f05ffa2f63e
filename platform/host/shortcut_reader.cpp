#include "platform/shortcut_reader.h"

#include <QFile>
#include <QFileInfo>

#include <liblnk.h>

namespace platform {

namespace {

// A shortcut is a few kilobytes; a larger file under that name is no
// shortcut worth reading.
constexpr qint64 kLargestShortcut = 1024 * 1024;

using SizeGetter = int (*)(liblnk_file_t *, size_t *, liblnk_error_t **);
using TextGetter = int (*)(liblnk_file_t *, uint8_t *, size_t, liblnk_error_t **);

// One of liblnk's UTF-8 strings: empty when the file does not hold it or it
// cannot be read.
QString utf8Value(liblnk_file_t *file, SizeGetter sizeOf, TextGetter textOf)
{
    liblnk_error_t *error = nullptr;
    size_t size = 0;
    if (sizeOf(file, &size, &error) != 1 || size == 0 || size > size_t(kLargestShortcut)) {
        liblnk_error_free(&error);
        return QString();
    }
    QByteArray text(int(size), '\0');
    if (textOf(file, reinterpret_cast<uint8_t *>(text.data()), size, &error) != 1) {
        liblnk_error_free(&error);
        return QString();
    }
    return QString::fromUtf8(text.constData(), int(qstrnlen(text.constData(), uint(text.size()))));
}

} // namespace

Shortcut readShortcut(const QString &path)
{
    Shortcut shortcut;
    const QFileInfo info(path);
    if (info.isSymbolicLink() || !info.isFile() || info.size() > kLargestShortcut)
        return shortcut;

    liblnk_file_t *file = nullptr;
    liblnk_error_t *error = nullptr;
    if (liblnk_file_initialize(&file, &error) != 1) {
        liblnk_error_free(&error);
        return shortcut;
    }
    const QByteArray name = QFile::encodeName(path);
    if (liblnk_file_open(file, name.constData(), LIBLNK_OPEN_READ, &error) == 1) {
        shortcut.readable = true;
        shortcut.target = utf8Value(file, liblnk_file_get_utf8_local_path_size, liblnk_file_get_utf8_local_path);
        if (shortcut.target.isEmpty())
            shortcut.target = utf8Value(file, liblnk_file_get_utf8_network_path_size, liblnk_file_get_utf8_network_path);
        if (shortcut.target.isEmpty())
            shortcut.target = utf8Value(file, liblnk_file_get_utf8_relative_path_size, liblnk_file_get_utf8_relative_path);
        shortcut.arguments = utf8Value(file, liblnk_file_get_utf8_command_line_arguments_size,
                                       liblnk_file_get_utf8_command_line_arguments);
        shortcut.workingDirectory =
            utf8Value(file, liblnk_file_get_utf8_working_directory_size, liblnk_file_get_utf8_working_directory);
        liblnk_file_close(file, &error);
    }
    liblnk_error_free(&error);
    liblnk_file_free(&file, nullptr);
    return shortcut;
}

} // namespace platform
