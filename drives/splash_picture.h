#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <future>

// The splash window's background picture. Its size comes from the file's
// header; the picture itself is decoded once, on a worker thread started
// by the constructor, so the decoding overlaps the window's creation
// instead of delaying it. A missing or unreadable file gives an invalid
// size and a null image. A picture drawn for a finer screen (an "@2x"
// file, `fileRatio` 2) covers the same logical size as the plain one: its
// size is the header's divided by the ratio, and the decoded image carries
// the ratio as its device pixel ratio. Destroying the object waits for a
// decoding still running, as a future from std::async does.
class SplashPicture
{
public:
    // `path` as `resourceFile` gives it: empty for no file. `fileRatio`:
    // device pixels per logical pixel the file was drawn for.
    explicit SplashPicture(const QString &path, int fileRatio = 1);

    // In logical pixels.
    QSize size() const;
    // The decoded picture; the first call waits for the decoding.
    const QImage &image();

private:
    QSize m_size;
    int m_fileRatio = 1;
    std::future<QImage> m_decoding;
    QImage m_image;
};
