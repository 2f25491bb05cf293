#pragma once
// "Actualización de Resúmenes mensuales": the monthly summaries of one place of
// service, year and month, one tab each: doses applied per vaccine (a grid typed
// cell by cell into the user's staging rows, then saved at once), the movement of
// biologicals and of syringes, and the completed schedules. Automatic rows are
// kept by the registry; manual rows are typed here.
#include "CascadaGeografica.h"
#include "Conexion.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QStringList>
#include <functional>
#include <utility>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace vk {

namespace ModUsrVacunacion {
struct ClaveResumenXVac;
}

// What a report button of the window hands to the report window: the report, its
// caption and the window's filters as they stand (names shown and codes held).
struct SolicitudReporteResumen {
    int id = 0;
    QString titulo;
    QString pais, depto, mpio, ips, regimen, admin;          // names shown ("" when not handed over)
    QString codPais, codDepto, codMpio, codIPS, codRegimen, codAdmin;
    QString ano, mes;
    QString tipo;  // "Manual" or "Automático"
};
// Opens the report window on a request; while none is installed the request is
// only kept (frmResumenMensual::ultimaSolicitudReporte).
void establecerAbridorReporteResumen(std::function<void(const SolicitudReporteResumen&)> abridor);

class frmResumenMensual : public QDialog {
    Q_OBJECT

public:
    explicit frmResumenMensual(QWidget* padre = nullptr);
    ~frmResumenMensual() override;

    // The common required-field check; with `pRegimen` also regime, insurer,
    // ethnicity and population group. Shows its message and moves the focus.
    bool Verificar_Campos_Requeridos(bool pRegimen);
    const SolicitudReporteResumen& ultimaSolicitudReporte() const { return mSolicitud; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void reject() override;

private:
    struct Movimiento;  // the widgets and state of one movement tab

    void construir();
    // construir()'s parts, frame by frame and tab by tab, in the window's order.
    QGroupBox* construirLugar();
    void construirResidencia();
    QGroupBox* construirTipoYPeriodo();
    void construirPestanaDosis();
    void describirMovimiento(Movimiento& m, bool biol);
    QGroupBox* construirPanelMovimiento(Movimiento& m, bool biol);
    void construirPestanaMovimiento(Movimiento& m, bool biol);
    void construirPestanaEsquemas();
    void disponer(QGroupBox* lugar, QGroupBox* periodo);
    void conectar();
    void prepararLugares();
    void Form_Load();
    void CargarGruposEdadResumen();
    void mostrarCamposDosis(bool visibles);

    // filters
    void cmbPais_Elegido();
    void cmbDepto_Elegido();
    void cmbMpio_Elegido();
    void cmbIPS_Elegido();
    void cmbRegimen_Elegido();
    void cmbAdmin_Elegido();
    void cmbPais_A_Elegido();
    void cmbDepto_A_Elegido();
    void cmbMpio_A_Elegido();
    void cmbEtnia_Elegido();
    void cmbGrupoPob_Elegido();
    void refrescarDosis();
    void optTipoResumen_Click();
    void tabResumen_Click(int tab);
    bool txtAno_LostFocus();
    bool txtMes_LostFocus();
    void Cargar_Grids();
    void cmdCancelar_Click();

    // dose tab
    void cmbVac_Aplic_Elegido();
    void CargarGridAplicacion();
    Filas gruposEdadAplicacion(bool* ok) const;
    Filas dosisGuardadasAplicacion(bool* ok) const;
    void armarGrillaAplicacion(const Filas& grupos);
    void ponerGuardadasAplicacion(const Filas& guardadas);
    void TitulosGridAplicacion();
    void Establecer_GruposEdad_Aplicacion_OK();
    void abrirCelda(const QString& digito);
    void confirmarCelda();
    void recalcularTotales();
    void cmdGrabar_Click();
    void cmdEliminar_Click();
    void cmdReporte_Dosis_Click();
    bool listasDosisElegidas(bool conVacuna);
    // The lists of the summary's key (place, institution, regime, insurer,
    // residence, ethnicity, population group), each with what is said when empty.
    QList<std::pair<QComboBox*, const char*>> listasFiltro() const;
    // What every save and delete checks first: the user's right, the button
    // shown, the required boxes and the summary kind.
    bool accionPermitida(QPushButton* boton, bool conRegimen);

    // movement tabs
    void CargarGridMovimiento(Movimiento& m);
    void cmbProducto_Elegido(Movimiento& m);
    void grdMovimiento_Click(Movimiento& m, int fila);
    void CalcularPerdidas(Movimiento& m);
    void cmdGrabarMovimiento_Click(Movimiento& m);
    void cmdEliminarMovimiento_Click(Movimiento& m);
    void cmdReporteMovimiento_Click(Movimiento& m);
    QString codigoProducto(Movimiento& m);
    void cerosMovimiento(Movimiento& m);
    QString condicionMovimiento(const Movimiento& m, bool esteMes, const QString& producto, QVariantList& v) const;

    // completed-schedule tab
    void CargarGridEsquemas();
    bool listasEsquemas();
    QString condicionEsquemas(QVariantList& v) const;
    void cmbGrupoEdad_Elegido();
    void grdEsqueTer_Click(int fila);
    void cmdGrabar_Esq_Click();
    void cmdEliminar_Esq_Click();
    void cmdReporte_Esq_Click();
    QString codigoGrupoEdadTer();

    void TomarFiltros(int id, const QString& titulo);
    void habilitar(QPushButton* boton, bool encendido);
    bool permitido(QPushButton* boton) const { return mPermitido.value(boton, false); }
    bool automatico() const;
    QString sectorDosis() const;
    int ano() const;
    int mes() const;
    // The dose-summary key of the grid's filters (no application, number or age group).
    ModUsrVacunacion::ClaveResumenXVac claveGrilla() const;

    // controls
    QComboBox *cmbPais{}, *cmbDepto{}, *cmbMpio{}, *cmbIPS{}, *cmbRegimen{}, *cmbAdmin{};
    QComboBox *cmbPais_A{}, *cmbDepto_A{}, *cmbMpio_A{}, *cmbEtnia{}, *cmbGrupoPob{};
    QLabel *lblRegimen{}, *lblAdmin{};
    QGroupBox *fraAmbito{}, *fraEtnia_Pob{}, *fraTipoRes{};
    QRadioButton *optTipoResumen_0{}, *optTipoResumen_1{};
    QLineEdit *txtAno{}, *txtMes{};
    QTabWidget* tabResumen{};
    QPushButton* cmdCancelar{};
    // dose tab
    QComboBox* cmbVac_Aplic{};
    QRadioButton *optSectorVac_0{}, *optSectorVac_1{};
    QLabel* lbl_dosis{};
    QTableWidget* grdResumen{};
    QLineEdit* txtDato{};
    QPushButton *cmdGrabar{}, *cmdEliminar{}, *cmdReporte_Dosis{};
    // completed-schedule tab
    QTableWidget* grdEsqueTer{};
    QComboBox* cmbGrupoEdad{};
    QLineEdit* txtTotal{};
    QPushButton *cmdGrabar_Esq{}, *cmdEliminar_Esq{}, *cmdReporte_Esq{};

    Movimiento* mBiol{};
    Movimiento* mJer{};
    QHash<QPushButton*, bool> mPermitido;

    // filter state: the place of service (country, department, municipality,
    // institution) and the residence (country, department, municipality) are held
    // by their cascades; the names below read their codes
    CascadaGeografica mServicio, mResidencia;
    const QString& mCodPais = mServicio.codigo(NivelGeo::Pais);
    const QString& mCodRegion = mServicio.codigo(NivelGeo::Region);
    const QString& mCodDepto = mServicio.codigo(NivelGeo::Depto);
    const QString& mCodSubReg = mServicio.codigo(NivelGeo::SubReg);
    const QString& mCodMpio = mServicio.codigo(NivelGeo::Mpio);
    const QString& mCodIPS = mServicio.codigo(NivelGeo::IPS);
    const QString& mCodPais_Usrs = mResidencia.codigo(NivelGeo::Pais);
    const QString& mCodRegion_Usrs = mResidencia.codigo(NivelGeo::Region);
    const QString& mCodDepto_Usrs = mResidencia.codigo(NivelGeo::Depto);
    const QString& mCodSubReg_Usrs = mResidencia.codigo(NivelGeo::SubReg);
    const QString& mCodMpio_Usrs = mResidencia.codigo(NivelGeo::Mpio);
    QString mCodAdmin, mCodTipoUsr;
    int mCodEtnia = 6, mCodGrupoPob = 5;
    QString mCodVacuna, mAntVacuna, mAntPais;
    QString mCodGrupoEdadTer;

    // dose grid: the key of each data row and of each age-group column
    struct Aplicacion {
        QString tipo;
        int numero = 0;
    };
    QList<Aplicacion> mFilas;
    QStringList mGruposEdadColumna, mRangosEdadColumna;
    QString mTipoApli, mCodGredad;
    int mNumApli = 0;
    int mFila = -1, mColumna = -1;
    bool mDatosPendientes = false;
    bool mCeldaAbierta = false;

    SolicitudReporteResumen mSolicitud;
};

}  // namespace vk
