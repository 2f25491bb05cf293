#pragma once
// The health insurers of a country, and the regimes each one serves
// (frmRegimenesXEps, opened from "&Regímenes...").
#include "AyudasGeografia.h"
#include "reportes/ControlReporte.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmEPS;
class frmRegimenesXEps;
}

namespace vk {

class frmEPS : public QDialog {
    Q_OBJECT
public:
    explicit frmEPS(QWidget* padre = nullptr);
    ~frmEPS() override;

    ControlReporte& informe() { return crpInforme_; }
    // The country whose insurers are listed.
    const QString& codPais() const { return CodPaisEPS; }

    // What "&Regímenes..." opens (the insurer's country, code and name); by default
    // frmRegimenesXEps, shown modally.
    using AbridorRegimenes = std::function<void(QWidget* padre, const QString& pais, const QString& codigo,
                                                const QString& nombre)>;
    static void establecerAbridorRegimenes(AbridorRegimenes abridor);

public slots:
    void cmdGrabar_Click();
    void cmdEliminar_Click();
    void cmdImprimir_Click();
    void cmdRegimen_Click();
    void done(int r) override;

private:
    void paisElegido();
    void cargarGrid();
    void filaElegida(int fila);
    void txtCodEPS_LostFocus();
    bool existe(const QString& codigo, QString* nombre, bool* ok) const;

    std::unique_ptr<Ui::frmEPS> ui;
    QString CodPaisEPS;
    DerechosVentana derechos_;
    bool cerrando_ = false;
    ControlReporte crpInforme_;
};

class frmRegimenesXEps : public QDialog {
    Q_OBJECT
public:
    frmRegimenesXEps(const QString& codPais, const QString& codAdmin, const QString& nomAdmin, QWidget* padre = nullptr);
    ~frmRegimenesXEps() override;

    // The insurers that may not take the subsidised regime (code "2").
    static const QStringList& sinSubsidiado();

public slots:
    void cmdGrabar_Click();
    void cmdEliminar_Click();
    void cmdImprimir_Click();

private:
    void cargarRegimenes();
    void cargarGrid();

    std::unique_ptr<Ui::frmRegimenesXEps> ui;
    QString CodPaisAdmin, CodAdmin;
};

}  // namespace vk
