#include "ui/common/ProgramIcon.h"

#include <QDirIterator>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <climits>
#include <future>
#include <iterator>
#include <map>

namespace {

constexpr int kLargestEdgeWindowSize = 64;

// The rendered files ":/icons/<N>x<N>/apps/<id>.png", by their edge in pixels.
std::map<int, QString> IconFiles()
{
    std::map<int, QString> files;
    QDirIterator found(QStringLiteral(":/icons"), QDir::Files, QDirIterator::Subdirectories);
    while (found.hasNext()) {
        const QString path = found.next();
        const int edge =
            path.section(QLatin1Char('/'), 2, 2).section(QLatin1Char('x'), 0, 0).toInt();
        if (edge > 0)
            files.emplace(edge, path);
    }
    return files;
}

// The files, and their images read on a thread of their own in the format
// pixmaps keep: the first window asks for them only later in the start, and
// the large sizes take milliseconds to decode.
struct TIconSource
{
    std::map<int, QString> Files;
    std::shared_future<std::map<int, QImage>> Images;
};

const TIconSource& IconSource()
{
    static const TIconSource source = [] {
        std::map<int, QString> files = IconFiles();
        auto read = [files] {
            std::map<int, QImage> images;
            // Read as PNG outright: asking a file its format would load every
            // image plugin.
            for (const auto& [edge, path] : files)
                images.emplace(
                    edge, QImage(path, "PNG").convertToFormat(QImage::Format_ARGB32_Premultiplied));
            return images;
        };
        return TIconSource{files, std::async(std::launch::async, read).share()};
    }();
    return source;
}

// The program's images up to a largest edge. Windows ask for the normal mode
// only.
class TIconFiles final : public QIconEngine
{
public:
    // Making the first engine starts the reading.
    explicit TIconFiles(int largest) : FSource(IconSource()), FLargest(largest) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const std::map<int, QImage>& images = FSource.Images.get();
        const auto end = images.upper_bound(FLargest);
        if (end == images.begin())
            return {};
        // The smallest image that covers the size, else the largest there
        // is; never larger than asked.
        auto image = images.lower_bound(std::min(std::max(size.width(), size.height()), FLargest));
        if (image == end)
            image = std::prev(end);
        QPixmap& pixmap = FPixmaps[image->first];
        if (pixmap.isNull())
            pixmap = QPixmap::fromImage(image->second);
        if (pixmap.width() <= size.width() && pixmap.height() <= size.height())
            return pixmap;
        return pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const auto& [edge, path] : FSource.Files)
            if (edge <= FLargest)
                sizes.append(QSize(edge, edge));
        return sizes;
    }

    bool isNull() override
    {
        return FSource.Files.empty() || FSource.Files.begin()->first > FLargest;
    }

    QIconEngine* clone() const override { return new TIconFiles(*this); }

private:
    const TIconSource& FSource;
    int FLargest;
    std::map<int, QPixmap> FPixmaps;
};

} // namespace

QIcon ProgramIcon()
{
    return QIcon(new TIconFiles(INT_MAX));
}

QIcon EdgeWindowIcon()
{
    return QIcon(new TIconFiles(kLargestEdgeWindowSize));
}
