// bench_list_window [database]: the fair floor of the start-up figures. It
// does what any program listing the tasks must: reads every row of the table
// liste (when a database is given) and shows a frameless 300 x 550 window
// named "Notavo" with the rows' texts in a list view, in the system font. It
// runs until it is ended, so that its memory can be read while it holds the
// rows.
#include "RawRows.h"

#include <QApplication>
#include <QListView>
#include <QStringListModel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::vector<TRawRow> rows = argc > 1 ? ReadRawRows(argv[1]) : std::vector<TRawRow>();
    QStringList texts;
    texts.reserve(qsizetype(rows.size()));
    for (const TRawRow& row : rows)
        texts.append(QString::fromStdString(row.Text));
    QStringListModel model(texts);
    texts.clear();

    QWidget window(nullptr, Qt::FramelessWindowHint | Qt::Tool);
    window.setWindowTitle(QStringLiteral("Notavo"));
    window.resize(300, 550);
    auto* list = new QListView(&window);
    list->setUniformItemSizes(true);
    list->setModel(&model);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(list);
    window.show();
    return app.exec() + (rows.empty() && argc > 1 ? 1 : 0);
}
