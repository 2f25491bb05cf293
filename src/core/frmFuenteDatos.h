#pragma once
// The data-source window: which engine holds the data and where. For the desktop
// engine the database file (a file that does not exist yet becomes a new database);
// for the server engine host, port, database, user and password. On "&Aceptar" it
// saves the connection profile and the engine file.
#include "ArchivoMotor.h"

#include <QDialog>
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

    std::unique_ptr<Ui::frmFuenteDatos> ui;
    ConfiguracionMotor configuracion_;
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

}  // namespace vk
