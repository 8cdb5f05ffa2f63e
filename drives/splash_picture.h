#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <future>

// The splash window's background picture. Its size comes from the file's
// header; the picture itself is decoded once, on a worker thread started
// by the constructor, so the decoding overlaps the window's creation
// instead of delaying it. A missing or unreadable file gives an invalid
// size and a null image. Destroying the object waits for a decoding still
// running, as a future from std::async does.
class SplashPicture
{
public:
    // `path` as `resourceFile` gives it: empty for no file.
    explicit SplashPicture(const QString &path);

    QSize size() const;
    // The decoded picture; the first call waits for the decoding.
    const QImage &image();

private:
    QSize m_size;
    std::future<QImage> m_decoding;
    QImage m_image;
};
