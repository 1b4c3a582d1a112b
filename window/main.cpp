#include "window/form1.h"
#include "window/form_runtime.h"

#include <QApplication>

int main(int, char* argv[])
{
    // The program reads no command line: Qt is given the program's name alone.
    int argumentCount = 1;
    char* arguments[] = {argv[0], nullptr};
    window::MissingDisplayReport missingDisplay(arguments[0]);
    window::PreferX11BesideWayland();
    QApplication app(argumentCount, arguments);
    missingDisplay.Opened();
    QApplication::setApplicationVersion(QStringLiteral(APP_DISPLAY_VERSION));
    // Wayland desktops find the desktop entry and its icon through this id.
    QGuiApplication::setDesktopFileName(QStringLiteral(APP_ID));
    window::PrepareApplication();

    Form1 form1;
    QApplication::setWindowIcon(form1.windowIcon());
    QObject::connect(&form1, &Form1::ended, &app, &QCoreApplication::quit);
    form1.show();
    return app.exec();
}
