#include "drives/splash_picture.h"

#include <QImageReader>

namespace {

// Our background is a PNG; naming the format spares the reader a round
// of asking every image plugin whether it knows the bytes.
const char kFormat[] = "png";

QImage decode(const QString &path)
{
    QImageReader reader(path, kFormat);
    return reader.read();
}

} // namespace

SplashPicture::SplashPicture(const QString &path)
{
    if (path.isEmpty())
        return;
    m_size = QImageReader(path, kFormat).size();
    if (m_size.isValid())
        m_decoding = std::async(std::launch::async, decode, path);
}

SplashPicture::~SplashPicture()
{
    if (m_decoding.valid())
        m_decoding.wait();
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
