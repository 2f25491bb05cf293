#pragma once
// The data-source window: which engine holds the data and where. For the desktop
// engine the database file (a file that does not exist yet becomes a new database);
// for the server engine host, port, database, user and password. On "&Aceptar" it
// saves the connection profile and the engine file.
#include "ArchivoMotor.h"
#include "ErrorActual.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>

namespace Ui {
class frmFuenteDatos;
}

namespace vk {

class frmFuenteDatos : public QDialog {
    Q_OBJECT
public:
    explicit frmFuenteDatos(QWidget* padre = nullptr);
    ~frmFuenteDatos() override;

    // The engine chosen, once the window was accepted.
    const ConfiguracionMotor& configuracion() const { return configuracion_; }

private slots:
    void cmdAceptar_Click();
    void cmdExaminar_Click();
    void optMotor_Click();

private:
    bool prepararEscritorio(ParametrosConexion& p);
    bool prepararServidor(ParametrosConexion& p, ConfiguracionMotor& c);
    void bloquearBotones(bool si);

    std::unique_ptr<Ui::frmFuenteDatos> ui;
    ConfiguracionMotor configuracion_;
    QPointer<QWidget> focoAntesDeConectar_;
};

// What the parts of the program above this one write into a new database after
// the schema and the seed data (the security part: profiles, processes, rights).
// False, with Err() set, when it fails.
using PreparacionBaseNueva = std::function<bool(Conexion&)>;
void establecerPreparacionBaseNueva(PreparacionBaseNueva preparar);

// Creates the schema, the seed data and the installed parts' initial data in the
// empty database open on `c`.
bool crearBaseDatosNueva(Conexion& c);

// Creates a new desktop database in `archivo`; on failure nothing is left behind
// and Err() says why.
bool crearBaseDatosEscritorio(const QString& archivo);

// Whether the error left by opening a server database says that the database does
// not exist (SQLSTATE 3D000, or the server's own words for it).
bool esBaseDatosInexistente(const ErrorActual& e);

// Whether the program may create a server database of that name: letters, digits
// and underscore only, at most 63 characters.
bool nombreBaseDatosCreable(const QString& nombre);

enum class BaseServidorNueva {
    Creada,     // the database was created with its tables and data
    NoOfrecida, // the login cannot create it (or the name is not one the program creates)
    Rechazada,  // the user did not want it
    Fallo       // creating it failed: reported, nothing left behind
};
// When the server database of `p` does not exist, and the login of `p` may create
// databases, asks whether to create it and then creates it with its tables and
// seed data, as a new desktop file is. With NoOfrecida Err() is left as it was.
BaseServidorNueva ofrecerBaseDatosServidor(const ParametrosConexion& p, const QString& ubicacion);

}  // namespace vk
