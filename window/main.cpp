#include "window/form1.h"
#include "window/form_runtime.h"

#include <QApplication>

int main(int, char* argv[])
{
    const window::Program program(argv[0]);
    Form1 form1;
    QApplication::setWindowIcon(form1.windowIcon());
    QObject::connect(&form1, &Form1::ended, &QCoreApplication::quit);
    form1.show();
    return QApplication::exec();
}
