#pragma once

#include <QApplication>

// The station's application object: an exception that a window's handler let through
// stops here, at the event loop, and goes to TKivException instead of ending the program.
class TKivApplication : public QApplication
{
    Q_OBJECT
public:
    TKivApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
