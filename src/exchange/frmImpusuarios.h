#pragma once
// The one window through which every comma-separated exchange file is imported:
// the target named by gTablaImpExp when the window is made, the persons or
// histories choice with their replacing options, the summary kind and its period,
// and the run with its results.
#include "ImportacionTablas.h"

#include <QDate>
#include <QDialog>
#include <functional>
#include <memory>

class QLineEdit;

namespace Ui {
class frmImpusuarios;
}

namespace vk {

class frmImpusuarios : public QDialog, public ModImportacion::VentanaImportacion {
    Q_OBJECT
public:
    explicit frmImpusuarios(QWidget* padre = nullptr);
    ~frmImpusuarios() override;

    // The sentence the openers of the vaccination and programming windows replace.
    void fijarTextoEtiqueta(const QString& texto);
    // The result of the last run (for the callers that look at it).
    const ModImportacionTablas::ResultadoImportacion& ultimoResultado() const { return resultado_; }

    // What the run drives.
    void fijarTitulo(const QString& titulo) override;
    Avance avanceBarra() override;

public slots:
    void optUsrHis_Click(int indice);
    void optImportar_Click(int indice);
    void cmdImport_Click();
    void cmdAuditoria_Click();
    void cmdCerrar_Click();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Form_Load();
    // The period boxes as leaving them checks them; false when the month is refused.
    void txtAno_LostFocus();
    bool txtMes_LostFocus();
    bool periodoValido();

    std::unique_ptr<Ui::frmImpusuarios> ui;
    // One sink for the bar: every step's report reaches it in the order given.
    Avance avanceBarra_;
    ModImportacionTablas::ResultadoImportacion resultado_;
};

// Opens the import window for `tabla` with its caption (and, when given, the text
// of its sentence), modally; how it is shown can be replaced (tests).
void abrirImportacion(QWidget* padre, const QString& tabla, const QString& titulo, const QString& etiqueta = {});
void establecerPresentadorImportacion(std::function<void(QDialog&)> presentador);
// The population import of the programming window.
void abrirImportacionPoblacion(QWidget* padre);
// Installs the vaccination window's "I&mportar" (persons).
void instalarImportacionVacunacion();

}  // namespace vk
