#pragma once
// "Movimiento de Insumos - Cierre de Mes": one institution's stock movement of one
// supply kind and sector, closed month by month into the monthly summaries. The
// window proposes the month to close next, rebuilds it from the kardex for review,
// closes it and carries its balances forward, and undoes closings.
#include "CierreMes.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmCierreMes;
}

namespace vk {

// Institution whose months are being closed ("" while none is chosen).
extern QString gCodIPSCierre;

class frmCierreMes : public QDialog {
    Q_OBJECT

public:
    explicit frmCierreMes(QWidget* padre = nullptr);
    ~frmCierreMes() override;

    // Finds the month to close next for the institution, kind and sector, writes
    // it into the year and month boxes and loads it, or says why not.
    void Traer_Primer_AnoMes_SinCerrar();
    // Rebuilds and shows the month of the boxes.
    void Cargar_Grid_Insumos();
    void Limpiar_Grid();
    void Limpiar_Variables();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Form_Load();
    void cmbPais_Elegido();
    void cmbDepto_Elegido();
    void cmbMpio_Elegido();
    void cmbIPS_Elegido();
    void optInsumo_Click(int indice);
    void optSector_Click(int indice);
    void txtAno_LostFocus();
    bool txtMes_LostFocus();
    void cmdAceptar_Click();
    void cmdDeshacer_Click();
    void cmdDeshacerTodo_Click();
    void cmdCancelar_Click();

    CierreMes::Contexto contexto() const;
    void mostrarTotales(bool visibles);
    void mostrarFilas(const QList<CierreMes::FilaCierre>& filas, bool abierto);
    bool listasElegidas();
    // The month of the boxes as numbers, after the checks the month box makes when
    // it is left; false (with the box's message) when it does not pass.
    bool mesDeLasCajas(int& ano, int& mes);
    // The shown month is the one of the window's choices and boxes.
    bool cargadoEsElDeLasCajas(int ano, int mes) const;

    std::unique_ptr<Ui::frmCierreMes> ui;
    QString mTipoInsumo = QStringLiteral("B");
    QString mSector = QStringLiteral("O");
    QString mCodPais, mCodRegion, mCodDepto, mCodSubReg, mCodMpio;

    // The month the grid shows, as it was loaded.
    struct MesCargado {
        bool valido = false;
        CierreMes::Contexto contexto;
        int ano = 0, mes = 0;
        CierreMes::EstadoMes estado = CierreMes::EstadoMes::Fallo;
        bool siguienteCerrado = false;
        bool inconsistente = false;
        QList<CierreMes::FilaCierre> filas;
    } mCargado;
};

}  // namespace vk
