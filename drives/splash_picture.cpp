#include "drives/splash_picture.h"

#include <QImageReader>

namespace {

// Our background is a PNG; naming the format spares the reader a round
// of asking every image plugin whether it knows the bytes.
const char kFormat[] = "png";

QImage decode(const QString &path, QImage image)
{
    QImageReader reader(path, kFormat);
    if (!reader.read(&image))
        return QImage();
    return image;
}

} // namespace

SplashPicture::SplashPicture(const QString &path)
{
    if (path.isEmpty())
        return;
    m_size = QImageReader(path, kFormat).size();
    if (!m_size.isValid())
        return;
    // The pixels are allocated here, on the calling thread, and the reader
    // fills them in place: a buffer this large allocated on the short-lived
    // worker would stay resident in that thread's malloc arena after the
    // picture is gone, a little more with every splash. With both launch
    // policies, a failure to start a thread defers the decoding to the first
    // paint rather than throwing out of the constructor.
    QImage pixels(m_size, QImage::Format_RGB32);
    m_decoding = std::async(std::launch::async | std::launch::deferred, decode, path, std::move(pixels));
}

QSize SplashPicture::size() const
{
    return m_size;
}

const QImage &SplashPicture::image()
{
    if (m_decoding.valid())
        m_image = m_decoding.get();
    return m_image;
}
