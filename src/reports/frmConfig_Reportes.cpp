#include "frmConfig_Reportes.h"

#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "Consultas.h"
#include "Dialogos.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "LanzadorReportes.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModActuali_tblBasicas.h"
#include "ModGeneral.h"
#include "ParametrosVentanas.h"
#include "Progreso.h"
#include "RecalculoKardex.h"
#include "reportes/SalidaReporte.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vk {

namespace {

const QString kUbicacionCarga = QStringLiteral("frmConfig_Reportes(Form_Load)");

using N = NivelGeo;
constexpr NivelGeo kNivelesGeo[] = {N::Pais, N::Region, N::Depto, N::SubReg, N::Mpio, N::Locali, N::Area, N::IPS};

bool conTexto(const QComboBox* c)
{
    return !c->currentText().isEmpty();
}

void vaciar(QComboBox* c)
{
    c->blockSignals(true);
    c->clear();
    c->setCurrentIndex(-1);
    if (c->isEditable())
        c->setEditText(QString());
    c->blockSignals(false);
}

void negrita(QWidget* w, bool si)
{
    QFont f = w->font();
    f.setBold(si);
    w->setFont(f);
    // the contents of a frame keep the normal weight
    if (auto* g = qobject_cast<QGroupBox*>(w))
        for (QWidget* hijo : g->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            QFont h = hijo->font();
            h.setBold(false);
            hijo->setFont(h);
        }
}

QList<QAbstractButton*> botones(const QList<QRadioButton*>& l)
{
    QList<QAbstractButton*> r;
    for (QRadioButton* b : l)
        r << b;
    return r;
}

}  // namespace

// ==================================================================== building

QLineEdit* frmConfig_Reportes::caja(const QString& nombre, int largo)
{
    auto* c = new QLineEdit;
    c->setObjectName(nombre);
    c->setMaxLength(largo);
    c->setAlignment(Qt::AlignCenter);
    c->setFixedWidth(c->fontMetrics().horizontalAdvance(QString(largo + 2, QLatin1Char('0'))) + 12);
    return c;
}

QComboBox* frmConfig_Reportes::lista(const QString& nombre, bool editable)
{
    auto* c = new QComboBox;
    c->setObjectName(nombre);
    c->setEditable(editable);
    c->setMinimumContentsLength(16);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    c->installEventFilter(this);
    return c;
}

QGroupBox* frmConfig_Reportes::marco(const QString& nombre, const QString& titulo)
{
    auto* g = new QGroupBox(titulo, this);
    g->setObjectName(nombre);
    g->hide();
    return g;
}

QList<QRadioButton*> frmConfig_Reportes::opciones(QGroupBox* g, const QString& base, const QStringList& textos,
                                                  bool fila)
{
    QList<QRadioButton*> l;
    QBoxLayout* lay = fila ? static_cast<QBoxLayout*>(new QHBoxLayout(g)) : new QVBoxLayout(g);
    for (int i = 0; i < textos.size(); ++i) {
        auto* r = new QRadioButton(textos[i]);
        r->setObjectName(base + QLatin1Char('_') + QString::number(i));
        lay->addWidget(r);
        l << r;
    }
    lay->addStretch(1);
    return l;
}

void frmConfig_Reportes::construir()
{
    auto etiqueta = [](const QString& nombre, const QString& texto) {
        auto* l = new QLabel(texto);
        l->setObjectName(nombre);
        return l;
    };
    // ---------------------------------------------------------------- geography
    fraGeografica = marco(QStringLiteral("fraGeografica"), QStringLiteral("Ubicación geográfica"));
    cmbPais = lista(QStringLiteral("cmbPais"));
    cmbRegiones = lista(QStringLiteral("cmbRegiones"));
    cmbDepto = lista(QStringLiteral("cmbDepto"));
    cmbSubReg = lista(QStringLiteral("cmbSubReg"));
    cmbMpio = lista(QStringLiteral("cmbMpio"));
    cmbLocali = lista(QStringLiteral("cmbLocali"));
    cmbArea = lista(QStringLiteral("cmbArea"));
    cmbIPS = lista(QStringLiteral("cmbIPS"));
    lblPais = etiqueta(QStringLiteral("lblPais"), QStringLiteral("País"));
    lblRegion = etiqueta(QStringLiteral("lblRegion"), QStringLiteral("Región"));
    lblDepto = etiqueta(QStringLiteral("lblDepto"), QStringLiteral("Departamento"));
    lblSubReg = etiqueta(QStringLiteral("lblSubReg"), QStringLiteral("Subregión"));
    lblMpio = etiqueta(QStringLiteral("lblMpio"), QStringLiteral("Municipio"));
    lblLocali = etiqueta(QStringLiteral("lblLocali"), QStringLiteral("Localidad"));
    lblArea = etiqueta(QStringLiteral("lblArea"), QStringLiteral("Area"));
    lblIPS = etiqueta(QStringLiteral("lblIPS"), QStringLiteral("Inst. Prestadora"));
    lblAno_Prog = etiqueta(QStringLiteral("lblAño_Prog"), QStringLiteral("Año"));
    lblMes = etiqueta(QStringLiteral("lblMes"), QStringLiteral("Mes"));
    txtAno_Prog = caja(QStringLiteral("txtAño_Prog"), 4);
    txtMes = caja(QStringLiteral("txtMes"), 2);
    fraZona = new QGroupBox(QStringLiteral("Zona"));
    fraZona->setObjectName(QStringLiteral("fraZona"));
    {
        auto* h = new QHBoxLayout(fraZona);
        optUrbana = new QRadioButton(QStringLiteral("Urbana"));
        optUrbana->setObjectName(QStringLiteral("optUrbana"));
        optRural = new QRadioButton(QStringLiteral("Rural"));
        optRural->setObjectName(QStringLiteral("optRural"));
        h->addWidget(optUrbana);
        h->addWidget(optRural);
    }
    rejillaGeo_ = new QGridLayout(fraGeografica);
    const QList<QPair<QLabel*, QWidget*>> pares{{lblPais, cmbPais},     {lblRegion, cmbRegiones}, {lblDepto, cmbDepto},
                                                {lblSubReg, cmbSubReg}, {lblMpio, cmbMpio},       {lblLocali, cmbLocali},
                                                {lblArea, cmbArea},     {lblIPS, cmbIPS},         {lblAno_Prog, txtAno_Prog},
                                                {lblMes, txtMes}};
    for (const auto& p : pares) {
        auto* celda = new QWidget(fraGeografica);
        celda->setObjectName(p.second->objectName() + QStringLiteral("_celda"));
        auto* v = new QVBoxLayout(celda);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(2);
        v->addWidget(p.first);
        v->addWidget(p.second);
        celda->hide();
        celdas_.insert(p.second->objectName(), celda);
    }
    fraZona->setParent(fraGeografica);
    fraZona->hide();
    celdas_.insert(QStringLiteral("fraZona"), fraZona);

    // ---------------------------------------------------------------- single lists in frames
    auto unaLista = [&](QGroupBox*& g, const char* nombre, const QString& titulo, QComboBox*& c, const char* cNombre) {
        g = marco(QString::fromUtf8(nombre), titulo);
        c = lista(QString::fromUtf8(cNombre));
        (new QVBoxLayout(g))->addWidget(c);
        celdas_.insert(g->objectName(), g);
    };
    fraInstitucion = marco(QStringLiteral("fraInstitucion"), QStringLiteral("Seguridad social"));
    cmbRegimen = lista(QStringLiteral("cmbRegimen"));
    cmbEPS = lista(QStringLiteral("cmbEPS"));
    {
        auto* v = new QVBoxLayout(fraInstitucion);
        v->addWidget(etiqueta(QStringLiteral("lblRegimen"), QStringLiteral("Régimen")));
        v->addWidget(cmbRegimen);
        v->addWidget(etiqueta(QStringLiteral("lblEPS"), QStringLiteral("Administradora")));
        v->addWidget(cmbEPS);
        v->addStretch(1);
    }
    celdas_.insert(fraInstitucion->objectName(), fraInstitucion);
    unaLista(fraEtnia, "fraEtnia", QStringLiteral("Pertenencia Etnica"), cmbEtnia, "cmbEtnia");
    unaLista(fraGrupoPob, "fraGrupoPob", QStringLiteral("Grupo Poblacional"), cmbGrupoPob, "cmbGrupoPob");
    unaLista(fraConglomerado, "fraConglomerado", QStringLiteral("Conglomerado"), cmbConglomerado, "cmbConglomerado");
    unaLista(fraGrupoEdad, "fraGrupoEdad", QStringLiteral("Grupo de edad"), cmbGrupoEdad, "cmbGrupoEdad");
    unaLista(fraVacuna, "fraVacuna", QStringLiteral("Vacuna"), cmbVac, "cmbVac");
    unaLista(fraGrupoEdadXVac, "fraGrupoEdadXVac", QStringLiteral("Grupo de edad"), cmbGrupoEdadXVac,
             "cmbGrupoEdadXVac");
    unaLista(fraGrupoEdad_Ter, "fraGrupoEdad_Ter", QStringLiteral("Grupo de edad"), cmbGrupoEdad_Ter,
             "cmbGrupoEdad_Ter");
    unaLista(fraTipoMvto, "fraTipoMvto", QStringLiteral("Tipo Movimiento"), cmbTipoMovto, "cmbTipoMovto");

    // ---------------------------------------------------------------- periods
    fraPeriodo = marco(QStringLiteral("fraPeriodo"), QStringLiteral("Período"));
    txtDia_Ini = caja(QStringLiteral("txtDia_Ini"), 2);
    txtMes_Ini = caja(QStringLiteral("txtMes_Ini"), 2);
    txtAno_Ini = caja(QStringLiteral("txtAño_Ini"), 4);
    txtDia_Fin = caja(QStringLiteral("txtDia_Fin"), 2);
    txtMes_Fin = caja(QStringLiteral("txtMes_Fin"), 2);
    txtAno_Fin = caja(QStringLiteral("txtAño_Fin"), 4);
    lblFecNacim = etiqueta(QStringLiteral("lblFecNacim"), QStringLiteral("Fecha Inicial"));
    Label3 = etiqueta(QStringLiteral("Label3"), QStringLiteral("Fecha Final"));
    {
        auto* g = new QGridLayout(fraPeriodo);
        g->addWidget(etiqueta(QStringLiteral("Label22"), QStringLiteral("Día")), 0, 1, Qt::AlignCenter);
        g->addWidget(etiqueta(QStringLiteral("Label27"), QStringLiteral("Mes")), 0, 2, Qt::AlignCenter);
        g->addWidget(etiqueta(QStringLiteral("Label21"), QStringLiteral("Año")), 0, 3, Qt::AlignCenter);
        g->addWidget(lblFecNacim, 1, 0);
        g->addWidget(txtDia_Ini, 1, 1);
        g->addWidget(txtMes_Ini, 1, 2);
        g->addWidget(txtAno_Ini, 1, 3);
        g->addWidget(Label3, 2, 0);
        g->addWidget(txtDia_Fin, 2, 1);
        g->addWidget(txtMes_Fin, 2, 2);
        g->addWidget(txtAno_Fin, 2, 3);
        g->setRowStretch(3, 1);
    }
    celdas_.insert(fraPeriodo->objectName(), fraPeriodo);
    fraPeriodo_Resumen = marco(QStringLiteral("fraPeriodo_Resumen"), QStringLiteral("Período"));
    txtAno_Res = caja(QStringLiteral("txtAño_Res"), 4);
    txtMes_Res = caja(QStringLiteral("txtMes_Res"), 2);
    txtAno_Res_Hasta = caja(QStringLiteral("txtAño_Res_Hasta"), 4);
    txtMes_Res_Hasta = caja(QStringLiteral("txtMes_Res_Hasta"), 2);
    txtAno_Res_Hasta->setEnabled(false);
    {
        auto* g = new QGridLayout(fraPeriodo_Resumen);
        g->addWidget(etiqueta(QStringLiteral("Label12"), QStringLiteral("Año")), 0, 1, Qt::AlignCenter);
        g->addWidget(etiqueta(QStringLiteral("Label13"), QStringLiteral("Mes")), 0, 2, Qt::AlignCenter);
        g->addWidget(etiqueta(QStringLiteral("lblDesde"), QStringLiteral("Desde")), 1, 0);
        g->addWidget(txtAno_Res, 1, 1);
        g->addWidget(txtMes_Res, 1, 2);
        g->addWidget(etiqueta(QStringLiteral("lblHasta"), QStringLiteral("Hasta")), 2, 0);
        g->addWidget(txtAno_Res_Hasta, 2, 1);
        g->addWidget(txtMes_Res_Hasta, 2, 2);
        g->setRowStretch(3, 1);
    }
    celdas_.insert(fraPeriodo_Resumen->objectName(), fraPeriodo_Resumen);
    fraMesesEmb = marco(QStringLiteral("fraMesesEmb"), QString());
    txtMesesEmb = caja(QStringLiteral("txtMesesEmb"), 1);
    {
        auto* h = new QHBoxLayout(fraMesesEmb);
        h->addWidget(etiqueta(QStringLiteral("lblMesesEmb"), QStringLiteral("Meses de embarazo")));
        h->addWidget(txtMesesEmb);
        h->addStretch(1);
    }
    celdas_.insert(fraMesesEmb->objectName(), fraMesesEmb);

    // ---------------------------------------------------------------- option frames
    auto grupo = [&](QGroupBox*& g, const char* nombre, const QString& titulo, QList<QRadioButton*>& l,
                     const char* base, const QStringList& textos, bool fila = true) {
        g = marco(QString::fromUtf8(nombre), titulo);
        l = opciones(g, QString::fromUtf8(base), textos, fila);
        celdas_.insert(g->objectName(), g);
    };
    grupo(fraTipoUsr, "fraTipoUsr", QStringLiteral("Tipo de usuarios"), optTipoU, "optTipoU",
          {QStringLiteral("Todos"), QStringLiteral("Nuevos"), QStringLiteral("Actualizados"),
           QStringLiteral("Incumplidas"), QStringLiteral("Sin Historia Vacunación")});
    grupo(fraUsrActivos, "fraUsrActivos", QStringLiteral("Usuarios"), optActivos, "optActivos",
          {QStringLiteral("Activos"), QStringLiteral("Inactivos")});
    fraDetalles = marco(QStringLiteral("fraDetalles"), QStringLiteral("Forma del reporte"));
    {
        auto* h = new QHBoxLayout(fraDetalles);
        optDetalle = new QRadioButton(QStringLiteral("Detallado"));
        optDetalle->setObjectName(QStringLiteral("optDetalle"));
        optResumen = new QRadioButton(QStringLiteral("Resumido"));
        optResumen->setObjectName(QStringLiteral("optResumen"));
        optMapa = new QRadioButton(QStringLiteral("Mapa"));
        optMapa->setObjectName(QStringLiteral("optMapa"));
        h->addWidget(optDetalle);
        h->addWidget(optResumen);
        h->addWidget(optMapa);
    }
    celdas_.insert(fraDetalles->objectName(), fraDetalles);
    grupo(fraMapaEsq, "fraMapaEsq", QStringLiteral("Forma del reporte"), optFormaRep, "optFormaRep",
          {QStringLiteral("Datos"), QStringLiteral("Gráfico"), QStringLiteral("Quienes SI"),
           QStringLiteral("Quienes NO")});
    fraMapa = marco(QStringLiteral("fraMapa"), QStringLiteral("Vacuna y Grupo edad"));
    cmbVac_Mapa = lista(QStringLiteral("cmbVac_Mapa"));
    cmbGEdad_Mapa = lista(QStringLiteral("cmbGEdad_Mapa"));
    {
        auto* v = new QVBoxLayout(fraMapa);
        v->addWidget(etiqueta(QStringLiteral("Label9"), QStringLiteral("Vacuna")));
        v->addWidget(cmbVac_Mapa);
        v->addWidget(etiqueta(QStringLiteral("Label14"), QStringLiteral("GrupoEdad")));
        v->addWidget(cmbGEdad_Mapa);
    }
    celdas_.insert(fraMapa->objectName(), fraMapa);
    fraAplic = marco(QStringLiteral("fraAplic"), QStringLiteral("Aplicación"));
    cmbTipoAplic = lista(QStringLiteral("cmbTipoAplic"), true);
    cmbNumAplic = lista(QStringLiteral("cmbNumAplic"), true);
    cmbTipoAplic->setMinimumContentsLength(10);
    cmbNumAplic->setMinimumContentsLength(3);
    {
        auto* h = new QHBoxLayout(fraAplic);
        h->addWidget(cmbTipoAplic);
        h->addWidget(cmbNumAplic);
    }
    celdas_.insert(fraAplic->objectName(), fraAplic);
    grupo(fraVacunadosPor, "fraVacunadosPor", QStringLiteral("Vacunados por"), optVacunadosPor, "optVacunadosPor",
          {QStringLiteral("Historia"), QStringLiteral("Aplicación")});
    fraOfi_Pri = marco(QStringLiteral("fraOfi_Pri"), QStringLiteral("Tipo de biológicos"));
    {
        auto* h = new QHBoxLayout(fraOfi_Pri);
        optOfi = new QRadioButton(QStringLiteral("Oficial"));
        optOfi->setObjectName(QStringLiteral("optOfi"));
        optPri = new QRadioButton(QStringLiteral("No oficial"));
        optPri->setObjectName(QStringLiteral("optPri"));
        h->addWidget(optOfi);
        h->addWidget(optPri);
    }
    celdas_.insert(fraOfi_Pri->objectName(), fraOfi_Pri);
    grupo(fraBiolJer, "fraBiolJer", QStringLiteral("Tipo de insumo"), optTipoInsu, "optTipoInsu",
          {QStringLiteral("Biológicos"), QStringLiteral("Jeringas")});
    grupo(fraConcepto, "fraConcepto", QStringLiteral("Concepto"), optConcepto, "optConcepto",
          {QStringLiteral("Entradas"), QStringLiteral("Aplicadas"), QStringLiteral("Distribuídas"),
           QStringLiteral("Pérdidas")},
          false);
    grupo(fraTipoKardex, "fraTipoKardex", QStringLiteral("Forma Reporte"), optTipoKardex, "optTipoKardex",
          {QStringLiteral("Detallado"), QStringLiteral("Totales")});
    grupo(fraTipoResumen, "fraTipoResumen", QStringLiteral("Tipo de Resumen"), optTipoResumen, "optTipoResumen",
          {QStringLiteral("Total"), QStringLiteral("Manual"), QStringLiteral("Automático")});
    grupo(fraTipoR, "fraTipoR", QStringLiteral("Tipo de Resumen"), optTipoR, "optTipoR",
          {QStringLiteral("Dosis Aplicadas"), QStringLiteral("Movimiento Biologicos"),
           QStringLiteral("Movimiento Jeringas"), QStringLiteral("Esquemas terminados")});
    fraFormaEvaluacion = marco(QStringLiteral("fraFormaEvaluacion"), QString());
    {
        auto* g = new QGridLayout(fraFormaEvaluacion);
        const QStringList t{QStringLiteral("Consolidado"),
                            QStringLiteral("Detallado (DeptosXPais) "),
                            QStringLiteral("Detallado (MpiosXPais) "),
                            QStringLiteral("Detallado (SubRegXDpto) "),
                            QStringLiteral("Detallado (MpiosXDpto) "),
                            QStringLiteral("Detallado (MpiosXSubReg) "),
                            QStringLiteral("Detallado (IPS X Mpios)"),
                            QStringLiteral("Detallado EPS")};
        for (int i = 0; i < t.size(); ++i) {
            auto* r = new QRadioButton(t[i]);
            r->setObjectName(QStringLiteral("optFormaEvalua_%1").arg(i));
            g->addWidget(r, i / 4, i % 4);
            optFormaEvalua << r;
        }
    }
    celdas_.insert(fraFormaEvaluacion->objectName(), fraFormaEvaluacion);
    grupo(fraForma, "fraForma", QStringLiteral("Nivel de detalle"), optForma, "optForma",
          {QStringLiteral("Consolidado"), QStringLiteral("MpiosXDepto"), QStringLiteral("LocalidadesXMpio")});
    grupo(fraCob, "fraCob", QStringLiteral("Coberturas a evaluar"), optCob_Res, "optCob_Res",
          {QStringLiteral("Utiles"), QStringLiteral("Bajo Riesgo"), QStringLiteral("Alto Riesgo"),
           QStringLiteral("Críticas")},
          false);
    grupo(fraRiesgos, "fraRiesgos", QStringLiteral("Coberturas a evaluar"), optCob, "optCob",
          {QStringLiteral("Ideales"), QStringLiteral("Utiles"), QStringLiteral("en Riesgo"), QStringLiteral("Criticas")},
          false);
    // the vaccines of report 89
    fraVac = marco(QStringLiteral("fraVac"), QStringLiteral("Vacunas"));
    lstVac_Disp = new QListWidget;
    lstVac_Disp->setObjectName(QStringLiteral("lstVac_Disp"));
    lstVac_Sel = new QListWidget;
    lstVac_Sel->setObjectName(QStringLiteral("lstVac_Sel"));
    cmdAdi1_Vac = new QPushButton(QStringLiteral(">"));
    cmdAdi1_Vac->setObjectName(QStringLiteral("cmdAdi1_Vac"));
    cmdAdiT_Vac = new QPushButton(QStringLiteral(">>"));
    cmdAdiT_Vac->setObjectName(QStringLiteral("cmdAdiT_Vac"));
    cmdEli1_Vac = new QPushButton(QStringLiteral("<"));
    cmdEli1_Vac->setObjectName(QStringLiteral("cmdEli1_Vac"));
    cmdEliT_Vac = new QPushButton(QStringLiteral("<<"));
    cmdEliT_Vac->setObjectName(QStringLiteral("cmdEliT_Vac"));
    {
        auto* h = new QHBoxLayout(fraVac);
        auto* b = new QVBoxLayout;
        for (QPushButton* p : {cmdAdi1_Vac, cmdAdiT_Vac, cmdEli1_Vac, cmdEliT_Vac}) {
            p->setAutoDefault(false);
            b->addWidget(p);
        }
        h->addWidget(lstVac_Disp, 1);
        h->addLayout(b);
        h->addWidget(lstVac_Sel, 1);
    }
    lstVac_Disp->setMinimumHeight(90);
    lstVac_Sel->setMinimumHeight(90);
    celdas_.insert(fraVac->objectName(), fraVac);

    // ---------------------------------------------------------------- loose label and list pairs
    auto par = [&](const char* lbl, const QString& texto, QComboBox*& c, const char* nombre) -> QLabel* {
        auto* celda = new QWidget(this);
        c = lista(QString::fromUtf8(nombre));
        auto* l = etiqueta(QString::fromUtf8(lbl), texto);
        auto* v = new QVBoxLayout(celda);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(2);
        v->addWidget(l);
        v->addWidget(c);
        v->addStretch(1);
        celda->setObjectName(c->objectName() + QStringLiteral("_celda"));
        celda->hide();
        celdas_.insert(c->objectName(), celda);
        return l;
    };
    lblBiol = par("lblBiol", QStringLiteral("Biológico"), cmbBiol, "cmbBiol");
    par("lblLote", QStringLiteral("Lote"), cmbLotes, "cmbLotes");
    par("lblVacunador", QStringLiteral("Vacunador"), cmbVacunador, "cmbVacunador");
    lblIPS2 = par("lblIPS2", QStringLiteral("Inst. Prestadora"), cmbIPS2, "cmbIPS2");
    par("Label6", QStringLiteral("Contraindicación"), cmbContrain, "cmbContrain");
    par("lblGEdadProg", QStringLiteral("Grupo Edad"), cmbGEdadProg, "cmbGEdadProg");
    negrita(lblBiol, true);

    // ---------------------------------------------------------------- the window
    cmdGenerar = new QPushButton(QStringLiteral("&Generar"));
    cmdGenerar->setObjectName(QStringLiteral("cmdGenerar"));
    cmdConfigurar = new QPushButton(QStringLiteral("Seleccionar &impresora..."));
    cmdConfigurar->setObjectName(QStringLiteral("cmdConfigurar"));
    cmdLimpiar = new QPushButton(QStringLiteral("&Limpiar filtros"));
    cmdLimpiar->setObjectName(QStringLiteral("cmdLimpiar"));
    cmdCerrar = new QPushButton(QStringLiteral("&Cerrar"));
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    for (QPushButton* b : {cmdGenerar, cmdConfigurar, cmdLimpiar, cmdCerrar})
        b->setAutoDefault(false);
    cmdGenerar->setDefault(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->setSizeConstraint(QLayout::SetMinimumSize);
    raiz->addWidget(fraGeografica);
    rejilla_ = new QGridLayout;
    raiz->addLayout(rejilla_);
    raiz->addStretch(1);
    auto* fila = new QHBoxLayout;
    fila->addStretch(1);
    for (QPushButton* b : {cmdGenerar, cmdConfigurar, cmdLimpiar, cmdCerrar})
        fila->addWidget(b);
    raiz->addLayout(fila);

    // ---------------------------------------------------------------- events
    for (const auto& p : pasosDeSalida()) {
        auto metodo = p.second;
        alPerderFoco(p.first, [this, metodo] { (this->*metodo)(); });
    }
    // lists whose leave step only keeps the chosen item's code
    for (QComboBox* c : {cmbEtnia, cmbGrupoPob, cmbConglomerado, cmbContrain, cmbTipoMovto, cmbGEdad_Mapa, cmbLotes,
                         cmbVacunador, cmbNumAplic})
        alPerderFoco(c, [this, c] { marcarAplicado(c); });
    connect(cmbGEdadProg, qOverload<int>(&QComboBox::activated), this, [this] { cmbGEdadProg_LostFocus(); });

    const QList<QLineEdit*> cajas{txtDia_Ini, txtMes_Ini, txtAno_Ini, txtDia_Fin, txtMes_Fin, txtAno_Fin,
                                  txtAno_Res, txtMes_Res, txtAno_Res_Hasta, txtMes_Res_Hasta, txtAno_Prog, txtMes,
                                  txtMesesEmb};
    QList<QWidget*> coloreados;
    for (QLineEdit* c : cajas) {
        coloreados << c;
        if (c != txtAno_Res_Hasta)
            instalarReglaTeclas(c, ReglaTeclas::DigitosYMenos);
        alPerderFoco(c, [this, c] { reglaCaja(c); });
        alTomarFoco(c, [c] { SeleccionarTexto(c); });
    }
    instalarColoresFoco(coloreados, coloreados);
    // a full box moves on to the next field
    const QList<QPair<QLineEdit*, QWidget*>> siguiente{
        {txtDia_Ini, txtMes_Ini}, {txtMes_Ini, txtAno_Ini},   {txtAno_Ini, txtDia_Fin},   {txtDia_Fin, txtMes_Fin},
        {txtMes_Fin, txtAno_Fin}, {txtAno_Fin, cmdGenerar},   {txtAno_Res, txtMes_Res},   {txtMes_Res, txtMes_Res_Hasta},
        {txtMes_Res_Hasta, cmdGenerar}, {txtAno_Prog, txtMes}, {txtMes, cmdGenerar}};
    for (const auto& s : siguiente) {
        QLineEdit* desde = s.first;
        QWidget* hacia = s.second;
        connect(desde, &QLineEdit::textEdited, this, [this, desde, hacia] {
            if (desde->text().size() < desde->maxLength())
                return;
            if (desde == txtAno_Res && numero_ == 91)
                return;
            if (desde == txtMes_Res_Hasta && numero_ == 81)
                return;
            if (hacia->isVisible() && hacia->isEnabled())
                hacia->setFocus(Qt::TabFocusReason);
        });
    }
    // months of pregnancy: the box holds the last key typed
    connect(txtMesesEmb, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.size() > 1)
            txtMesesEmb->setText(t.right(1));
    });
    txtMesesEmb->setMaxLength(2);

    connect(optDetalle, &QRadioButton::clicked, this, [this] { optDetalle_Click(); });
    connect(optResumen, &QRadioButton::clicked, this, [this] { optResumen_Click(); });
    connect(optMapa, &QRadioButton::clicked, this, [this] { optMapa_Click(); });
    connect(optUrbana, &QRadioButton::clicked, this, [this] { optZona_Click(QStringLiteral("U")); });
    connect(optRural, &QRadioButton::clicked, this, [this] { optZona_Click(QStringLiteral("R")); });
    connect(optOfi, &QRadioButton::clicked, this, [this] { optSector_Click(QStringLiteral("O")); });
    connect(optPri, &QRadioButton::clicked, this, [this] { optSector_Click(QStringLiteral("P")); });
    auto enlazar = [this](const QList<QRadioButton*>& l, void (frmConfig_Reportes::*m)(int)) {
        for (int i = 0; i < l.size(); ++i)
            connect(l[i], &QRadioButton::clicked, this, [this, m, i] { (this->*m)(i); });
    };
    enlazar(optForma, &frmConfig_Reportes::optForma_Click);
    enlazar(optTipoU, &frmConfig_Reportes::optTipoU_Click);
    enlazar(optTipoR, &frmConfig_Reportes::optTipoR_Click);
    enlazar(optFormaEvalua, &frmConfig_Reportes::optFormaEvalua_Click);
    enlazar(optFormaRep, &frmConfig_Reportes::optFormaRep_Click);
    enlazar(optTipoInsu, &frmConfig_Reportes::optTipoInsu_Click);
    enlazar(optConcepto, &frmConfig_Reportes::optConcepto_Click);
    connect(cmdAdi1_Vac, &QPushButton::clicked, this, [this] { cmdAdi1_Vac_Click(); });
    connect(cmdAdiT_Vac, &QPushButton::clicked, this, [this] { cmdAdiT_Vac_Click(); });
    connect(cmdEli1_Vac, &QPushButton::clicked, this, [this] { cmdEli1_Vac_Click(); });
    connect(cmdEliT_Vac, &QPushButton::clicked, this, [this] { cmdEliT_Vac_Click(); });
    connect(lstVac_Disp, &QListWidget::itemDoubleClicked, this, [this] { cmdAdi1_Vac_Click(); });
    connect(lstVac_Sel, &QListWidget::itemClicked, this, [this] {
        if (auto* it = lstVac_Sel->currentItem())
            mVacuna = TraerCodigo(QStringLiteral("tblVacunas"), QStringLiteral("strCodVacuna"),
                                  {{QStringLiteral("strNomVacuna"), it->text()}});
    });
    connect(cmdGenerar, &QPushButton::clicked, this, [this] { cmdGenerar_Click(); });
    connect(cmdConfigurar, &QPushButton::clicked, this, [this] { cmdConfigurar_Click(); });
    connect(cmdLimpiar, &QPushButton::clicked, this, [this] { cmdLimpiar_Click(); });
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { cmdCerrar_Click(); });
}

// ==================================================================== loading

frmConfig_Reportes::frmConfig_Reportes(QWidget* padre, int numero) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmConfig_Reportes"));
    setWindowTitle(QStringLiteral("Configuración de reportes"));
    numero_ = numero > 0 ? numero : gTipoReporte;
    if (numero_ == 11)
        numero_ = 111;
    construir();
    const QList<QPair<NivelGeo, QComboBox*>> geografia{
        {N::Pais, cmbPais},     {N::Region, cmbRegiones}, {N::Depto, cmbDepto}, {N::SubReg, cmbSubReg},
        {N::Mpio, cmbMpio},     {N::Locali, cmbLocali},   {N::Area, cmbArea},   {N::IPS, cmbIPS}};
    for (const auto& g : geografia)
        geo_.mostrar(g.first, g.second);
    // the department and municipality are found by name, and give their region and subregion
    geo_.buscarPorNombre(true);
    geo_.alTocar([this](QComboBox* c) { marcarAplicado(c); });
    limpiarVariables();
    CursorEspera espera;
    cargarListas();
    disponer();
    if (disposicion_.bloqueo)
        aplicarBloqueo();
}

frmConfig_Reportes::~frmConfig_Reportes()
{
    // The report filters that other windows may read do not outlive the window.
    gTipoReporte = 0;
    gRepCodPais.clear();
    gRepCodRegion.clear();
    gRepCodDepto.clear();
    gRepCodSubReg.clear();
    gRepCodMpio.clear();
    gRepCodIPS.clear();
    gRepCodTipoUsr.clear();
    gRepCodAdmin.clear();
    gCodAdmin.clear();
}

void frmConfig_Reportes::limpiarVariables()
{
    geo_.olvidar({N::Locali, N::Area});
    mTipoUsr.clear();
    mConglomerado.clear();
    mGrupoEdadProg.clear();
    mEtnia = 0;
    mGrupoPob = 0;
}

void frmConfig_Reportes::cargarListas()
{
    const QDate hoy = QDate::currentDate();
    txtAno_Res->setText(QString::number(hoy.year()));
    txtAno_Res_Hasta->setText(QString::number(hoy.year()));
    txtMes_Res->setText(QStringLiteral("%1").arg(hoy.month(), 2, 10, QLatin1Char('0')));
    txtMes_Res_Hasta->setText(txtMes_Res->text());
    CargarCombo(QStringLiteral("tblPaises"), QStringLiteral("strCodPais"), QStringLiteral("strNomPais"), cmbPais,
                gNomPais);
    geo_.fijar(N::Pais, gCodPais);
    geo_.cargar(N::Region, {N::Pais});
    geo_.cargar(N::Depto, {N::Pais});
    CargarCombo(QStringLiteral("tblTiposUsuario"), QStringLiteral("strCodTipoUsr"), QStringLiteral("strNomTipoUsr"),
                cmbRegimen);
    CargarCombo(QStringLiteral("tblGruposEdad_Todos"), QStringLiteral("strCodGrupoEdad"),
                QStringLiteral("strNomGrupoEdad"), cmbGrupoEdad);
    {
        const int antes = gTipoReporte;
        gTipoReporte = numero_;
        CargarComboGrupoEdad_Ter(cmbGrupoEdad_Ter);
        gTipoReporte = antes;
    }
    cargarVacunas();
    CargarCombo(QStringLiteral("tblEtnias"), QStringLiteral("strCodEtnia"), QStringLiteral("strNomEtnia"), cmbEtnia);
    CargarCombo(QStringLiteral("tblGruposPoblacionales"), QStringLiteral("strCodGrupoPob"),
                QStringLiteral("strNomGrupoPob"), cmbGrupoPob);
    cargarVacunasMapa();
    CargarCombo(QStringLiteral("tblConglomerados"), QStringLiteral("strCod"), QStringLiteral("strNom"),
                cmbConglomerado);
    cargarTiposMovto();
    vaciar(cmbTipoAplic);
    vaciar(cmbNumAplic);
    for (QComboBox* c : findChildren<QComboBox*>())
        marcarAplicado(c);
    for (QLineEdit* c : findChildren<QLineEdit*>())
        marcarAplicado(c);
}

void frmConfig_Reportes::cargarVacunas()
{
    CargarCombo(QStringLiteral("tblVacunas"), QStringLiteral("strCodVacuna"), QStringLiteral("strNomVacuna"), cmbVac);
}

void frmConfig_Reportes::cargarTiposMovto()
{
    CargarCombo(QStringLiteral("tblTiposMovto"), QStringLiteral("strCodTipoMov"), QStringLiteral("strNomTipoMov"),
                cmbTipoMovto);
    // the built-in type of the applications, found by its name
    cmbTipoMovto->blockSignals(true);
    cmbTipoMovto->addItem(QStringLiteral("SALIDA POR APLICACION"), QStringLiteral("00"));
    cmbTipoMovto->setCurrentIndex(-1);
    cmbTipoMovto->blockSignals(false);
    mTipoMovto.clear();
}

void frmConfig_Reportes::cargarVacunasMapa()
{
    vaciar(cmbVac_Mapa);
    gConexion.recorrer(QStringLiteral("SELECT tblVacunas.strCodVacuna, tblVacunas.strNomVacuna FROM tblVacunas "
                                      "INNER JOIN tblRiesgos_Rangos ON tblVacunas.strCodVacuna = "
                                      "tblRiesgos_Rangos.strCodVacuna GROUP BY tblVacunas.strCodVacuna, "
                                      "tblVacunas.strNomVacuna ORDER BY tblVacunas.strNomVacuna"),
                       {}, [&](const Fila& f) {
                           cmbVac_Mapa->addItem(f.texto(u"strNomVacuna"), f.texto(u"strCodVacuna"));
                           return true;
                       });
    cmbVac_Mapa->setCurrentIndex(-1);
}

void frmConfig_Reportes::disponer()
{
    disposicion_ = disposicionReporte(numero_);
    const DisposicionReporte& d = disposicion_;
    // the geographic frame's rows
    for (int f = 0; f < d.geografia.size(); ++f)
        for (int c = 0; c < d.geografia[f].size(); ++c)
            if (QWidget* w = celdas_.value(d.geografia[f][c])) {
                rejillaGeo_->addWidget(w, f, c);
                w->show();
            }
    fraGeografica->show();
    // the frames below it
    for (const CeldaDisposicion& c : d.celdas)
        if (QWidget* w = celdas_.value(c.nombre)) {
            rejilla_->addWidget(w, c.fila, c.columna, c.filas, c.columnas);
            w->setVisible(!c.oculta);
        }
    for (int i = 0; i < 4; ++i)
        rejilla_->setColumnStretch(i, 1);
    // captions
    for (auto it = d.titulos.cbegin(); it != d.titulos.cend(); ++it) {
        QWidget* w = findChild<QWidget*>(it.key());
        if (auto* g = qobject_cast<QGroupBox*>(w))
            g->setTitle(it.value());
        else if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(it.value());
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(it.value());
    }
    for (const QString& n : d.negritas)
        if (QWidget* w = findChild<QWidget*>(n))
            negrita(w, true);
    for (const QString& n : d.ocultas)
        if (QWidget* w = findChild<QWidget*>(n))
            w->hide();
    // the options each report opens with
    switch (numero_) {
    case 111: case 21:
        optTipoU[0]->setChecked(true);
        optActivos[0]->setChecked(true);
        break;
    case 12: case 13: case 121: case 131:
        optResumen->setChecked(true);
        optForma[0]->setChecked(true);
        vaciar(cmbGrupoEdad_Ter);
        break;
    case 14:
        optFormaRep[0]->setChecked(true);
        optFormaRep[2]->show();
        optFormaRep[3]->show();
        break;
    case 19:
        txtAno_Fin->setEnabled(false);
        [[fallthrough]];
    case 193:
        CargarCombo(QStringLiteral("tblBiologicos"), QStringLiteral("strCodBiol"), QStringLiteral("strNomBiol"),
                    cmbBiol);
        break;
    case 20:
        optTipoU[3]->show();
        break;
    case 22:
        CargarCombo(QStringLiteral("tblEventContra"), QStringLiteral("strCodEvento"), QStringLiteral("strNomEvento"),
                    cmbContrain);
        break;
    case 41: case 43: case 44: case 47:
        optFormaEvalua[0]->setChecked(true);
        optTipoResumen[0]->setChecked(true);
        break;
    case 61: case 62: case 63: case 64:
        optTipoKardex[0]->setChecked(true);
        geo_.cargar(N::Mpio, {N::Pais, N::Depto});
        fraPeriodo->setVisible(numero_ == 61);
        // the kardex period on one row: "Desde" and "Hasta" side by side, no column captions
        if (auto* g = qobject_cast<QGridLayout*>(fraPeriodo->layout())) {
            const QList<QWidget*> fin{Label3, txtDia_Fin, txtMes_Fin, txtAno_Fin};
            for (int i = 0; i < fin.size(); ++i) {
                g->removeWidget(fin[i]);
                g->addWidget(fin[i], 1, 4 + i);
            }
            for (const char* n : {"Label22", "Label27", "Label21"})
                if (auto* l = fraPeriodo->findChild<QLabel*>(QString::fromLatin1(n)))
                    l->hide();
        }
        break;
    case 81:
        optFormaEvalua[0]->setChecked(true);
        optFormaRep[0]->setChecked(true);
        txtMes_Res->clear();
        txtMes_Res_Hasta->clear();
        marcarAplicado(txtMes_Res);
        marcarAplicado(txtMes_Res_Hasta);
        break;
    case 88:
        optFormaRep[0]->setChecked(true);
        fraMapaEsq->show();
        optFormaRep[1]->setText(QStringLiteral("Mapa"));
        recargarVacunasProgramadas();
        break;
    case 91:
        txtAno_Res_Hasta->setEnabled(true);
        txtMes_Res->hide();
        txtMes_Res_Hasta->hide();
        if (QWidget* l = findChild<QWidget*>(QStringLiteral("Label13")))
            l->hide();
        break;
    default:
        break;
    }
    for (int i = 2; i <= 3 && numero_ != 14; ++i)
        optFormaRep[i]->hide();
    if (numero_ == 19 || (numero_ >= 61 && numero_ <= 64))
        negrita(lblBiol, false);
    // keyboard order: the report's own, then the fields it does not name, the buttons last
    QWidget* antes = nullptr;
    QList<QWidget*> puestos;
    auto poner = [&](QWidget* w) {
        if (antes)
            setTabOrder(antes, w);
        antes = w;
        puestos << w;
    };
    for (const QString& n : d.tabulacion)
        if (QWidget* w = controlPorNombre(n))
            poner(w);
    for (QWidget* w : findChildren<QWidget*>()) {
        const bool campo = qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) ||
                           qobject_cast<QAbstractButton*>(w) || qobject_cast<QListWidget*>(w);
        if (campo && !w->objectName().isEmpty() && !puestos.contains(w) &&
            !QList<QWidget*>{cmdGenerar, cmdConfigurar, cmdLimpiar, cmdCerrar}.contains(w) &&
            (w->focusPolicy() & Qt::TabFocus))
            poner(w);
    }
    for (QPushButton* b : {cmdGenerar, cmdConfigurar, cmdLimpiar, cmdCerrar}) {
        if (antes)
            setTabOrder(antes, b);
        antes = b;
    }
    adjustSize();
}

QWidget* frmConfig_Reportes::controlPorNombre(const QString& nombre) const
{
    return findChild<QWidget*>(nombre);
}

QStringList frmConfig_Reportes::ordenTabulacion() const
{
    QStringList l;
    QWidget* inicio = nullptr;
    for (const QString& n : disposicion_.tabulacion)
        if (QWidget* w = controlPorNombre(n); w && w->isVisibleTo(this) && w->isEnabled()) {
            inicio = w;
            break;
        }
    if (!inicio)
        inicio = cmdGenerar;
    QWidget* w = inicio;
    do {
        if (w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            !w->objectName().isEmpty())
            l << w->objectName();
        w = w->nextInFocusChain();
    } while (w && w != inicio && l.size() < 200);
    return l;
}

// The lock of a user bound to one institution: its place and code, whatever the
// lists can show; the lists show them and cannot be changed.
void frmConfig_Reportes::aplicarBloqueo()
{
    if (gCodIPSUsuario.isEmpty())
        return;
    if (!geo_.bloquear(gCodIPSUsuario)) {
        Mostrar_Error(kUbicacionCarga);
        cargada_ = false;
        return;
    }
    const CascadaGeografica::Bloqueo& b = geo_.bloqueo();
    mIPS2 = b.ips;
    CargarPrestadoras(b.pais, b.depto, b.mpio, cmbIPS2);
    elegirCodigo(cmbIPS2, b.ips);
    cmbIPS2->setEnabled(false);
    marcarAplicado(cmbIPS2);
    desmarcarOpciones({optUrbana, optRural});
}

void frmConfig_Reportes::preestablecer(const PresetReporte& p)
{
    auto poner = [this](QComboBox* c, const QString& nombre, const QString& cod) {
        if (nombre.isEmpty())
            return;
        c->blockSignals(true);
        int i = c->findText(nombre);
        if (i < 0) {
            c->addItem(nombre, cod);
            i = c->count() - 1;
        }
        c->setCurrentIndex(i);
        c->blockSignals(false);
        marcarAplicado(c);
    };
    if (!p.pais.isEmpty()) {
        poner(cmbPais, p.pais, p.codPais);
        geo_.fijar(N::Pais, p.codPais);
    }
    if (!p.depto.isEmpty()) {
        poner(cmbDepto, p.depto, p.codDepto);
        geo_.fijar(N::Depto, p.codDepto);
        geo_.fijar(N::Region, p.codRegion);
    }
    if (!p.mpio.isEmpty()) {
        poner(cmbMpio, p.mpio, p.codMpio);
        geo_.fijar(N::Mpio, p.codMpio);
        geo_.fijar(N::SubReg, p.codSubReg);
    }
    if (!p.ips.isEmpty()) {
        poner(cmbIPS, p.ips, p.codIPS);
        geo_.fijar(N::IPS, p.codIPS);
    }
    if (!p.regimen.isEmpty()) {
        poner(cmbRegimen, p.regimen, p.codRegimen);
        mTipoUsr = p.codRegimen;
    }
    if (!p.admin.isEmpty()) {
        poner(cmbEPS, p.admin, p.codAdmin);
        mAdmin = p.codAdmin;
    }
    // the one month fills both rows of the period
    if (!p.ano.isEmpty() || !p.mes.isEmpty()) {
        for (QLineEdit* c : {txtAno_Res, txtAno_Res_Hasta})
            c->setText(p.ano);
        for (QLineEdit* c : {txtMes_Res, txtMes_Res_Hasta})
            c->setText(p.mes);
        for (QLineEdit* c : {txtAno_Res, txtAno_Res_Hasta, txtMes_Res, txtMes_Res_Hasta})
            marcarAplicado(c);
    }
    if (p.tipo == QLatin1String("Manual"))
        optTipoResumen[1]->setChecked(true);
    else if (p.tipo.startsWith(QLatin1String("Autom")))
        optTipoResumen[2]->setChecked(true);
    // "&Generar" first in the keyboard order
    QWidget* primero = nullptr;
    for (const QString& n : disposicion_.tabulacion)
        if ((primero = controlPorNombre(n)))
            break;
    if (primero)
        setTabOrder(cmdGenerar, primero);
    cmdGenerar->setFocus(Qt::OtherFocusReason);
    QWidget* ultimo = cmdCerrar;
    QWidget* w = primero;
    QStringList vistos;
    // keep the buttons' order after the fields
    for (const QString& n : disposicion_.tabulacion)
        if (QWidget* c = controlPorNombre(n))
            w = c;
    if (w) {
        setTabOrder(w, cmdConfigurar);
        setTabOrder(cmdConfigurar, cmdLimpiar);
        setTabOrder(cmdLimpiar, ultimo);
    }
}

// ==================================================================== codes kept

void frmConfig_Reportes::marcarAplicado(QWidget* w)
{
    if (auto* c = qobject_cast<QComboBox*>(w))
        aplicado_[w] = c->currentText();
    else if (auto* l = qobject_cast<QLineEdit*>(w))
        aplicado_[w] = l->text();
}

bool frmConfig_Reportes::cambio(QWidget* w) const
{
    if (auto* c = qobject_cast<QComboBox*>(w))
        return aplicado_.value(w) != c->currentText();
    if (auto* l = qobject_cast<QLineEdit*>(w))
        return aplicado_.value(w) != l->text();
    return false;
}

QString frmConfig_Reportes::codigo(const QComboBox* c) const
{
    if (c->currentText().isEmpty())
        return {};
    const int i = c->findText(c->currentText());
    return i < 0 ? QString() : c->itemData(i).toString();
}

GrupoEdadElegido frmConfig_Reportes::leerGrupo(const QString& nombre) const
{
    GrupoEdadElegido g;
    if (nombre.isEmpty())
        return g;
    const auto fila = gConexion.primeraFila(
        QStringLiteral("SELECT strCodGrupoEdad, strNomGrupoEdad, intEdadIni, intEdadFin, strMediEdad_I, "
                       "strMediEdad_F, strGenero, strEmbarazadas FROM tblGruposEdad_Todos WHERE strNomGrupoEdad = ?"),
        {nombre});
    if (!fila)
        return g;  // a row deleted meanwhile: no filter
    g.codigo = fila->texto(u"strCodGrupoEdad");
    g.nombre = nombre;
    g.edadIni = int(fila->entero(u"intEdadIni"));
    g.edadFin = int(fila->entero(u"intEdadFin"));
    g.unidadIni = unidadEdadPersona(fila->texto(u"strMediEdad_I"));
    g.unidadFin = unidadEdadPersona(fila->texto(u"strMediEdad_F"));
    g.sexo = fila->texto(u"strGenero");
    g.embarazo = fila->texto(u"strEmbarazadas");
    return g;
}

// ==================================================================== the cascade

// Leaving a geography list: the cascade takes its code and reloads what hangs
// from it; report 88 reloads its programmed vaccines in between, while the lists
// below still show what they showed.
void frmConfig_Reportes::cmbPais_LostFocus()
{
    salirGeo(N::Pais);
}

void frmConfig_Reportes::cmbRegiones_LostFocus()
{
    salirGeo(N::Region);
}

void frmConfig_Reportes::cmbDepto_LostFocus()
{
    salirGeo(N::Depto);
}

void frmConfig_Reportes::cmbSubReg_LostFocus()
{
    salirGeo(N::SubReg);
}

void frmConfig_Reportes::salirGeo(NivelGeo nivel)
{
    if (!geo_.tomar(nivel))
        return;
    if (numero_ == 88)
        recargarVacunasProgramadas();
    geo_.recargarDebajo(nivel);
}

void frmConfig_Reportes::cmbMpio_LostFocus()
{
    if (!geo_.tomar(N::Mpio))
        return;
    geo_.recargarDebajo(N::Mpio);
    // the second institution list offers the same institutions
    CargarPrestadoras(cod(N::Pais), cod(N::Depto), cod(N::Mpio), cmbIPS2);
    marcarAplicado(cmbIPS2);
}

void frmConfig_Reportes::cmbLocali_LostFocus()
{
    geo_.salir(N::Locali);
}

void frmConfig_Reportes::cmbArea_LostFocus()
{
    geo_.salir(N::Area);
}

void frmConfig_Reportes::cmbIPS_LostFocus()
{
    if (geo_.tomar(N::IPS))
        cargarVacunadores();
}

void frmConfig_Reportes::cmbIPS2_LostFocus()
{
    marcarAplicado(cmbIPS2);
    if (!conTexto(cmbIPS2))
        return;
    mIPS2 = codigo(cmbIPS2);
    cargarVacunadores();
}

void frmConfig_Reportes::cargarVacunadores()
{
    CargarCombo(QStringLiteral("tblVacunadores"), QStringLiteral("strCodVacunador"),
                QStringLiteral("strNomVacunador"), cmbVacunador);
    marcarAplicado(cmbVacunador);
}

// The Delete key: the list's filter (and those below it in the cascade) return to none.
void frmConfig_Reportes::suprimir(QComboBox* c)
{
    if (!c->isEnabled())
        return;
    bool geografia = false;
    for (NivelGeo n : kNivelesGeo)
        if (geo_.lista(n) == c)
            geografia = geo_.suprimir(n);
    if (geografia) {
    } else if (c == cmbEtnia) {
        CargarCombo(QStringLiteral("tblEtnias"), QStringLiteral("strCodEtnia"), QStringLiteral("strNomEtnia"), cmbEtnia);
    } else if (c == cmbGrupoPob) {
        CargarCombo(QStringLiteral("tblGruposPoblacionales"), QStringLiteral("strCodGrupoPob"),
                    QStringLiteral("strNomGrupoPob"), cmbGrupoPob);
    } else if (c == cmbConglomerado) {
        CargarCombo(QStringLiteral("tblConglomerados"), QStringLiteral("strCod"), QStringLiteral("strNom"),
                    cmbConglomerado);
    } else if (c == cmbRegimen) {
        CargarCombo(QStringLiteral("tblTiposUsuario"), QStringLiteral("strCodTipoUsr"),
                    QStringLiteral("strNomTipoUsr"), cmbRegimen);
        mTipoUsr.clear();
        mAdmin.clear();
        vaciar(cmbEPS);
    } else if (c == cmbEPS) {
        CargarEPS_SegunRegimen(cod(N::Pais), mTipoUsr, cmbEPS);
        mAdmin.clear();
    } else if (c == cmbGrupoEdad) {
        CargarCombo(QStringLiteral("tblGruposEdad_Todos"), QStringLiteral("strCodGrupoEdad"),
                    QStringLiteral("strNomGrupoEdad"), cmbGrupoEdad);
        mGrupoEdad = {};
    } else if (c == cmbGrupoEdad_Ter) {
        const int antes = gTipoReporte;
        gTipoReporte = numero_;
        CargarComboGrupoEdad_Ter(cmbGrupoEdad_Ter);
        gTipoReporte = antes;
        mGrupoEdad = {};
    } else {
        return;
    }
    for (QComboBox* l : findChildren<QComboBox*>())
        marcarAplicado(l);
}

// ==================================================================== population lists

void frmConfig_Reportes::cmbRegimen_LostFocus()
{
    marcarAplicado(cmbRegimen);
    if (!conTexto(cmbRegimen))
        return;
    const QString antes = mTipoUsr;
    mTipoUsr = codigo(cmbRegimen);
    if (conTexto(cmbPais)) {
        CargarEPS_SegunRegimen(cod(N::Pais), mTipoUsr, cmbEPS);
        // a new regime empties the insurer chosen for the old one
        if (mTipoUsr != antes)
            mAdmin.clear();
        marcarAplicado(cmbEPS);
    }
}

void frmConfig_Reportes::cmbEPS_LostFocus()
{
    marcarAplicado(cmbEPS);
    if (conTexto(cmbEPS))
        mAdmin = codigo(cmbEPS);
}

void frmConfig_Reportes::cmbGrupoEdad_LostFocus()
{
    marcarAplicado(cmbGrupoEdad);
    if (conTexto(cmbGrupoEdad))
        mGrupoEdad = leerGrupo(cmbGrupoEdad->currentText());
}

void frmConfig_Reportes::cmbGrupoEdad_Ter_LostFocus()
{
    marcarAplicado(cmbGrupoEdad_Ter);
    if (conTexto(cmbGrupoEdad_Ter))
        mGrupoEdad = leerGrupo(cmbGrupoEdad_Ter->currentText());
}

void frmConfig_Reportes::cmbGrupoEdadXVac_LostFocus()
{
    marcarAplicado(cmbGrupoEdadXVac);
    if (conTexto(cmbGrupoEdadXVac))
        mGrupoEdadXVac = leerGrupo(cmbGrupoEdadXVac->currentText());
}

void frmConfig_Reportes::cargarGruposEdadXVac(const QString& vacuna)
{
    const bool resumen = numero_ == 41 || numero_ == 81 || numero_ == 88;
    const QString bandera = resumen ? QStringLiteral("logResumen") : QStringLiteral("logOtrosProp");
    QStringList nombres;
    gConexion.recorrer(QStringLiteral("SELECT tblGruposEdad_Todos.strNomGrupoEdad FROM tblGruposEdad_Todos "
                                      "INNER JOIN tblGruposEdadXVac ON tblGruposEdad_Todos.strCodGrupoEdad = "
                                      "tblGruposEdadXVac.strCodGrupoEdad WHERE tblGruposEdadXVac.strCodVacuna = ? "
                                      "AND tblGruposEdadXVac.") +
                           bandera + QStringLiteral(" = ") + gVerdadero +
                           QStringLiteral("GROUP BY tblGruposEdad_Todos.strNomGrupoEdad ORDER BY "
                                          "tblGruposEdad_Todos.strNomGrupoEdad"),
                       {vacuna}, [&](const Fila& f) {
                           nombres << f.texto(u"strNomGrupoEdad");
                           return true;
                       });
    for (QComboBox* c : {cmbGrupoEdadXVac, cmbGrupoEdad_Ter, cmbGEdadProg}) {
        vaciar(c);
        c->blockSignals(true);
        c->addItems(nombres);
        c->setCurrentIndex(-1);
        c->blockSignals(false);
        marcarAplicado(c);
    }
}

void frmConfig_Reportes::cmbVac_LostFocus()
{
    marcarAplicado(cmbVac);
    if (!conTexto(cmbVac))
        return;
    mVacuna = TraerCodigo(QStringLiteral("tblVacunas"), QStringLiteral("strCodVacuna"),
                          {{QStringLiteral("strNomVacuna"), cmbVac->currentText()}});
    cargarGruposEdadXVac(mVacuna);
    CargarTiposAplicacionXVac(cmbTipoAplic, mVacuna);
    vaciar(cmbNumAplic);
    marcarAplicado(cmbTipoAplic);
    marcarAplicado(cmbNumAplic);
}

void frmConfig_Reportes::cmbTipoAplic_LostFocus()
{
    marcarAplicado(cmbTipoAplic);
    const QString t = cmbTipoAplic->currentText();
    const QString letra = t == QLatin1String("ADICIONAL") ? QStringLiteral("A")
                          : t == QLatin1String("DOSIS")   ? QStringLiteral("D")
                          : t == QLatin1String("REFUERZO") ? QStringLiteral("R")
                                                           : QString();
    if (letra.isEmpty())
        return;
    CargarNumerosAplicacionXVac(cmbNumAplic, mVacuna, letra);
    marcarAplicado(cmbNumAplic);
}

void frmConfig_Reportes::cmbVac_Mapa_LostFocus()
{
    marcarAplicado(cmbVac_Mapa);
    if (!conTexto(cmbVac_Mapa))
        return;
    mMapaVacuna = codigo(cmbVac_Mapa);
    vaciar(cmbGEdad_Mapa);
    gConexion.recorrer(QStringLiteral("SELECT tblGruposEdad_Todos.strCodGrupoEdad, tblGruposEdad_Todos.strNomGrupoEdad "
                                      "FROM tblGruposEdad_Todos INNER JOIN tblRiesgos_Rangos ON "
                                      "tblGruposEdad_Todos.strCodGrupoEdad = tblRiesgos_Rangos.strCodGrupoEdad "
                                      "WHERE tblRiesgos_Rangos.strCodVacuna = ? GROUP BY "
                                      "tblGruposEdad_Todos.strCodGrupoEdad, tblGruposEdad_Todos.strNomGrupoEdad "
                                      "ORDER BY tblGruposEdad_Todos.strNomGrupoEdad"),
                       {mMapaVacuna}, [&](const Fila& f) {
                           cmbGEdad_Mapa->addItem(f.texto(u"strNomGrupoEdad"), f.texto(u"strCodGrupoEdad"));
                           return true;
                       });
    cmbGEdad_Mapa->setCurrentIndex(-1);
    marcarAplicado(cmbGEdad_Mapa);
}

// ==================================================================== supplies

void frmConfig_Reportes::cargarLotesKardex(const QString& producto, const QString& sector)
{
    ModInsumos::CargarLotesKardex(cmbLotes, cod(N::IPS), producto, sector);
    marcarAplicado(cmbLotes);
}

void frmConfig_Reportes::cargarLotesHistoria()
{
    vaciar(cmbLotes);
    QString sql = QStringLiteral("SELECT tblHistoria_Vac.strCodLote FROM tblHistoria_Vac WHERE "
                                 "tblHistoria_Vac.strCodBiol = ? AND tblHistoria_Vac.strCodLote IS NOT NULL AND "
                                 "tblHistoria_Vac.strCodLote <> ''");
    QVariantList v{mBiol};
    if (!cod(N::IPS).isEmpty()) {
        sql += QStringLiteral(" AND tblHistoria_Vac.strCodPrestador = ?");
        v << cod(N::IPS);
    }
    sql += QStringLiteral(" GROUP BY tblHistoria_Vac.strCodLote ORDER BY tblHistoria_Vac.strCodLote");
    if (!gConexion.recorrer(sql, v, [&](const Fila& f) {
            cmbLotes->addItem(f.texto(u"strCodLote"), f.texto(u"strCodLote"));
            return true;
        }))
        Mostrar_Error(QStringLiteral("ModReportes(CargarLotesHistoria)"));
    cmbLotes->setCurrentIndex(-1);
    marcarAplicado(cmbLotes);
}

void frmConfig_Reportes::cargarVacunadoresXBiol()
{
    QStringList nombres;
    if (!gConexion.recorrer(QStringLiteral("SELECT tblHistoria_Vac.strNomVacunador FROM tblHistoria_Vac WHERE "
                                           "tblHistoria_Vac.strCodBiol = ? GROUP BY tblHistoria_Vac.strNomVacunador "
                                           "HAVING tblHistoria_Vac.strNomVacunador <> '' ORDER BY "
                                           "tblHistoria_Vac.strNomVacunador"),
                            {mTipoInsumo}, [&](const Fila& f) {
                                nombres << f.texto(u"strNomVacunador");
                                return true;
                            })) {
        Mostrar_Error(QStringLiteral("frmConfig_Reportes(CargarVacunadores_h)"));
        return;
    }
    vaciar(cmbVacunador);
    cmbVacunador->blockSignals(true);
    for (const QString& n : nombres)
        cmbVacunador->addItem(n, n);
    cmbVacunador->setCurrentIndex(-1);
    cmbVacunador->blockSignals(false);
    marcarAplicado(cmbVacunador);
}

void frmConfig_Reportes::biologicosKardex()
{
    vaciar(cmbBiol);
    QString sql = QStringLiteral("SELECT tblBiologicos.strCodBiol, tblBiologicos.strNomBiol FROM tblBiologicos "
                                 "INNER JOIN tblKardeencabeinst ON tblBiologicos.strCodBiol = "
                                 "tblKardeencabeinst.strCodProducto ");
    QVariantList v;
    if (conTexto(cmbIPS)) {
        sql += QStringLiteral("WHERE tblKardeencabeinst.strCodPrestador = ? ");
        v << cod(N::IPS);
    }
    sql += QStringLiteral("GROUP BY tblBiologicos.strCodBiol, tblBiologicos.strNomBiol ORDER BY "
                          "tblBiologicos.strNomBiol");
    if (!gConexion.recorrer(sql, v, [&](const Fila& f) {
            cmbBiol->addItem(f.texto(u"strNomBiol"), f.texto(u"strCodBiol"));
            return true;
        }))
        Mostrar_Error(QStringLiteral("frmConfig_Reportes(CargarBiologicosKardex)"));
    cmbBiol->setCurrentIndex(-1);
    marcarAplicado(cmbBiol);
}

void frmConfig_Reportes::jeringasKardex()
{
    QString sql = QStringLiteral("SELECT tblInsumos.strCodInsumo, tblInsumos.strNomInsumo FROM tblInsumos "
                                 "INNER JOIN tblKardeencabeinst ON tblInsumos.strCodInsumo = "
                                 "tblKardeencabeinst.strCodProducto WHERE tblInsumos.strTipoInsumo = 'J' ");
    QVariantList v;
    if (conTexto(cmbIPS)) {
        sql += QStringLiteral("AND tblKardeencabeinst.strCodPrestador = ? ");
        v << cod(N::IPS);
    }
    sql += QStringLiteral("GROUP BY tblInsumos.strCodInsumo, tblInsumos.strNomInsumo ORDER BY "
                          "tblInsumos.strNomInsumo");
    QList<QPair<QString, QString>> filas;
    if (!gConexion.recorrer(sql, v, [&](const Fila& f) {
            filas << qMakePair(f.texto(u"strNomInsumo"), f.texto(u"strCodInsumo"));
            return true;
        })) {
        Mostrar_Error(QStringLiteral("frmConfig_Reportes(CargarJeringasKardex)"));
        return;
    }
    vaciar(cmbBiol);
    for (const auto& f : filas)
        cmbBiol->addItem(f.first, f.second);
    cmbBiol->setCurrentIndex(-1);
    marcarAplicado(cmbBiol);
}

void frmConfig_Reportes::cmbBiol_LostFocus()
{
    marcarAplicado(cmbBiol);
    if (!conTexto(cmbBiol))
        return;
    const QString nombre = cmbBiol->currentText();
    auto biologico = [&] {
        return TraerCodigo(QStringLiteral("tblBiologicos"), QStringLiteral("strCodBiol"),
                           {{QStringLiteral("strNomBiol"), nombre}});
    };
    auto jeringa = [&] {
        return TraerCodigo(QStringLiteral("tblInsumos"), QStringLiteral("strCodInsumo"),
                           {{QStringLiteral("strNomInsumo"), nombre}});
    };
    if (numero_ == 43) {
        mBiol = biologico();
    } else if (numero_ == 44) {
        mBiol = jeringa();
    } else if (numero_ >= 61 && numero_ <= 64) {
        if (optTipoInsu[0]->isChecked())
            mBiol = biologico();
        else if (optTipoInsu[1]->isChecked())
            mBiol = jeringa();
        else
            return;
    } else {
        mBiol = mTipoInsumo = biologico();
        cargarVacunadoresXBiol();
        cargarLotesHistoria();
    }
    if (numero_ == 193)
        return;
    const QString sector = optOfi->isChecked() ? QStringLiteral("O") : optPri->isChecked() ? QStringLiteral("P") : QString();
    if (sector.isEmpty())
        return;
    cargarLotesKardex(mBiol, sector);
}

void frmConfig_Reportes::optTipoInsu_Click(int i)
{
    optTipoInsu[i]->setChecked(true);
    mBiol.clear();
    cargarLotesKardex(QString(), QString());
    if (i == 0) {
        optConcepto[1]->setText(QStringLiteral("Aplicadas"));
        biologicosKardex();
    } else {
        optConcepto[1]->setText(QStringLiteral("Utilizadas"));
        jeringasKardex();
    }
}

void frmConfig_Reportes::optSector_Click(const QString& sector)
{
    (sector == QLatin1String("O") ? optOfi : optPri)->setChecked(true);
    cargarLotesKardex(mBiol, sector);
}

void frmConfig_Reportes::optConcepto_Click(int i)
{
    optConcepto[i]->setChecked(true);
    static const char* letras[] = {"E", "A", "D", "P"};
    QList<QPair<QString, QString>> filas;
    if (!gConexion.recorrer(QStringLiteral("SELECT strCodTipoMov, strNomTipoMov FROM tblTiposMovto WHERE "
                                           "strConcepto = ? ORDER BY strNomTipoMov"),
                            {QString::fromLatin1(letras[i])}, [&](const Fila& f) {
                                filas << qMakePair(f.texto(u"strNomTipoMov"), f.texto(u"strCodTipoMov"));
                                return true;
                            })) {
        Mostrar_Error(QStringLiteral("frmConfig_Reportes(CargarTiposMvto_segunConcepto)"));
        return;
    }
    if (filas.isEmpty())
        return;
    vaciar(cmbTipoMovto);
    for (const auto& f : filas)
        cmbTipoMovto->addItem(f.first, f.second);
    cmbTipoMovto->setCurrentIndex(-1);
    marcarAplicado(cmbTipoMovto);
}

// ==================================================================== programmed vaccines

// The programme's place as the lists show it: region, department and subregion,
// each whose list shows a name (`anidado`: only while the one above it does).
void frmConfig_Reportes::filtrarPorLugar(QString& sql, QVariantList& valores, bool anidado) const
{
    for (NivelGeo n : geo_.mostrados({N::Region, N::Depto, N::SubReg}, anidado)) {
        sql += QStringLiteral(" AND tblProgramacion.") + CascadaGeografica::columna(n) + QStringLiteral(" = ?");
        valores << cod(n);
    }
}

void frmConfig_Reportes::recargarVacunasProgramadas()
{
    vaciar(cmbVac);
    QString sql = QStringLiteral("SELECT tblVacunas.strCodVacuna, tblVacunas.strNomVacuna FROM tblProgramacion INNER "
                                 "JOIN tblVacunas ON tblProgramacion.strCodVacuna = tblVacunas.strCodVacuna WHERE "
                                 "tblProgramacion.strCodPais = ?");
    QVariantList v{cod(N::Pais)};
    filtrarPorLugar(sql, v, false);
    sql += QStringLiteral(" AND tblProgramacion.strAñoPob = ? GROUP BY tblVacunas.strCodVacuna, tblVacunas.strNomVacuna "
                          "ORDER BY tblVacunas.strNomVacuna");
    v << txtAno_Res->text();
    if (!gConexion.recorrer(sql, v, [&](const Fila& f) {
            cmbVac->addItem(f.texto(u"strNomVacuna"), f.texto(u"strCodVacuna"));
            return true;
        }))
        Mostrar_Error(QStringLiteral("frmConfig_Reportes(RecargarVacunas_programadas)"));
    cmbVac->setCurrentIndex(-1);
    marcarAplicado(cmbVac);
}

void frmConfig_Reportes::cargarComboGEdadProg()
{
    vaciar(cmbGEdadProg);
    QString sql = QStringLiteral("SELECT tblGruposEdad_Todos.strCodGrupoEdad, tblGruposEdad_Todos.strNomGrupoEdad "
                                 "FROM tblProgramacion INNER JOIN tblGruposEdad_Todos ON "
                                 "tblProgramacion.strCodGrupoEdad = tblGruposEdad_Todos.strCodGrupoEdad WHERE "
                                 "tblProgramacion.strAñoPob = ? AND tblProgramacion.strCodPais = ?");
    QVariantList v{txtAno_Res->text(), cod(N::Pais)};
    filtrarPorLugar(sql, v, true);
    sql += QStringLiteral(" GROUP BY tblGruposEdad_Todos.strCodGrupoEdad, tblGruposEdad_Todos.strNomGrupoEdad ORDER "
                          "BY tblGruposEdad_Todos.strNomGrupoEdad");
    if (!gConexion.recorrer(sql, v, [&](const Fila& f) {
            cmbGEdadProg->addItem(f.texto(u"strNomGrupoEdad"), f.texto(u"strCodGrupoEdad"));
            return true;
        }))
        Mostrar_Error(QStringLiteral("frmConfig_Reportes(CargarCombo_GedadProg)"));
    cmbGEdadProg->setCurrentIndex(-1);
    marcarAplicado(cmbGEdadProg);
}

void frmConfig_Reportes::cmbGEdadProg_LostFocus()
{
    marcarAplicado(cmbGEdadProg);
    if (!conTexto(cmbGEdadProg))
        return;
    mGrupoEdadProg = TraerCodigo(QStringLiteral("tblGruposEdad_Todos"), QStringLiteral("strCodGrupoEdad"),
                                 {{QStringLiteral("strNomGrupoEdad"), cmbGEdadProg->currentText()}});
    if (numero_ == 89)
        cargarVacunasProgramadas(mGrupoEdadProg);
}

void frmConfig_Reportes::cargarVacunasProgramadas(const QString& grupo)
{
    lstVac_Sel->clear();
    lstVac_Disp->clear();
    QString sql = QStringLiteral("SELECT tblProgramacion.strCodVacuna, tblVacunas.strNomVacuna FROM tblProgramacion "
                                 "INNER JOIN tblVacunas ON tblProgramacion.strCodVacuna = tblVacunas.strCodVacuna "
                                 "WHERE tblProgramacion.strTipoProg = 'O' AND tblProgramacion.strCodPais = ?");
    QVariantList v{cod(N::Pais)};
    filtrarPorLugar(sql, v, true);
    sql += QStringLiteral(" AND tblProgramacion.strAñoPob >= ? AND tblProgramacion.strCodGrupoEdad = ? GROUP BY "
                          "tblProgramacion.strCodVacuna, tblVacunas.strNomVacuna ORDER BY tblVacunas.strNomVacuna");
    v << txtAno_Res->text() << grupo;
    if (!gConexion.recorrer(sql, v, [&](const Fila& f) {
            lstVac_Disp->addItem(f.texto(u"strNomVacuna"));
            return true;
        }))
        Mostrar_Error(QStringLiteral("frmConfig_Reportes(CargarVacunasProgramadas)"));
}

void frmConfig_Reportes::cmdAdi1_Vac_Click()
{
    QListWidgetItem* it = lstVac_Disp->currentItem();
    if (!it || !it->isSelected())
        return;
    mVacuna = TraerCodigo(QStringLiteral("tblVacunas"), QStringLiteral("strCodVacuna"),
                          {{QStringLiteral("strNomVacuna"), it->text()}});
    CargarGruposEdad(cmbGrupoEdadXVac, mVacuna);
    CargarTiposAplicacionXVac(cmbTipoAplic, mVacuna);
    lstVac_Sel->addItem(it->text());
    delete lstVac_Disp->takeItem(lstVac_Disp->row(it));
}

void frmConfig_Reportes::cmdAdiT_Vac_Click()
{
    while (lstVac_Disp->count() > 0)
        lstVac_Sel->addItem(lstVac_Disp->takeItem(0));
}

void frmConfig_Reportes::cmdEli1_Vac_Click()
{
    QListWidgetItem* it = lstVac_Sel->currentItem();
    if (!it || !it->isSelected())
        return;
    lstVac_Disp->addItem(lstVac_Sel->takeItem(lstVac_Sel->row(it)));
}

void frmConfig_Reportes::cmdEliT_Vac_Click()
{
    while (lstVac_Sel->count() > 0) {
        QListWidgetItem* it = lstVac_Sel->takeItem(0);
        mVacuna = TraerCodigo(QStringLiteral("tblVacunas"), QStringLiteral("strCodVacuna"),
                              {{QStringLiteral("strNomVacuna"), it->text()}});
        lstVac_Disp->addItem(it);
    }
}

// ==================================================================== options

void frmConfig_Reportes::optDetalle_Click()
{
    rejilla_->setColumnMinimumWidth(1, 0);
    optDetalle->setChecked(true);
    numero_ = 12;
    fraVacuna->show();
    fraGrupoEdad_Ter->show();
    for (QWidget* w : {static_cast<QWidget*>(fraInstitucion), static_cast<QWidget*>(fraEtnia),
                       static_cast<QWidget*>(fraGrupoPob), static_cast<QWidget*>(fraConglomerado)})
        w->show();
    fraMapa->hide();
    celdas_.value(QStringLiteral("cmbArea"))->show();
    vaciar(cmbGrupoEdad_Ter);
    cargarVacunas();
    cargarVacunasMapa();
    vaciar(cmbGEdad_Mapa);
    fraForma->show();
    optForma_Click(0);
}

void frmConfig_Reportes::optResumen_Click()
{
    rejilla_->setColumnMinimumWidth(1, 0);
    optResumen->setChecked(true);
    numero_ = 13;
    fraVacuna->hide();
    fraGrupoEdad_Ter->hide();
    for (QWidget* w : {static_cast<QWidget*>(fraInstitucion), static_cast<QWidget*>(fraEtnia),
                       static_cast<QWidget*>(fraGrupoPob), static_cast<QWidget*>(fraConglomerado)})
        w->show();
    fraMapa->hide();
    celdas_.value(QStringLiteral("cmbArea"))->show();
    vaciar(cmbGrupoEdad_Ter);
    cargarVacunas();
    cargarVacunasMapa();
    vaciar(cmbGEdad_Mapa);
    fraForma->hide();
    optForma_Click(0);
}

void frmConfig_Reportes::optMapa_Click()
{
    optMapa->setChecked(true);
    numero_ = 131;
    // The map frame takes the social-security frame's place; the middle column,
    // emptied, keeps its width so that the report form stays where it was.
    if (fraEtnia->isVisible())
        rejilla_->setColumnMinimumWidth(1, fraEtnia->width() + std::max(0, rejilla_->horizontalSpacing()));
    for (QWidget* w : {static_cast<QWidget*>(fraVacuna), static_cast<QWidget*>(fraGrupoEdad_Ter),
                       static_cast<QWidget*>(fraInstitucion), static_cast<QWidget*>(fraEtnia),
                       static_cast<QWidget*>(fraGrupoPob), static_cast<QWidget*>(fraConglomerado),
                       static_cast<QWidget*>(fraForma), static_cast<QWidget*>(fraAplic)})
        w->hide();
    fraMapa->setTitle(QString());
    // without its caption the frame's own labels carry the weight
    for (const char* n : {"Label9", "Label14"})
        if (auto* l = fraMapa->findChild<QLabel*>(QString::fromLatin1(n))) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
    fraMapa->show();
    celdas_.value(QStringLiteral("cmbArea"))->hide();
    vaciar(cmbGrupoEdad_Ter);
    vaciar(cmbTipoAplic);
    vaciar(cmbNumAplic);
}

void frmConfig_Reportes::optForma_Click(int i)
{
    optForma[i]->setChecked(true);
    if (i == 1 || i == 2) {
        numero_ = 121;
        if (i == 1) {
            geo_.cargar(N::SubReg, {N::Pais, N::Region, N::Depto});
            geo_.cargar(N::Mpio, {N::Pais, N::Depto});
            geo_.olvidar({N::Mpio, N::Locali, N::Area});
            cmbMpio->setEnabled(false);
            marcarAplicado(cmbMpio);
        } else {
            cmbMpio->setEnabled(true);
        }
        cmbLocali->setEnabled(false);
        cmbArea->setEnabled(false);
        fraZona->setEnabled(false);
        fraAplic->show();
        negrita(fraAplic, true);
        negrita(fraVacuna, true);
        negrita(fraGrupoEdad_Ter, true);
        return;
    }
    numero_ = optResumen->isChecked() ? 13 : 12;
    fraAplic->hide();
    vaciar(cmbTipoAplic);
    vaciar(cmbNumAplic);
    negrita(fraVacuna, false);
    negrita(fraGrupoEdad_Ter, false);
    // "Consolidado" gives back the lists that the detail levels took away
    cmbMpio->setEnabled(!geo_.bloqueo().activo() || !disposicion_.bloqueo);
    cmbLocali->setEnabled(true);
    cmbArea->setEnabled(true);
    fraZona->setEnabled(true);
}

void frmConfig_Reportes::optTipoU_Click(int i)
{
    optTipoU[i]->setChecked(true);
    if (numero_ != 111 && numero_ != 112 && numero_ != 113 && numero_ != 114)
        return;
    switch (i) {
    case 0:
        numero_ = 111;
        fraPeriodo->show();
        fraPeriodo->setTitle(QStringLiteral("Nacidos en..."));
        break;
    case 1:
        numero_ = 112;
        fraPeriodo->show();
        fraPeriodo->setTitle(QStringLiteral("Período de ingreso"));
        break;
    case 2:
        numero_ = 113;
        fraPeriodo->show();
        fraPeriodo->setTitle(QStringLiteral("Período de actualización"));
        break;
    case 4:
        numero_ = 114;
        fraPeriodo->hide();
        break;
    default:
        break;
    }
}

void frmConfig_Reportes::optTipoR_Click(int i)
{
    optTipoR[i]->setChecked(true);
    static const int inst[] = {451, 453, 454, 455};
    static const int mpios[] = {461, 462, 463, 464};
    if (gTipoSinResumen == 1 || numero_ == 45 || (numero_ > 450 && numero_ < 460))
        numero_ = inst[i];
    else if (gTipoSinResumen == 2 || numero_ == 46 || (numero_ > 460 && numero_ < 470))
        numero_ = mpios[i];
}

void frmConfig_Reportes::optFormaEvalua_Click(int i)
{
    optFormaEvalua[i]->setChecked(true);
    auto regionesYDeptos = [this] {
        geo_.cargar(N::Region, {N::Pais});
        geo_.cargar(N::Depto, {N::Pais});
    };
    if (i == 0) {
        cmbEPS->setEnabled(true);
        mVacuna.clear();
        mGrupoEdad = {};
        vaciar(cmbGrupoEdad_Ter);
        regionesYDeptos();
        geo_.olvidar({N::Region, N::Depto, N::SubReg, N::Mpio, N::IPS});
        if (numero_ != 43 && numero_ != 44)
            fraVacuna->show();
        fraGrupoEdad_Ter->hide();
        fraAplic->hide();
        cargarVacunas();
        vaciar(cmbTipoAplic);
        vaciar(cmbNumAplic);
        for (QComboBox* c : {cmbRegiones, cmbDepto, cmbSubReg, cmbMpio, cmbIPS})
            c->setEnabled(true);
        celdas_.value(QStringLiteral("cmbBiol"))->hide();
        if (disposicion_.bloqueo)
            aplicarBloqueo();
    } else if (numero_ == 43 || numero_ == 44) {
        fraVacuna->hide();
        QWidget* par = celdas_.value(QStringLiteral("cmbBiol"));
        par->show();
        if (numero_ == 43) {
            lblBiol->setText(QStringLiteral("Biologico"));
            CargarCombo(QStringLiteral("tblBiologicos"), QStringLiteral("strCodBiol"), QStringLiteral("strNomBiol"),
                        cmbBiol);
        } else {
            lblBiol->setText(QStringLiteral("Jeringa"));
            CargarCombo(QStringLiteral("tblInsumos"), QStringLiteral("strCodInsumo"), QStringLiteral("strNomInsumo"),
                        cmbBiol);
        }
        mBiol.clear();
        if (i == 1) {
            geo_.cargar(N::Mpio, {N::Pais, N::Depto});
            geo_.cargar(N::IPS);
            geo_.olvidar({N::SubReg, N::Mpio});
            cmbSubReg->setEnabled(false);
            cmbMpio->setEnabled(false);
            if (!geo_.bloqueo().activo())
                geo_.olvidar({N::IPS});
            cmbIPS->setEnabled(false);
        } else if (i == 2) {
            cmbSubReg->setEnabled(!geo_.bloqueo().activo());
            cmbMpio->setEnabled(!geo_.bloqueo().activo());
            geo_.cargar(N::IPS);
            if (!geo_.bloqueo().activo())
                geo_.olvidar({N::IPS});
            cmbIPS->setEnabled(false);
        } else if (i == 7) {
            // per insurer any place down to the institution may be chosen
            for (QComboBox* c : {cmbSubReg, cmbMpio, cmbIPS})
                c->setEnabled(!geo_.bloqueo().activo());
        }
    } else {
        geo_.olvidar({N::IPS});
        vaciar(cmbIPS);
        cmbIPS->setEnabled(false);
        fraVacuna->show();
        negrita(fraVacuna, true);
        fraGrupoEdad_Ter->show();
        negrita(fraGrupoEdad_Ter, true);
        if (numero_ != 41) {
            fraAplic->show();
            negrita(fraAplic, true);
        }
        if (i <= 2) {
            geo_.olvidar({N::Region, N::Depto, N::SubReg, N::Mpio});
            regionesYDeptos();
            for (QComboBox* c : {cmbDepto, cmbSubReg, cmbMpio})
                vaciar(c);
            for (QComboBox* c : {cmbRegiones, cmbDepto, cmbSubReg, cmbMpio})
                c->setEnabled(false);
        } else if (i <= 6) {
            regionesYDeptos();
            geo_.olvidar({N::Region, N::Depto, N::SubReg, N::Mpio});
            vaciar(cmbSubReg);
            vaciar(cmbMpio);
            cmbRegiones->setEnabled(true);
            cmbDepto->setEnabled(true);
            cmbSubReg->setEnabled(i >= 5);
            cmbMpio->setEnabled(i >= 6);
            if (i == 6)
                cmbIPS->setEnabled(false);
        } else {
            cmbSubReg->setEnabled(true);
            cmbMpio->setEnabled(true);
            cmbIPS->setEnabled(true);
            cmbEPS->setEnabled(false);
        }
    }
    for (QComboBox* c : findChildren<QComboBox*>())
        marcarAplicado(c);
}

void frmConfig_Reportes::optFormaRep_Click(int i)
{
    optFormaRep[i]->setChecked(true);
    if (numero_ == 14) {
        const bool ver = i != 1;
        for (QWidget* w : {celdas_.value(QStringLiteral("cmbArea")), static_cast<QWidget*>(fraConglomerado),
                           static_cast<QWidget*>(fraEtnia), static_cast<QWidget*>(fraGrupoPob)})
            w->setVisible(ver);
        if (i == 0) {
            const int antes = gTipoReporte;
            gTipoReporte = numero_;
            CargarComboGrupoEdad_Ter(cmbGrupoEdad_Ter);
            gTipoReporte = antes;
        }
    } else if (numero_ == 88) {
        negrita(fraRiesgos, i == 0);
    }
}

void frmConfig_Reportes::optZona_Click(const QString& zona)
{
    (zona == QLatin1String("U") ? optUrbana : optRural)->setChecked(true);
    gCodZona = zona;
    Cargar_Localidades_Segun_Zona(cmbLocali, cod(N::Pais), cod(N::Depto), cod(N::Mpio), zona);
    geo_.olvidar({N::Locali, N::Area});
    vaciar(cmbArea);
    marcarAplicado(cmbLocali);
}

// ==================================================================== boxes

void frmConfig_Reportes::reglaFinalAno()
{
    // a final day past the month's length becomes its last day; a real day stays
    const QString dia = txtDia_Fin->text();
    if (dia.isEmpty() || txtMes_Fin->text().isEmpty() || txtAno_Fin->text().isEmpty())
        return;
    const QString dias = TraerDiasMes(txtMes_Fin->text(), txtAno_Fin->text());
    bool ok = false;
    const int d = dia.toInt(&ok);
    if (!dias.isEmpty() && ok && d > dias.toInt())
        txtDia_Fin->setText(dias);
}

bool frmConfig_Reportes::reglaCaja(QLineEdit* c)
{
    marcarAplicado(c);
    QString t = c->text();
    auto rechazo = [c](const QString& texto) {
        MsgBox(texto, Icono::Critico);
        c->setFocus(Qt::OtherFocusReason);
        return false;
    };
    auto diaOMes = [&](int maximo, const QString& texto) {
        if (t.isEmpty())
            return true;
        if (t.size() == 1) {
            t.prepend(QLatin1Char('0'));
            c->setText(t);
            marcarAplicado(c);
        }
        bool ok = false;
        const int v = t.toInt(&ok);
        if (!ok || v < 1 || v > maximo)
            return rechazo(texto);
        return true;
    };
    if (c == txtDia_Ini)
        return diaOMes(31, QStringLiteral("El día inicial debe estar entre 1 y 31"));
    if (c == txtMes_Ini)
        return diaOMes(12, QStringLiteral("El mes inicial debe estar entre 1 y 12"));
    if (c == txtDia_Fin)
        return diaOMes(31, QStringLiteral("El día final debe estar entre 1 y 31"));
    if (c == txtMes_Fin || c == txtMes_Res_Hasta)
        return diaOMes(12, QStringLiteral("El mes final debe estar entre 1 y 12"));
    if (c == txtAno_Ini) {
        if (t.isEmpty())
            return true;
        if (t.size() < 4)
            return rechazo(QStringLiteral("El año inicial debe contener cuatro dígitos"));
        txtAno_Fin->setText(t);
        marcarAplicado(txtAno_Fin);
        reglaFinalAno();
        return true;
    }
    if (c == txtAno_Fin) {
        if (!t.isEmpty() && t.size() < 4)
            return rechazo(QStringLiteral("El año final debe contener cuatro dígitos"));
        reglaFinalAno();
        return true;
    }
    if (c == txtAno_Res) {
        if (t.isEmpty())
            return true;
        if (t.size() < 4)
            return rechazo(QStringLiteral("El año debe contener cuatro dígitos"));
        txtAno_Res_Hasta->setText(t);
        marcarAplicado(txtAno_Res_Hasta);
        if (numero_ == 88)
            recargarVacunasProgramadas();
        return true;
    }
    if (c == txtMes_Res) {
        if (t.isEmpty())
            return true;
        if (t.size() == 1) {
            t.prepend(QLatin1Char('0'));
            c->setText(t);
            marcarAplicado(c);
        } else {
            cargarComboGEdadProg();
        }
        bool ok = false;
        const int v = t.toInt(&ok);
        if (!ok || v < 1 || v > 12)
            return rechazo(QStringLiteral("El mes inicial debe estar entre 1 y 12"));
        return true;
    }
    return true;
}

// ==================================================================== keys

bool frmConfig_Reportes::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_Delete)
            if (auto* c = qobject_cast<QComboBox*>(objeto)) {
                suprimir(c);
                return true;
            }
    }
    return QDialog::eventFilter(objeto, evento);
}

// ==================================================================== buttons

// The lists with a leave step of their own, in cascade order, so that at an
// action a changed parent refills its children first.
QList<QPair<QComboBox*, void (frmConfig_Reportes::*)()>> frmConfig_Reportes::pasosDeSalida() const
{
    return {
        {cmbPais, &frmConfig_Reportes::cmbPais_LostFocus},
        {cmbRegiones, &frmConfig_Reportes::cmbRegiones_LostFocus},
        {cmbDepto, &frmConfig_Reportes::cmbDepto_LostFocus},
        {cmbSubReg, &frmConfig_Reportes::cmbSubReg_LostFocus},
        {cmbMpio, &frmConfig_Reportes::cmbMpio_LostFocus},
        {cmbLocali, &frmConfig_Reportes::cmbLocali_LostFocus},
        {cmbArea, &frmConfig_Reportes::cmbArea_LostFocus},
        {cmbIPS, &frmConfig_Reportes::cmbIPS_LostFocus},
        {cmbIPS2, &frmConfig_Reportes::cmbIPS2_LostFocus},
        {cmbRegimen, &frmConfig_Reportes::cmbRegimen_LostFocus},
        {cmbEPS, &frmConfig_Reportes::cmbEPS_LostFocus},
        {cmbGrupoEdad, &frmConfig_Reportes::cmbGrupoEdad_LostFocus},
        {cmbGrupoEdad_Ter, &frmConfig_Reportes::cmbGrupoEdad_Ter_LostFocus},
        {cmbVac, &frmConfig_Reportes::cmbVac_LostFocus},
        {cmbGrupoEdadXVac, &frmConfig_Reportes::cmbGrupoEdadXVac_LostFocus},
        {cmbTipoAplic, &frmConfig_Reportes::cmbTipoAplic_LostFocus},
        {cmbVac_Mapa, &frmConfig_Reportes::cmbVac_Mapa_LostFocus},
        {cmbBiol, &frmConfig_Reportes::cmbBiol_LostFocus},
        {cmbGEdadProg, &frmConfig_Reportes::cmbGEdadProg_LostFocus},
    };
}

bool frmConfig_Reportes::ponerAlDia()
{
    for (const auto& l : pasosDeSalida())
        if (cambio(l.first))
            (this->*l.second)();
    // boxes: a changed one runs its whole leave step; every visible one is checked again
    const QList<QLineEdit*> cajas{txtDia_Ini, txtMes_Ini, txtAno_Ini, txtDia_Fin, txtMes_Fin, txtAno_Fin,
                                  txtAno_Res, txtMes_Res, txtMes_Res_Hasta};
    for (QLineEdit* c : cajas)
        if (c->isVisibleTo(this) && c->isEnabled() && cambio(c) && !reglaCaja(c))
            return false;
    for (QLineEdit* c : cajas) {
        if (!c->isVisibleTo(this) || c->text().isEmpty())
            continue;
        const bool dia = c == txtDia_Ini || c == txtDia_Fin;
        const bool mes = c == txtMes_Ini || c == txtMes_Fin || c == txtMes_Res || c == txtMes_Res_Hasta;
        bool ok = false;
        const int v = c->text().toInt(&ok);
        const bool malo = (dia && (!ok || v < 1 || v > 31)) || (mes && (!ok || v < 1 || v > 12)) ||
                          (!dia && !mes && c->isEnabled() && c->text().size() < 4);
        if (malo) {
            // the box's own rule says why
            if (c == txtAno_Res_Hasta)
                continue;
            aplicado_.remove(c);
            if (!reglaCaja(c))
                return false;
        }
    }
    return true;
}

PeticionReporte frmConfig_Reportes::peticion() const
{
    PeticionReporte p;
    p.numero = numero_;
    p.titulo = windowTitle();
    auto si = [this](const QComboBox* c, const QString& cod) { return conTexto(c) ? cod : QString(); };
    p.pais = si(cmbPais, cod(N::Pais));
    p.region = si(cmbRegiones, cod(N::Region));
    p.depto = si(cmbDepto, cod(N::Depto));
    if (p.depto.isEmpty())
        p.region.clear();
    p.subReg = cod(N::SubReg);
    p.mpio = si(cmbMpio, cod(N::Mpio));
    if (p.mpio.isEmpty() && !conTexto(cmbSubReg))
        p.subReg.clear();
    if (p.depto.isEmpty())
        p.subReg.clear();
    p.locali = si(cmbLocali, cod(N::Locali));
    p.area = si(cmbArea, cod(N::Area));
    p.zona = optUrbana->isChecked() ? QStringLiteral("U") : optRural->isChecked() ? QStringLiteral("R") : QString();
    p.ips = si(cmbIPS, cod(N::IPS));
    p.ips2 = si(cmbIPS2, mIPS2);
    if (const CascadaGeografica::Bloqueo& b = geo_.bloqueo(); disposicion_.bloqueo && b.activo()) {
        p.bloqueado = true;
        p.pais = b.pais;
        p.depto = b.depto;
        p.mpio = b.mpio;
        p.ips = p.ips2 = b.ips;
    }
    p.tipoUsr = si(cmbRegimen, mTipoUsr);
    p.admin = p.tipoUsr.isEmpty() ? QString() : si(cmbEPS, mAdmin);
    bool ok = false;
    p.etnia = conTexto(cmbEtnia) ? codigo(cmbEtnia).toInt(&ok) : 0;
    p.grupoPob = conTexto(cmbGrupoPob) ? codigo(cmbGrupoPob).toInt(&ok) : 0;
    p.conglomerado = conTexto(cmbConglomerado) ? codigo(cmbConglomerado) : QString();
    const QComboBox* listaGrupo = numero_ == 14 || numero_ == 12 || numero_ == 121 || numero_ == 13 || numero_ == 41 ||
                                          numero_ == 81
                                      ? cmbGrupoEdad_Ter
                                      : cmbGrupoEdad;
    if (conTexto(listaGrupo) && mGrupoEdad.nombre == listaGrupo->currentText())
        p.grupoEdad = mGrupoEdad;
    if (conTexto(cmbGrupoEdadXVac) && mGrupoEdadXVac.nombre == cmbGrupoEdadXVac->currentText())
        p.grupoEdadXVac = mGrupoEdadXVac;
    p.vacuna = conTexto(cmbVac) || lstVac_Sel->count() > 0 ? mVacuna : QString();
    const QString ta = cmbTipoAplic->currentText();
    p.tipoAplic = ta == QLatin1String("ADICIONAL") ? QStringLiteral("A")
                  : ta == QLatin1String("DOSIS")   ? QStringLiteral("D")
                  : ta == QLatin1String("REFUERZO") ? QStringLiteral("R")
                                                   : QString();
    p.numAplic = cmbNumAplic->currentText();
    p.mapaVacuna = si(cmbVac_Mapa, mMapaVacuna);
    p.mapaGrupoEdad = conTexto(cmbGEdad_Mapa) ? codigo(cmbGEdad_Mapa) : QString();
    p.grupoEdadProg = si(cmbGEdadProg, mGrupoEdadProg);
    for (int i = 0; i < lstVac_Sel->count(); ++i)
        p.vacunasSel << lstVac_Sel->item(i)->text();
    p.biol = si(cmbBiol, mBiol);
    p.tipoInsumo = si(cmbBiol, mTipoInsumo);
    p.evento = conTexto(cmbContrain) ? codigo(cmbContrain) : QString();
    p.tipoMovto = conTexto(cmbTipoMovto) ? codigo(cmbTipoMovto) : QString();
    p.lote = cmbLotes->currentText();
    p.vacunador = cmbVacunador->currentText();
    p.tipoU = opcion(optTipoU);
    p.forma = opcion(optForma);
    p.formaEvalua = opcion(optFormaEvalua);
    p.formaRep = opcion(optFormaRep);
    p.tipoResumen = opcion(optTipoResumen);
    p.tipoR = opcion(optTipoR);
    p.tipoInsu = opcion(optTipoInsu);
    p.concepto = opcion(optConcepto);
    p.tipoKardex = opcion(optTipoKardex);
    p.vacunadosPor = opcion(optVacunadosPor);
    p.activos = opcion(optActivos);
    p.cob = opcion(optCob);
    p.cobRes = opcion(optCob_Res);
    p.detalle = optDetalle->isChecked();
    p.resumen = optResumen->isChecked();
    p.mapa = optMapa->isChecked();
    p.sector = optOfi->isChecked() ? QStringLiteral("O") : optPri->isChecked() ? QStringLiteral("P") : QString();
    p.diaIni = txtDia_Ini->text();
    p.mesIni = txtMes_Ini->text();
    p.anoIni = txtAno_Ini->text();
    p.diaFin = txtDia_Fin->text();
    p.mesFin = txtMes_Fin->text();
    p.anoFin = txtAno_Fin->text();
    p.anoRes = txtAno_Res->text();
    p.mesRes = txtMes_Res->isVisibleTo(this) ? txtMes_Res->text() : QString();
    p.anoResHasta = txtAno_Res_Hasta->text();
    p.mesResHasta = txtMes_Res_Hasta->isVisibleTo(this) ? txtMes_Res_Hasta->text() : QString();
    p.anoProg = txtAno_Prog->text();
    p.mes = txtMes->text();
    p.mesesEmb = txtMesesEmb->text();
    for (QComboBox* c : findChildren<QComboBox*>())
        p.nombres.insert(c->objectName(), c->currentText());
    p.usuario = gUsuario;
    p.institucion = gInstitucion;
    return p;
}

int frmConfig_Reportes::opcion(const QList<QRadioButton*>& grupo) const
{
    for (int i = 0; i < grupo.size(); ++i)
        if (grupo[i]->isChecked())
            return i;
    return -1;
}

QString avisoCatalogoReporte(int numero, Desenlace desenlace, const QString& foco, bool listaVacia)
{
    const QString programacion = QStringLiteral(
        "la programación oficial del año, que se registra en Actualización / Población/Programación (pestaña "
        "\"Programación oficial\"), para vacunas y grupos de edad con rango de cobertura (Tablas / Evaluación / "
        "Rangos de cobertura por vacuna).");
    if (desenlace == Desenlace::Rechazado) {
        if (!listaVacia || (numero != 88 && numero != 89))
            return {};
        if (foco == QLatin1String("cmbVac") || foco == QLatin1String("lstVac_Sel"))
            return QStringLiteral("No hay vacunas programadas para el año y el lugar elegidos: la evaluación de "
                                  "riesgos ofrece las vacunas de ") +
                   programacion;
        if (foco == QLatin1String("cmbGEdadProg"))
            return QStringLiteral("No hay grupos de edad programados para el año y el lugar elegidos: la evaluación "
                                  "de riesgos ofrece los grupos de edad de ") +
                   programacion;
        return {};
    }
    if (desenlace != Desenlace::SinFilas)
        return {};
    switch (numero) {
    case 41:
        return QStringLiteral("El reporte suma las dosis del resumen mensual: una dosis se cuenta en un grupo de edad "
                              "de su vacuna con \"Resumen mensual\" (Tablas / Evaluación / Grupos de edad por "
                              "vacuna) que contenga su edad; un menor de un año, en un grupo de 0 a 0.");
    case 12:
        return QStringLiteral("El reporte cuenta, para cada aplicación del esquema de la vacuna, las personas activas "
                              "de los grupos de edad asociados a la vacuna con \"Historia\" (Tablas / Evaluación / "
                              "Grupos de edad por vacuna) y, de ellas, las que tienen la dosis.");
    case 13:
        return QStringLiteral("El reporte cuenta, para cada aplicación de los esquemas adecuados (Tablas / Vacunación / "
                              "Esquemas terminados para la edad, con la opción Historia), las personas activas del "
                              "grupo de edad y, de ellas, las que tienen la dosis.");
    case 81:
        return QStringLiteral("La cobertura programática compara con las dosis del resumen mensual del período ") +
               programacion;
    case 83:
        return QStringLiteral("La continuidad compara las primeras y las últimas dosis del resumen mensual del período "
                              "de las vacunas de más de una dosis, en sus grupos de edad con \"Resumen mensual\" "
                              "(Tablas / Evaluación / Grupos de edad por vacuna).");
    default:
        return {};
    }
}

void frmConfig_Reportes::cmdGenerar_Click()
{
    if (!ponerAlDia())
        return;
    const ResultadoLanzamiento r = lanzarReporte(peticion(), crpInforme, this);
    bool listaVacia = false;
    QWidget* foco = r.foco.isEmpty() ? nullptr : controlPorNombre(r.foco);
    if (auto* lista = qobject_cast<QComboBox*>(foco))
        listaVacia = lista->count() == 0;
    else if (auto* lista = qobject_cast<QListWidget*>(foco))
        listaVacia = lista->count() == 0 && lstVac_Disp->count() == 0;
    if (const QString aviso = avisoCatalogoReporte(numero_, r.desenlace, r.foco, listaVacia); !aviso.isEmpty())
        MsgBox(aviso, Icono::Informacion);
    if (foco)
        foco->setFocus(Qt::OtherFocusReason);
}

void frmConfig_Reportes::cmdLimpiar_Click()
{
    const bool libre = !geo_.bloqueo().activo();
    if (libre) {
        geo_.cargar(N::Region, {N::Pais});
        geo_.cargar(N::Depto, {N::Pais});
        geo_.vaciar({N::SubReg, N::Mpio, N::IPS});
        vaciar(cmbIPS2);
        geo_.olvidar({N::Region, N::Depto, N::SubReg, N::Mpio, N::IPS});
        mIPS2.clear();
    }
    mGrupoEdad = {};
    mGrupoEdadXVac = {};
    for (QComboBox* c : {cmbGrupoEdad, cmbGrupoEdad_Ter, cmbGrupoEdadXVac, cmbGEdadProg, cmbLocali, cmbArea, cmbEPS})
        vaciar(c);
    CargarCombo(QStringLiteral("tblTiposUsuario"), QStringLiteral("strCodTipoUsr"), QStringLiteral("strNomTipoUsr"),
                cmbRegimen);
    if (numero_ == 15 || numero_ == 19 || numero_ == 20 || (numero_ >= 111 && numero_ <= 113) || numero_ == 21)
        CargarCombo(QStringLiteral("tblGruposEdad_Todos"), QStringLiteral("strCodGrupoEdad"),
                    QStringLiteral("strNomGrupoEdad"), cmbGrupoEdad);
    if (numero_ == 14) {
        const int antes = gTipoReporte;
        gTipoReporte = numero_;
        CargarComboGrupoEdad_Ter(cmbGrupoEdad_Ter);
        gTipoReporte = antes;
    }
    if (numero_ == 88)
        recargarVacunasProgramadas();
    else
        cargarVacunas();
    CargarCombo(QStringLiteral("tblEtnias"), QStringLiteral("strCodEtnia"), QStringLiteral("strNomEtnia"), cmbEtnia);
    CargarCombo(QStringLiteral("tblGruposPoblacionales"), QStringLiteral("strCodGrupoPob"),
                QStringLiteral("strNomGrupoPob"), cmbGrupoPob);
    for (QLineEdit* c : {txtDia_Ini, txtMes_Ini, txtAno_Ini, txtDia_Fin, txtMes_Fin, txtAno_Fin, txtAno_Res, txtMes_Res,
                         txtAno_Res_Hasta, txtMes_Res_Hasta, txtAno_Prog, txtMes, txtMesesEmb})
        c->clear();
    QList<QAbstractButton*> opts{optOfi, optPri, optUrbana, optRural};
    opts << botones(optTipoInsu) << botones(optVacunadosPor) << botones(optCob) << botones(optConcepto);
    desmarcarOpciones(opts);
    if (numero_ >= 61 && numero_ <= 64)
        vaciar(cmbBiol);
    else if (numero_ == 19 || numero_ == 193)
        CargarCombo(QStringLiteral("tblBiologicos"), QStringLiteral("strCodBiol"), QStringLiteral("strNomBiol"),
                    cmbBiol);
    mBiol.clear();
    vaciar(cmbLotes);
    if (numero_ != 63)
        cargarLotesKardex(QString(), QString());
    for (QComboBox* c : {cmbTipoAplic, cmbNumAplic, cmbGEdad_Mapa})
        vaciar(c);
    lstVac_Disp->clear();
    lstVac_Sel->clear();
    cargarVacunasMapa();
    geo_.olvidar({N::Locali, N::Area});
    mMapaVacuna.clear();
    mMapaGrupoEdad.clear();
    mVacuna.clear();
    mTipoUsr.clear();
    mAdmin.clear();
    gCodZona.clear();
    mConglomerado.clear();
    mEvento.clear();
    mGrupoEdadProg.clear();
    mEtnia = 0;
    mGrupoPob = 0;
    CargarCombo(QStringLiteral("tblConglomerados"), QStringLiteral("strCod"), QStringLiteral("strNom"),
                cmbConglomerado);
    if (numero_ == 22)
        CargarCombo(QStringLiteral("tblEventContra"), QStringLiteral("strCodEvento"), QStringLiteral("strNomEvento"),
                    cmbContrain);
    cargarVacunadores();
    cargarTiposMovto();
    for (QComboBox* c : findChildren<QComboBox*>())
        marcarAplicado(c);
    for (QLineEdit* c : findChildren<QLineEdit*>())
        marcarAplicado(c);
}

void frmConfig_Reportes::cmdCerrar_Click()
{
    if (MsgBox(QStringLiteral("Está seguro de salir de reportes ?"), Icono::Ninguno, Botones::SiNo) != Respuesta::Si)
        return;
    QApplication::restoreOverrideCursor();
    done(QDialog::Rejected);
}

void frmConfig_Reportes::reject()
{
    cmdCerrar_Click();
}

void frmConfig_Reportes::cmdConfigurar_Click()
{
    QPrinter impresora;
    reportes::prepararImpresora(impresora, reportes::Papel::Carta, false);
    // the printer chosen is where this program's previews and prints start from;
    // the system's default printer stays as it was
    if (servicioDialogos().configurarImpresion(this, impresora))
        reportes::recordarImpresoraPrograma(impresora);
}

// ==================================================================== opener

std::unique_ptr<QDialog> crearVentanaReportes(QWidget* padre)
{
    auto w = std::make_unique<frmConfig_Reportes>(padre);
    if (!w->cargada())
        return nullptr;
    return w;
}

}  // namespace vk
