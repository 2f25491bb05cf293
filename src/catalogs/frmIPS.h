#pragma once
// The provider institutions ("IPS"): the institution's place, its twelve-character
// code (the place's five characters and seven digits), name, contacts, kind,
// whether it reports vaccination and is active, the persons it gives appointments
// per day, its habilitation and closing dates and its identification. Opened from
// the main window and from the appointments window; its buttons always follow the
// rights of the institutions' own menu option.
#include "AyudasGeografia.h"
#include "reportes/ControlReporte.h"

#include "Conexion.h"

#include <QDialog>
#include <memory>
#include <optional>

class QLineEdit;

namespace Ui {
class frmIPS;
}

namespace vk {

class frmIPS : public QDialog {
    Q_OBJECT
public:
    explicit frmIPS(QWidget* padre = nullptr);
    ~frmIPS() override;

    ControlReporte& informe() { return crpInforme_; }
    // The menu option whose rights the window's buttons follow.
    static QString opcionMenu() { return QStringLiteral("mnuIps"); }

    // The code of a municipality by its name alone (the first found), for the
    // service-record export; "" when there is none or on a failure.
    static QString TraerCodigoMpioIPS(const QString& nombreMpio);

    // True when any of the tables that hang on an institution holds a row of the
    // code; nothing when a look-up failed (reported).
    static std::optional<bool> Info_Relacionada_IPS(const QString& codigo);

public slots:
    void cmdGrabar_Click();
    void cmdEliminar_Click();
    void cmdImprimir_Click();
    void done(int r) override;

private:
    enum class Fecha { Hab, Cierre };
    enum class Caja { Dia, Mes, Ano };

    QString codigo() const;
    void paisElegido();
    void deptoElegido();
    void mpioElegido();
    void cargarDeptos();
    void cargarMpios();
    void cargarGrid();
    void filaElegida(int fila);
    void txtCodIPS_2_LostFocus();
    void reiniciarRegistro();
    void vaciarRegistro();
    void mostrarFila(const Fila& f);
    void activaCambiada();
    // The checks of a date box being left; false when it refused (its message shown).
    bool fechaDejada(Fecha fecha, Caja caja);
    // The date of the three boxes, composed; "" when they are empty. Refused (the
    // message of the day box, the boxes emptied) when it is not a whole, valid date
    // up to today.
    bool componerFecha(Fecha fecha, QString* compuesta);
    QLineEdit* cajaFecha(Fecha fecha, Caja caja) const;
    bool rechazarOtraIPS(const QString& codigo);

    std::unique_ptr<Ui::frmIPS> ui;
    QString CodPaisIPS, CodDeptoIPS, CodMpioIPS, TipoIdIPS, NomIPSCargado;
    QString fechaHab_, fechaCierre_;  // the composed dates
    DerechosVentana derechos_;
    bool cerrando_ = false;
    int filaRecienElegida_ = -1;
    ControlReporte crpInforme_;
};

}  // namespace vk
