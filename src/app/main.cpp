#include "Conexion.h"
#include "Formatos.h"
#include "InstanciaUnica.h"
#include "Mensajes.h"
#include "Rutas.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VAKELOR"));
    QApplication::setOrganizationName(QStringLiteral("VAKELOR"));

    vk::InstanciaUnica instancia;
    if (!instancia.adquirir()) {
        vk::MsgBox(vk::InstanciaUnica::mensajeOtraInstancia(), vk::Icono::Critico);
        return 1;
    }
    vk::ConfigurarRegional();

    vk::ParametrosConexion p;
    p.motor = vk::kMotorEscritorio;
    p.archivo = vk::unirRuta(vk::carpetaDatos(), QStringLiteral("Vakelor.db"));
    if (!vk::gConexion.abrir(p)) {
        vk::MsgBox(QStringLiteral("No fue posible abrir la base de datos."), vk::Icono::Critico,
                   vk::Botones::Aceptar, QStringLiteral("Error"));
        return 1;
    }

    QMainWindow principal;
    principal.setObjectName(QStringLiteral("frmMain"));
    principal.setWindowTitle(QStringLiteral("VAKELOR"));
    principal.setCentralWidget(new QMdiArea(&principal));
    principal.resize(1024, 720);
    principal.show();
    const int r = app.exec();
    vk::gConexion.cerrar();
    return r;
}
