#include "AjustePantalla.h"
#include "Arranque.h"
#include "Principal.h"
#include "Seguridad.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VAKELOR"));
    QApplication::setOrganizationName(QStringLiteral("VAKELOR"));
    // Every window opens inside the screen, however small the screen.
    vk::instalarAjustePantalla();
    // The login, and the profiles, processes and rights of a new database.
    vk::InstalarSeguridad();
    // The main window after the login, and the report engine's data source.
    vk::InstalarVentanaPrincipal();
    return vk::Main();
}
