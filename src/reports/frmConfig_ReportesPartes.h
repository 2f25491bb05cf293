#pragma once
// The parts the report window holds, as plain groups of its controls: the
// geographic frame, the population filters, the periods, the vaccine selection,
// the supplies and applications, the report-form options and the buttons. Each
// part builds its own frames; the window says in which order (see construir()).
// Every frame is built hidden; the layout of the report number shows it.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

namespace vk {

// What the frame builders share: the window the frames belong to (which also
// watches the lists' keys) and the cells the layout places by name.
class FabricaControles {
public:
    FabricaControles(QWidget* ventana, QHash<QString, QWidget*>& celdas) : ventana_(ventana), celdas_(celdas) {}

    QWidget* ventana() const { return ventana_; }
    // A box centred, as wide as `largo` digits.
    QLineEdit* caja(const QString& nombre, int largo) const;
    // A list whose Delete key the window handles.
    QComboBox* lista(const QString& nombre, bool editable = false) const;
    // A frame of the window, hidden until a layout shows it.
    QGroupBox* marco(const QString& nombre, const QString& titulo) const;
    static QLabel* etiqueta(const QString& nombre, const QString& texto);
    static QRadioButton* opcion(const QString& nombre, const QString& texto);
    // Option buttons "base_0", "base_1" … in a row (or a column) of the frame.
    static QList<QRadioButton*> opciones(QGroupBox* marco, const QString& base, const QStringList& textos,
                                         bool fila = true);

    // The widget becomes the cell of that name.
    void celda(const QString& nombre, QWidget* w) { celdas_.insert(nombre, w); }
    void celda(QWidget* w);
    // A frame holding one list, as a cell.
    QGroupBox* marcoConLista(const char* nombre, const QString& titulo, QComboBox*& lista, const char* nombreLista);
    // A frame holding option buttons, as a cell.
    QGroupBox* marcoConOpciones(const char* nombre, const QString& titulo, QList<QRadioButton*>& opciones,
                                const char* base, const QStringList& textos, bool fila = true);
    // A loose label above its list, as the list's cell (hidden); the label.
    QLabel* par(const char* nombreEtiqueta, const QString& texto, QComboBox*& lista, const char* nombreLista);

private:
    QWidget* ventana_;
    QHash<QString, QWidget*>& celdas_;
};

// The geographic frame: the place lists top down with their labels, the zone,
// and the programme's year and month boxes that some reports show in its rows.
struct MarcoGeografico {
    QGroupBox *fraGeografica = nullptr, *fraZona = nullptr;
    QComboBox *cmbPais = nullptr, *cmbRegiones = nullptr, *cmbDepto = nullptr, *cmbSubReg = nullptr,
              *cmbMpio = nullptr, *cmbLocali = nullptr, *cmbArea = nullptr, *cmbIPS = nullptr;
    QLabel *lblPais = nullptr, *lblRegion = nullptr, *lblDepto = nullptr, *lblSubReg = nullptr, *lblMpio = nullptr,
           *lblLocali = nullptr, *lblArea = nullptr, *lblIPS = nullptr, *lblAno_Prog = nullptr, *lblMes = nullptr;
    QLineEdit *txtAno_Prog = nullptr, *txtMes = nullptr;
    QRadioButton *optUrbana = nullptr, *optRural = nullptr;
    QGridLayout* rejilla = nullptr;  // the rows each report places its fields in

    void construir(FabricaControles& f);
};

// Who is counted: social security, ethnicity, population group, conglomerate,
// the age groups and the months of pregnancy.
struct FiltrosPoblacion {
    QGroupBox *fraInstitucion = nullptr, *fraEtnia = nullptr, *fraGrupoPob = nullptr, *fraConglomerado = nullptr,
              *fraGrupoEdad = nullptr, *fraGrupoEdadXVac = nullptr, *fraGrupoEdad_Ter = nullptr,
              *fraMesesEmb = nullptr;
    QComboBox *cmbRegimen = nullptr, *cmbEPS = nullptr, *cmbEtnia = nullptr, *cmbGrupoPob = nullptr,
              *cmbConglomerado = nullptr, *cmbGrupoEdad = nullptr, *cmbGrupoEdadXVac = nullptr,
              *cmbGrupoEdad_Ter = nullptr;
    QLineEdit* txtMesesEmb = nullptr;

    // social security, ethnicity, population group, conglomerate, age group
    void construirPersonas(FabricaControles& f);
    // the age groups of the chosen vaccine and of the adequate schedules
    void construirGruposDeVacuna(FabricaControles& f);
    void construirMesesEmbarazo(FabricaControles& f);
};

// The periods: day, month and year from and to, and the summaries' year and month
// from and to.
struct PeriodosReporte {
    QGroupBox *fraPeriodo = nullptr, *fraPeriodo_Resumen = nullptr;
    QLineEdit *txtDia_Ini = nullptr, *txtMes_Ini = nullptr, *txtAno_Ini = nullptr, *txtDia_Fin = nullptr,
              *txtMes_Fin = nullptr, *txtAno_Fin = nullptr;
    QLineEdit *txtAno_Res = nullptr, *txtMes_Res = nullptr, *txtAno_Res_Hasta = nullptr, *txtMes_Res_Hasta = nullptr;
    QLabel *lblFecNacim = nullptr, *Label3 = nullptr;

    void construir(FabricaControles& f);
};

// The vaccine selection: one vaccine with its application, the map's vaccine and
// age group, the programmed age group, and report 89's available and chosen vaccines.
struct SeleccionVacunas {
    QGroupBox *fraVacuna = nullptr, *fraAplic = nullptr, *fraMapa = nullptr, *fraVac = nullptr;
    QComboBox *cmbVac = nullptr, *cmbTipoAplic = nullptr, *cmbNumAplic = nullptr, *cmbVac_Mapa = nullptr,
              *cmbGEdad_Mapa = nullptr, *cmbGEdadProg = nullptr;
    QListWidget *lstVac_Disp = nullptr, *lstVac_Sel = nullptr;
    QPushButton *cmdAdi1_Vac = nullptr, *cmdAdiT_Vac = nullptr, *cmdEli1_Vac = nullptr, *cmdEliT_Vac = nullptr;

    void construirVacuna(FabricaControles& f);
    void construirMapaYAplicacion(FabricaControles& f);
    void construirListas(FabricaControles& f);
    void construirGrupoProgramado(FabricaControles& f);
};

// The supplies and applications: product (biological or syringe), lot, sector,
// concept, movement type and kardex form, the vaccinator, the second institution
// list and the contraindication.
struct InsumosReporte {
    QGroupBox *fraOfi_Pri = nullptr, *fraBiolJer = nullptr, *fraConcepto = nullptr, *fraTipoMvto = nullptr,
              *fraTipoKardex = nullptr, *fraVacunadosPor = nullptr;
    QRadioButton *optOfi = nullptr, *optPri = nullptr;
    QList<QRadioButton*> optTipoInsu, optConcepto, optTipoKardex, optVacunadosPor;
    QComboBox *cmbTipoMovto = nullptr, *cmbBiol = nullptr, *cmbLotes = nullptr, *cmbVacunador = nullptr,
              *cmbIPS2 = nullptr, *cmbContrain = nullptr;
    QLabel *lblBiol = nullptr, *lblIPS2 = nullptr;

    void construirTipoMovimiento(FabricaControles& f);
    // vaccinated by, sector, kind of supply, concept, kardex form
    void construirMarcos(FabricaControles& f);
    // product, lot, vaccinator, second institution, contraindication
    void construirListas(FabricaControles& f);
};

// The options that shape a report: kind of users, active ones, report form, the
// map scheme, kind of summary, evaluation form, level of detail and coverages.
struct OpcionesReporte {
    QGroupBox *fraTipoUsr = nullptr, *fraUsrActivos = nullptr, *fraDetalles = nullptr, *fraMapaEsq = nullptr,
              *fraTipoResumen = nullptr, *fraTipoR = nullptr, *fraFormaEvaluacion = nullptr, *fraForma = nullptr,
              *fraCob = nullptr, *fraRiesgos = nullptr;
    QRadioButton *optDetalle = nullptr, *optResumen = nullptr, *optMapa = nullptr;
    QList<QRadioButton*> optTipoU, optActivos, optFormaRep, optTipoResumen, optTipoR, optFormaEvalua, optForma,
        optCob_Res, optCob;

    // kind of users, active ones, report form, map scheme
    void construirPersonasYFormas(FabricaControles& f);
    // kind of summary, evaluation form, level of detail, coverages
    void construirEvaluacion(FabricaControles& f);
};

struct BotonesReporte {
    QPushButton *cmdGenerar = nullptr, *cmdConfigurar = nullptr, *cmdLimpiar = nullptr, *cmdCerrar = nullptr;

    void construir();
};

// Small helpers the window's parts share.
namespace config_reportes {
bool conTexto(const QComboBox* c);
// Empties the list without signals, nothing chosen.
void vaciar(QComboBox* c);
// The caption in bold or not; the contents of a frame keep the normal weight.
void negrita(QWidget* w, bool si);
// "A", "D" or "R" for an application type's name ("ADICIONAL", "DOSIS",
// "REFUERZO"); empty for anything else.
QString letraAplicacion(const QString& tipo);
}  // namespace config_reportes

}  // namespace vk
