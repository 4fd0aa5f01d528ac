// bench_minimal_window [database]: reads every row of the table liste when a
// database is given, shows one frameless 300 x 550 window named "Notavo",
// and quits two seconds later.
#include "RawRows.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::vector<TRawRow> rows = argc > 1 ? ReadRawRows(argv[1]) : std::vector<TRawRow>();
    QWidget window(nullptr, Qt::FramelessWindowHint | Qt::Tool);
    window.setWindowTitle(QStringLiteral("Notavo"));
    window.resize(300, 550);
    window.show();
    QTimer::singleShot(2000, &app, &QCoreApplication::quit);
    return app.exec() + (rows.empty() && argc > 1 ? 1 : 0);
}
