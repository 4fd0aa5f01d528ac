#pragma once

#include <QApplication>

// The application object. Every event goes through notify(), so an exception
// that leaves any event handler reaches the exception journal instead of
// ending the process.
class TNotavoApplication final : public QApplication
{
    Q_OBJECT

public:
    TNotavoApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
