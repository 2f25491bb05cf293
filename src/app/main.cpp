#include "Arranque.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VAKELOR"));
    QApplication::setOrganizationName(QStringLiteral("VAKELOR"));
    return vk::Main();
}
