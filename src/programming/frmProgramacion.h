#pragma once
// Population and programming of a municipality and year: the official and the
// affiliated population by single age, sex and zone, and the official and the
// affiliated persons to vaccinate per vaccine, application and age group.
#include "Consultas.h"
#include "ModProgramacion.h"

#include <QDialog>
#include <QList>
#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;

namespace vk {

class EntradaCelda;

// What the programming grids say when a vaccine's catalogue lacks what they are built
// from: the applications to evaluate (rows), the monthly-summary age groups (columns).
extern const QString kDondeDatosProgramacion;
extern const QString kSinGruposProgramacion;

// The opener of "&Importar población" (the flat-file import comes with its own part of
// the program); the item is enabled in the windows made once it is installed.
void establecerAbridorImportarPoblacion(std::function<void(QWidget*)> abridor);

class frmProgramacion : public QDialog {
    Q_OBJECT
public:
    explicit frmProgramacion(QWidget* parent = nullptr);
    ~frmProgramacion() override;

    // Handlers, public so that the actions and the tests reach them.
    void cmbPaises_LostFocus();
    void cmbDeptos_LostFocus();
    void cmbMpios_LostFocus();
    void txtAno_LostFocus();
    void cmbRegimen_LostFocus();
    void cmbEPS_LostFocus();
    void cmbRegimen_P_LostFocus();
    void cmbEPS_P_LostFocus();
    void cmbVacs_LostFocus();
    void cmbVacs_A_LostFocus();

    void cmdGrabar_Click();
    void cmdGrabar_Afi_Click();
    void cmdEliminar_Click();
    void cmdEliminar_Afi_Click();
    void cmdGrabar_Vac_Click();
    void cmdGrabar_Prog_A_Click();
    void cmdEliminar_Prog_O_Click();
    void cmdEliminar_Prog_A_Click();
    void cmdCancelar_Click();

    // The codes behind the lists as the window holds them.
    const LugarProg& lugar() const { return lugar_; }
    QString regimenPoblacion() const { return regimenPob_; }
    QString adminPoblacion() const { return adminPob_; }
    QString regimenProgramacion() const { return regimenProg_; }
    QString adminProgramacion() const { return adminProg_; }

    void reject() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void cargarEpsDeRegimen(QComboBox* regimen, QString& guardado, QComboBox* eps);
    // One population grid with its boxes.
    struct PestanaPob {
        QString tipo;
        QTableWidget* grid = nullptr;
        QLineEdit* dato = nullptr;
        QLineEdit* gestantes = nullptr;
        QLineEdit* mef = nullptr;
        QPushButton* grabar = nullptr;
        QPushButton* eliminar = nullptr;
        EntradaCelda* entrada = nullptr;
        std::optional<ConjuntoProg> cargado;  // the set the grid shows
    };
    // One programming grid with its boxes and the keys of its rows and columns.
    struct PestanaProg {
        QString tipo;
        QComboBox* vacs = nullptr;
        QTableWidget* grid = nullptr;
        QLineEdit* dato = nullptr;
        QLineEdit* factor = nullptr;
        QLineEdit* vacNecesaria = nullptr;
        QLineEdit* biolNecesario = nullptr;
        QLineEdit* jer = nullptr;
        QLabel* lblJer = nullptr;
        QPushButton* grabar = nullptr;
        QPushButton* eliminar = nullptr;
        EntradaCelda* entrada = nullptr;
        DatosVacuna vacuna;  // the vaccine the grid was built for (code empty: none)
        QList<AplicacionProg> filas;
        QList<GrupoProg> columnas;
        std::optional<std::pair<ConjuntoProg, QString>> cargado;
    };

    void construir();
    // construir()'s parts, in the window's order.
    void construirMenu(QVBoxLayout* raiz);
    void construirLugar(QVBoxLayout* raiz);
    void construirPestanaPoblacion(PestanaPob& p, const QString& tipo, const QString& sufijo,
                                   const QString& sufijoCaja, const QString& grabar, const QString& textoGrabar,
                                   const QString& eliminar, const QString& textoEliminar, const QString& titulo);
    void construirPestanaProgramacion(PestanaProg& p, const QString& tipo, const QString& s, const QString& vacs,
                                      const QString& grabar, const QString& textoGrabar, const QString& eliminar,
                                      const QString& textoEliminar, const QString& titulo);
    void construirPie(QVBoxLayout* raiz);
    void conectar();
    void abrir();
    void actualizarLugar();
    ConjuntoProg conjuntoPob(const QString& tipo) const;
    ConjuntoProg conjuntoProg(const QString& tipo) const;
    bool anoValido(bool avisar);
    // The municipality chosen or left: its codes, and the official grids of the
    // place and year when a year is typed; leaving the list then goes on to the grid.
    void municipioElegido(bool alSalir);
    // A year typed whole loads the official population of the place, without a word.
    void anoDigitado();
    // Reloads what the lists and boxes now name, as leaving them would have.
    void sincronizar();

    void titulosGridPoblacion(PestanaPob& p);
    void cargarGridPoblacion(PestanaPob& p);
    void recalcularPoblacion(PestanaPob& p);
    bool empezarPoblacion(PestanaPob& p, int fila, int columna, const QString& tecla);
    void aceptarPoblacion(PestanaPob& p, int fila, int columna, const QString& texto);
    bool lugarCompletoParaDigitar();
    void grabarPoblacion(PestanaPob& p);
    void eliminarPoblacion(PestanaPob& p);

    void construirGridProg(PestanaProg& p);
    void recalcularProg(PestanaProg& p);
    bool empezarProg(PestanaProg& p, int fila, int columna, const QString& tecla);
    void aceptarProg(PestanaProg& p, int fila, int columna, const QString& texto);
    void grabarProg(PestanaProg& p);
    void eliminarProg(PestanaProg& p);
    bool comprobarLugarYAno();

    QComboBox *cmbPaises, *cmbDeptos, *cmbMpios, *cmbRegimen, *cmbEPS, *cmbRegimen_P, *cmbEPS_P;
    QLineEdit* txtAno;
    QTabWidget* tabProgramacion;
    QPushButton* cmdCancelar;
    QAction *mnuImpo, *mnuSalir;
    PestanaPob pobO_, pobA_;
    PestanaProg progO_, progA_;

    LugarProg lugar_;
    QString regimenPob_, adminPob_, regimenProg_, adminProg_;
    QString textoAlEntrar_;  // of a place list when it took the focus
};

}  // namespace vk
