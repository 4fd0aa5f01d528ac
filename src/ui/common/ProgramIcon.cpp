#include "ui/common/ProgramIcon.h"

#include <QDirIterator>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <climits>
#include <iterator>
#include <map>
#include <utility>

namespace {

constexpr int kLargestEdgeWindowSize = 64;

// The rendered files, by their edge in pixels: ":/icons/<N>x<N>/apps/<id>.png".
std::map<int, QString> IconFiles(int largest)
{
    std::map<int, QString> files;
    QDirIterator found(QStringLiteral(":/icons"), QDir::Files, QDirIterator::Subdirectories);
    while (found.hasNext()) {
        const QString path = found.next();
        const int edge =
            path.section(QLatin1Char('/'), 2, 2).section(QLatin1Char('x'), 0, 0).toInt();
        if (edge > 0 && edge <= largest)
            files.emplace(edge, path);
    }
    return files;
}

// Reads each file at its first use. Windows ask for the normal mode only.
class TIconFiles final : public QIconEngine
{
public:
    explicit TIconFiles(std::map<int, QString> files) : FFiles(std::move(files)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        if (FFiles.empty())
            return {};
        // The smallest file that covers the size, else the largest there is;
        // never larger than asked.
        const int wanted = std::max(size.width(), size.height());
        auto file = FFiles.lower_bound(wanted);
        if (file == FFiles.end())
            file = std::prev(FFiles.end());
        QPixmap& read = FRead[file->first];
        if (read.isNull())
            // Read as PNG outright: asking the file its format would load
            // every image plugin.
            read = QPixmap::fromImage(QImage(file->second, "PNG"));
        if (read.width() <= size.width() && read.height() <= size.height())
            return read;
        return read.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const auto& [edge, path] : FFiles)
            sizes.append(QSize(edge, edge));
        return sizes;
    }

    bool isNull() override { return FFiles.empty(); }

    QIconEngine* clone() const override { return new TIconFiles(*this); }

private:
    std::map<int, QString> FFiles;
    std::map<int, QPixmap> FRead;
};

} // namespace

QIcon ProgramIcon()
{
    return QIcon(new TIconFiles(IconFiles(INT_MAX)));
}

QIcon EdgeWindowIcon()
{
    return QIcon(new TIconFiles(IconFiles(kLargestEdgeWindowSize)));
}
