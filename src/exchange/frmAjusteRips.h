#pragma once
// "Ajustar Rips Procedimientos": fills in or corrects, after the doses were
// registered, the invoice number or the value of the service-record procedures of
// one institution, regime, insurer and date, in the records and in their doses,
// and sets the amounts of the invoices they belong to.
#include "AjusteRips.h"

#include <QDialog>
#include <QPointer>
#include <memory>

class QComboBox;
class QLineEdit;

namespace Ui {
class frmAjusteRips;
}

namespace vk {

class frmAjusteRips : public QDialog {
    Q_OBJECT

public:
    explicit frmAjusteRips(QWidget* padre = nullptr);
    ~frmAjusteRips() override;

    void LimpiarGrid();
    void Cargar_Grid();
    void cmdActualizar_Click();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void Form_Load();
    void cmbPais_LostFocus();
    void cmbDepto_LostFocus();
    void cmbMpio_LostFocus();
    void cmbIPS_GotFocus();
    void cmbIPS_LostFocus();
    void cmbRegimen_LostFocus();
    void cmbAdmin_LostFocus();
    void optDato_Click();
    void optOpcion_Click(int indice);
    // Leaving a date box: false when its text was refused (box emptied, focus back).
    bool fechaAlSalir(QLineEdit* caja);
    bool teclaFecha(QLineEdit* caja, QKeyEvent* tecla);
    bool teclaGrid(QKeyEvent* tecla);
    bool teclaEditor(QKeyEvent* tecla);
    void abrirEditor(const QString& digito);
    void ocultarEditor();
    // What leaving the control that holds the focus does, for an action reached
    // without moving the focus (a shortcut); false when a date box refused its text.
    bool asentarFoco();
    bool derechoGrabar();
    void rotularDato();
    void vaciarCodigos();

    AjusteRips::Seleccion seleccionActual() const;
    static QString codigo(const QComboBox* lista);

    std::unique_ptr<Ui::frmAjusteRips> ui;
    QLineEdit* txtDato = nullptr;  // in-place editor of column 1

    QString mCodPais, mCodDepto, mCodMpio, mCodIPS, mCodRegimen, mCodAdmin, mNitIPS;

    // The records the grid shows, and the selection they were listed for.
    QList<AjusteRips::Registro> registros_;
    bool hayCargada_ = false;
    AjusteRips::Seleccion cargada_;
    bool puedeGrabar_ = false;
    int filaEditada_ = -1;
    // The date box whose text was refused as the focus left it, and that text: an
    // action clicked in the same gesture must not say it again.
    QPointer<QLineEdit> rechazada_;
    QLineEdit* revisada_ = nullptr;  // checked already, as its last key moves the focus on
    QString textoRechazado_;
};

}  // namespace vk
