#pragma once
// System users: the accounts people log in with (table Usuarios), their profile
// and the institutions whose data they may see. Keeps the rule of one
// administrator besides the installation's initial account.
#include "reportes/ControlReporte.h"

#include <QDialog>
#include <QString>
#include <memory>

class QLineEdit;

namespace Ui {
class frmAdmonusrs;
}

namespace vk {

class frmAdmonusrs : public QDialog {
    Q_OBJECT
public:
    explicit frmAdmonusrs(QWidget* parent = nullptr);
    ~frmAdmonusrs() override;

    // The report control of the print button.
    ControlReporte& informe() { return crpInforme_; }

public slots:
    void cmdGrabar_Click();
    void cmdEliminar_Click();
    void cmdImprimir_Click();
    void grdUsuasis_Click(int fila);
    void optAccesoIPS_Click(int indice);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CargarGrid();
    void cargarPerfiles();
    void cargarPaises(const QString& elegido = QString());
    void cargarDeptos();
    void cargarMpios();
    void cargarIPS();
    bool txtUserName_LostFocus();
    bool cargarNombreEscrito();
    bool nombreReservado(const QString& nombre);
    void mostrarAlcance(const QString& codigoIPS);
    bool ActualizarUsuario(const QString& nombre, const QString& clave);
    bool InsertarUsuario(const QString& nombre, const QString& clave);
    void ActivarUsuarioInicial();
    void InActivarUsuarioInicial();
    int contarAdministradores(bool* ok);
    int contarOtrosAdministradoresConAcceso(const QString& nombre, bool* ok);
    void terminarEdicion();
    void ningunAcceso();
    int accesoElegido() const;

    std::unique_ptr<Ui::frmAdmonusrs> ui;
    ControlReporte crpInforme_;
    bool cargando_ = false;
    // The name the boxes were last loaded for (a chosen row or a name left).
    QString nombreCargado_;
    // The account being edited: its profile as chosen and as loaded, and the place
    // and institution of its scope.
    QString codPerfil_;
    QString codPerfilAnt_;
    QString codPais_;
    QString codDepto_;
    QString codMpio_;
    QString codIPS_;
};

}  // namespace vk
