// The INI reader and writer: any file content is read without failing; a key
// written reads back as written; lines that were not changed keep their bytes.
#include "FuzzCheck.h"
#include "config/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

const QString Section = QStringLiteral("Configuration");

QString FilePath()
{
    // Memory-backed when the system has it: every run writes the file twice.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/notavo-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/notavo-fuzz-XXXXXX"));
    return dir.filePath(QStringLiteral("config.ini"));
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The input's first line names the key and value to write; the rest is
    // the file.
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype end = input.indexOf('\n');
    const QByteArray order = end < 0 ? input : input.left(end);
    const QByteArray content = end < 0 ? QByteArray() : input.mid(end + 1);
    const qsizetype equals = order.indexOf('=');
    const QString key = QString::fromUtf8(equals < 0 ? order : order.left(equals));
    const QString value = QString::fromUtf8(equals < 0 ? QByteArray() : order.mid(equals + 1));

    const QString path = FilePath();
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    TIniFile ini(path);
    (void)ini.ReadBool(Section, key, false);
    (void)ini.ReadInteger(Section, key, 0);
    const QString before = ini.ReadString(Section, QStringLiteral("other"), QStringLiteral("-"));
    try {
        ini.WriteString(Section, key, value);
    } catch (const EIniFileError&) {
        // A key or value the file cannot hold: refused, the file untouched.
        FUZZ_CHECK(ReadAll(path) == content);
        return 0;
    }
    const TIniFile reread(path);
    FUZZ_CHECK(reread.ReadString(Section, key, QString()) == value.trimmed());
    if (key.compare(QStringLiteral("other"), Qt::CaseInsensitive) != 0)
        FUZZ_CHECK(reread.ReadString(Section, QStringLiteral("other"), QStringLiteral("-")) ==
                   before);
    // Every line of the old file that holds neither the key nor a section
    // header is still there, byte for byte.
    const QByteArray written = ReadAll(path);
    for (const QByteArray& line : content.split('\n')) {
        const QByteArray bare = line.endsWith('\r') ? line.chopped(1) : line;
        if (!bare.contains('\r') && !bare.contains('=') && !bare.trimmed().startsWith('['))
            FUZZ_CHECK(written.contains(bare));
    }
    return 0;
}
