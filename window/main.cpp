#include "window/form1.h"
#include "window/form_runtime.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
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
