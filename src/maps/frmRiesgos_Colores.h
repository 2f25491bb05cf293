#pragma once
// The settings of the coverage classes: the colour of each class, with which the
// maps and the range window paint them, and three threshold values ("Bajo
// Riesgo", "Alto Riesgo", "Crítico") that a range without limits of its own takes.
// One row of tblRiesgos_Colores; only the built-in superuser and administrator
// accounts may change it.
#include <QColor>
#include <QDialog>
#include <array>
#include <memory>
#include <optional>

class QLineEdit;

namespace Ui {
class frmRiesgos_Colores;
}

namespace vk {

class frmRiesgos_Colores : public QDialog {
    Q_OBJECT
public:
    explicit frmRiesgos_Colores(QWidget* parent = nullptr);
    ~frmRiesgos_Colores() override;

    // The colour of class 1 (Ideal) to 4 (Crítico) as the window holds it.
    std::optional<QColor> colorClase(int indice) const { return colores_.at(size_t(indice - 1)); }
    // The colour as stored: red + 256 × green + 65536 × blue.
    static qint64 numeroDeColor(const QColor& c);

public slots:
    void cmdVerColor_Click(int indice);
    void cmdGrabar_Click();
    void cmdCerrar_Click();

private:
    void Form_Load();
    void pintar(int indice);
    QLineEdit* cajaColor(int indice) const;

    std::unique_ptr<Ui::frmRiesgos_Colores> ui;
    std::array<std::optional<QColor>, 4> colores_;
    int claseIndice_ = 0;
};

}  // namespace vk
