#include "drives/splash_picture.h"

#include <QImageReader>

namespace {

// Our background is a PNG; naming the format spares the reader a round
// of asking every image plugin whether it knows the bytes.
const char kFormat[] = "png";

QImage decode(const QString &path, QImage image, int fileRatio)
{
    QImageReader reader(path, kFormat);
    if (!reader.read(&image))
        return QImage();
    image.setDevicePixelRatio(fileRatio);
    return image;
}

} // namespace

SplashPicture::SplashPicture(const QString &path, int fileRatio)
    : m_fileRatio(qMax(1, fileRatio))
{
    if (path.isEmpty())
        return;
    const QSize pixels = QImageReader(path, kFormat).size();
    if (!pixels.isValid())
        return;
    // A last odd device pixel still needs a logical one to show in.
    m_size = QSize((pixels.width() + m_fileRatio - 1) / m_fileRatio, (pixels.height() + m_fileRatio - 1) / m_fileRatio);
    // The pixels are allocated here, on the calling thread, and the reader
    // fills them in place: a buffer this large allocated on the short-lived
    // worker would stay resident in that thread's malloc arena after the
    // picture is gone, a little more with every splash. With both launch
    // policies, a failure to start a thread defers the decoding to the first
    // paint rather than throwing out of the constructor.
    QImage buffer(pixels, QImage::Format_RGB32);
    m_decoding = std::async(std::launch::async | std::launch::deferred, decode, path, std::move(buffer), m_fileRatio);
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
