#pragma once
// The report window: the opener hands it a report number (and, from the summary
// windows, a preset), it shows only the filters that report uses, keeps the code
// of each chosen name, refines the number by its options and, on "&Generar",
// hands one request value to the report launcher. It stays open for further runs.
// The parts it holds (frmConfig_ReportesPartes.h) are built, and their lists and
// options handled, each in its own frmConfig_Reportes… file.
#include "CascadaGeografica.h"
#include "DisposicionReportes.h"
#include "LanzadorReportes.h"
#include "PeticionReporte.h"
#include "frmConfig_ReportesPartes.h"
#include "reportes/ControlReporte.h"

#include <QDialog>
#include <QHash>

#include <functional>
#include <initializer_list>

class QComboBox;
class QGridLayout;
class QLineEdit;

namespace vk {

// What a summary window hands over: the names its lists show and the codes it holds.
struct PresetReporte {
    QString pais, depto, mpio, ips, regimen, admin;
    QString codPais, codRegion, codDepto, codSubReg, codMpio, codIPS, codRegimen, codAdmin;
    QString ano, mes;
    QString tipo;  // "Manual", "Automático" or ""
};

// What the report window adds when a report stays empty, or one of its lists has
// nothing to offer, because a catalogue lacks what the report counts: which
// catalogue, and where it is typed. Empty when there is nothing to add.
// `listaVacia` tells whether the list the refusal points at offers nothing.
QString avisoCatalogoReporte(int numero, Desenlace desenlace, const QString& foco, bool listaVacia);

class frmConfig_Reportes : public QDialog {
    Q_OBJECT
public:
    // Lays the window out for `numero` (gTipoReporte when 0 or less).
    explicit frmConfig_Reportes(QWidget* padre = nullptr, int numero = 0);
    ~frmConfig_Reportes() override;

    // False when the load failed for a bound user (the window must not open).
    bool cargada() const { return cargada_; }
    int numero() const { return numero_; }
    const DisposicionReporte& disposicion() const { return disposicion_; }
    // The controls in keyboard order (visible ones, as Tab walks them).
    QStringList ordenTabulacion() const;

    // The summary windows' preset: names shown, codes held, one month in both
    // period rows, the summary kind; "&Generar" first in the keyboard order.
    void preestablecer(const PresetReporte& p);

    // The request as the window stands now (codes of the lists' items, options, boxes).
    PeticionReporte peticion() const;
    ControlReporte& informe() { return crpInforme; }

    // ---------------------------------------------------------------- lists
    void cmbPais_LostFocus();
    void cmbRegiones_LostFocus();
    void cmbDepto_LostFocus();
    void cmbSubReg_LostFocus();
    void cmbMpio_LostFocus();
    void cmbLocali_LostFocus();
    void cmbArea_LostFocus();
    void cmbIPS_LostFocus();
    void cmbIPS2_LostFocus();
    void cmbRegimen_LostFocus();
    void cmbEPS_LostFocus();
    void cmbGrupoEdad_LostFocus();
    void cmbGrupoEdad_Ter_LostFocus();
    void cmbGrupoEdadXVac_LostFocus();
    void cmbVac_LostFocus();
    void cmbTipoAplic_LostFocus();
    void cmbVac_Mapa_LostFocus();
    void cmbBiol_LostFocus();
    void cmbGEdadProg_LostFocus();
    // The Delete key in a filter list.
    void suprimir(QComboBox* lista);

    // ---------------------------------------------------------------- options
    void optDetalle_Click();
    void optResumen_Click();
    void optMapa_Click();
    void optForma_Click(int indice);
    void optTipoU_Click(int indice);
    void optTipoR_Click(int indice);
    void optFormaEvalua_Click(int indice);
    void optFormaRep_Click(int indice);
    void optTipoInsu_Click(int indice);
    void optSector_Click(const QString& sector);
    void optConcepto_Click(int indice);
    void optZona_Click(const QString& zona);

    // ---------------------------------------------------------------- boxes
    // The box's rule when it is left; false (after its message) when refused.
    bool reglaCaja(QLineEdit* caja);

    // ---------------------------------------------------------------- vaccines of 89
    void cmdAdi1_Vac_Click();
    void cmdAdiT_Vac_Click();
    void cmdEli1_Vac_Click();
    void cmdEliT_Vac_Click();

    // ---------------------------------------------------------------- buttons
    void cmdGenerar_Click();
    void cmdLimpiar_Click();
    void cmdCerrar_Click();
    void cmdConfigurar_Click();
    void reject() override;

    // ---------------------------------------------------------------- the parts
    // What the window holds, for those who drive it as a user would.
    const MarcoGeografico& geografia() const { return geografia_; }
    const FiltrosPoblacion& filtros() const { return filtros_; }
    const PeriodosReporte& periodos() const { return periodos_; }
    const SeleccionVacunas& vacunas() const { return vacunas_; }
    const InsumosReporte& insumos() const { return insumos_; }
    const OpcionesReporte& opciones() const { return opciones_; }
    const BotonesReporte& botones() const { return botones_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // ---------------------------------------------------------------- building (frmConfig_Reportes.cpp)
    void construir();
    void conectarListas();
    void conectarBotones();
    void cargarListas();
    void limpiarVariables();
    // ---------------------------------------------------------------- layout (…Disposicion.cpp)
    void disponer();
    void colocarCeldas();
    void aplicarTitulos();
    void opcionesIniciales();
    void periodoEnUnaFila();
    void ordenarTabulacion();
    void generarPrimero();
    QWidget* controlPorNombre(const QString& nombre) const;
    // ---------------------------------------------------------------- geography (…Geografia.cpp)
    void aplicarBloqueo();
    void salirGeo(NivelGeo nivel);
    void filtrarPorLugar(QString& sql, QVariantList& valores, bool anidado) const;
    const QString& cod(NivelGeo nivel) const { return geo_.codigo(nivel); }
    // ---------------------------------------------------------------- population filters (…Filtros.cpp)
    void cargarRegimenes();
    void cargarGruposEdad();
    void cargarGruposEdadTerminados();
    void cargarEtnias();
    void cargarGruposPoblacionales();
    void cargarConglomerados();
    GrupoEdadElegido leerGrupo(const QString& nombre) const;
    // ---------------------------------------------------------------- periods and boxes (…Periodos.cpp)
    QList<QLineEdit*> cajas() const;
    void conectarCajas();
    void reglaFinalAno();
    // ---------------------------------------------------------------- vaccines (…Vacunas.cpp)
    void conectarVacunas();
    void cargarVacunas();
    // The age groups of the vaccine in the three age-group lists, each keeping the
    // name it showed while the vaccine still offers it.
    void cargarGruposEdadXVac(const QString& vacuna);
    void cargarNumerosAplicacion();
    void cargarVacunasMapa();
    void recargarVacunasProgramadas();
    // Report 88 once its place or year changed: the programmed vaccines, and the age
    // groups as their last loader offers them for what the window now shows, each
    // list keeping the name it showed while that name is still offered.
    void recargarProgramacion();
    // The age groups programmed for the year and place, the one shown kept while it
    // is still one of them.
    void cargarComboGEdadProg();
    void cargarVacunasProgramadas(const QString& grupo);
    // ---------------------------------------------------------------- supplies (…Insumos.cpp)
    void cargarBiologicos();
    void cargarContraindicaciones();
    void cargarTiposMovto();
    void cargarLotesKardex(const QString& producto, const QString& sector);
    void cargarLotesHistoria();
    void cargarVacunadoresXBiol();
    void cargarVacunadores();
    void biologicosKardex();
    void jeringasKardex();
    QString sectorElegido() const;
    // ---------------------------------------------------------------- options (…Opciones.cpp)
    void conectarOpciones();
    void formaCobertura(bool detalle);
    void regionesYDepartamentos();
    void evaluacionConsolidada();
    void evaluacionPorProducto(int indice);
    void evaluacionDetallada(int indice);
    // ---------------------------------------------------------------- codes kept (frmConfig_Reportes.cpp)
    // Repeats the leave steps of the lists and boxes whose text changed since
    // they were last applied (a shortcut or Enter leaves nothing); false when a
    // box refuses its text.
    bool ponerAlDia();
    QList<QPair<QComboBox*, void (frmConfig_Reportes::*)()>> pasosDeSalida() const;
    void marcarAplicado(QWidget* w);
    bool cambio(QWidget* w) const;
    // Runs `cargar`, which refills the lists, then shows in each the name it showed
    // before while it still holds that name (nothing otherwise), without signals and
    // as applied: a change elsewhere keeps a choice that is still offered.
    void recargarConservando(std::initializer_list<QComboBox*> listas, const std::function<void()>& cargar);
    QString codigo(const QComboBox* c) const;
    void llenarLista(QComboBox* c, const QString& sql, const QVariantList& valores, QStringView columnaNombre,
                     QStringView columnaCodigo, const QString& ubicacion);
    void peticionLugar(PeticionReporte& p) const;
    void peticionListas(PeticionReporte& p) const;
    void peticionOpciones(PeticionReporte& p) const;
    void peticionCajas(PeticionReporte& p) const;

    int numero_ = 0;
    bool cargada_ = true;
    DisposicionReporte disposicion_;
    QHash<QString, QWidget*> celdas_;  // a cell name → the widget placed for it
    QGridLayout* rejilla_ = nullptr;   // the frames below the geographic one

    MarcoGeografico geografia_;
    FiltrosPoblacion filtros_;
    PeriodosReporte periodos_;
    SeleccionVacunas vacunas_;
    InsumosReporte insumos_;
    OpcionesReporte opciones_;
    BotonesReporte botones_;

    // The geography lists and the codes they hold (set when a list is left, as the
    // user sees them), with the lock of a user bound to an institution.
    CascadaGeografica geo_;
    QString mTipoUsr, mConglomerado, mVacuna;
    int mEtnia = 0, mGrupoPob = 0;
    GrupoEdadElegido mGrupoEdad, mGrupoEdadXVac;
    QString mBiol, mTipoInsumo, mEvento, mTipoMovto;
    QHash<QWidget*, QString> aplicado_;  // the text each list or box last had its leave step run on
    // What filled the programmed age-group list last: the groups programmed for the
    // year and place (the month box), or the groups of the vaccine chosen.
    enum class CargaGruposProg { Ninguna, Programados, DeVacuna };
    CargaGruposProg cargaGruposProg_ = CargaGruposProg::Ninguna;

    ControlReporte crpInforme;
};

// The window for the main window's openers: nullptr (after the error is shown)
// when it cannot open for this user.
std::unique_ptr<QDialog> crearVentanaReportes(QWidget* padre);

}  // namespace vk
