// The report window's vaccine selection: one vaccine with its application, the
// map's vaccine and age group, the vaccines and age groups programmed for the
// year, and report 89's available and chosen vaccines.
#include "frmConfig_Reportes.h"

#include "ErrorActual.h"
#include "Globales.h"
#include "Listas.h"
#include "ModActuali_tblBasicas.h"
#include "ModGeneral.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vk {

using namespace config_reportes;
using N = NivelGeo;

namespace {

// The selection lists of report 89 hold only names, so a code has to be looked up in tblVacunas by
// the exact name.
QString codigoVacuna(const QString& nombre)
{
    return TraerCodigo(QStringLiteral("tblVacunas"), QStringLiteral("strCodVacuna"),
                       {{QStringLiteral("strNomVacuna"), nombre}});
}

}  // namespace

namespace config_reportes {

// The comparison is exact, capitals included: "DOSIS" gives "D" but "Dosis" gives an empty text,
// which cmbTipoAplic_LostFocus takes as no known kind.
QString letraAplicacion(const QString& tipo)
{
    return tipo == QLatin1String("ADICIONAL") ? QStringLiteral("A")
           : tipo == QLatin1String("DOSIS")   ? QStringLiteral("D")
           : tipo == QLatin1String("REFUERZO") ? QStringLiteral("R")
                                               : QString();
}

}  // namespace config_reportes

void SeleccionVacunas::construirVacuna(FabricaControles& f)
{
    fraVacuna = f.marcoConLista("fraVacuna", QStringLiteral("Vacuna"), cmbVac, "cmbVac");
}

// The map's frame stacks its two lists under labels, and the application frame sets kind and
// number side by side. Each frame becomes a cell only after its contents are in place.
void SeleccionVacunas::construirMapaYAplicacion(FabricaControles& f)
{
    fraMapa = f.marco(QStringLiteral("fraMapa"), QStringLiteral("Vacuna y Grupo edad"));
    cmbVac_Mapa = f.lista(QStringLiteral("cmbVac_Mapa"));
    cmbGEdad_Mapa = f.lista(QStringLiteral("cmbGEdad_Mapa"));
    {
        auto* v = new QVBoxLayout(fraMapa);
        v->addWidget(f.etiqueta(QStringLiteral("Label9"), QStringLiteral("Vacuna")));
        v->addWidget(cmbVac_Mapa);
        v->addWidget(f.etiqueta(QStringLiteral("Label14"), QStringLiteral("GrupoEdad")));
        v->addWidget(cmbGEdad_Mapa);
    }
    f.celda(fraMapa);
    fraAplic = f.marco(QStringLiteral("fraAplic"), QStringLiteral("Aplicación"));
    // Both application lists are editable, so their text may match none of their entries; the
    // methods that read it have to allow for that.
    cmbTipoAplic = f.lista(QStringLiteral("cmbTipoAplic"), true);
    cmbNumAplic = f.lista(QStringLiteral("cmbNumAplic"), true);
    // Narrower than the 16 characters the factory gives a list, since the two share one row.
    cmbTipoAplic->setMinimumContentsLength(10);
    cmbNumAplic->setMinimumContentsLength(3);
    {
        auto* h = new QHBoxLayout(fraAplic);
        h->addWidget(cmbTipoAplic);
        h->addWidget(cmbNumAplic);
    }
    f.celda(fraAplic);
}

// Two lists with a column of four move buttons between them. The equal stretch shares the spare
// width between the lists and leaves the buttons at their own width.
void SeleccionVacunas::construirListas(FabricaControles& f)
{
    fraVac = f.marco(QStringLiteral("fraVac"), QStringLiteral("Vacunas"));
    lstVac_Disp = new QListWidget;
    lstVac_Disp->setObjectName(QStringLiteral("lstVac_Disp"));
    lstVac_Sel = new QListWidget;
    lstVac_Sel->setObjectName(QStringLiteral("lstVac_Sel"));
    auto boton = [](const char* nombre, const QString& texto) {
        auto* b = new QPushButton(texto);
        b->setObjectName(QString::fromLatin1(nombre));
        return b;
    };
    cmdAdi1_Vac = boton("cmdAdi1_Vac", QStringLiteral(">"));
    cmdAdiT_Vac = boton("cmdAdiT_Vac", QStringLiteral(">>"));
    cmdEli1_Vac = boton("cmdEli1_Vac", QStringLiteral("<"));
    cmdEliT_Vac = boton("cmdEliT_Vac", QStringLiteral("<<"));
    {
        auto* h = new QHBoxLayout(fraVac);
        auto* b = new QVBoxLayout;
        for (QPushButton* p : {cmdAdi1_Vac, cmdAdiT_Vac, cmdEli1_Vac, cmdEliT_Vac}) {
            // Keeps these buttons from taking over Enter when one of them has the focus.
            p->setAutoDefault(false);
            b->addWidget(p);
        }
        h->addWidget(lstVac_Disp, 1);
        h->addLayout(b);
        h->addWidget(lstVac_Sel, 1);
    }
    lstVac_Disp->setMinimumHeight(90);
    lstVac_Sel->setMinimumHeight(90);
    f.celda(fraVac);
}

void SeleccionVacunas::construirGrupoProgramado(FabricaControles& f)
{
    f.par("lblGEdadProg", QStringLiteral("Grupo Edad"), cmbGEdadProg, "cmbGEdadProg");
}

// Needs the vaccine controls already built. A double click on an available vaccine does the same
// as the ">" button, while a click on a chosen one only makes it the current vaccine in mVacuna.
void frmConfig_Reportes::conectarVacunas()
{
    const SeleccionVacunas& v = vacunas_;
    connect(v.cmdAdi1_Vac, &QPushButton::clicked, this, [this] { cmdAdi1_Vac_Click(); });
    connect(v.cmdAdiT_Vac, &QPushButton::clicked, this, [this] { cmdAdiT_Vac_Click(); });
    connect(v.cmdEli1_Vac, &QPushButton::clicked, this, [this] { cmdEli1_Vac_Click(); });
    connect(v.cmdEliT_Vac, &QPushButton::clicked, this, [this] { cmdEliT_Vac_Click(); });
    connect(v.lstVac_Disp, &QListWidget::itemDoubleClicked, this, [this] { cmdAdi1_Vac_Click(); });
    connect(v.lstVac_Sel, &QListWidget::itemClicked, this, [this] {
        if (auto* it = vacunas_.lstVac_Sel->currentItem())
            mVacuna = codigoVacuna(it->text());
    });
}

// ==================================================================== one vaccine

void frmConfig_Reportes::cargarVacunas()
{
    CargarCombo(QStringLiteral("tblVacunas"), QStringLiteral("strCodVacuna"), QStringLiteral("strNomVacuna"),
                vacunas_.cmbVac);
}

// Fills three age-group lists from one query, so they offer the same groups for the vaccine, and
// notes in cargaGruposProg_ where the programmed list's content came from.
void frmConfig_Reportes::cargarGruposEdadXVac(const QString& vacuna)
{
    // Reports 41, 81 and 88 take the groups flagged logResumen and the others those flagged
    // logOtrosProp. The flag is a column name, which cannot be bound as a parameter, so it is
    // joined into the text.
    const bool resumen = numero_ == 41 || numero_ == 81 || numero_ == 88;
    const QString bandera = resumen ? QStringLiteral("logResumen") : QStringLiteral("logOtrosProp");
    QList<QPair<QString, QString>> grupos;  // name, code
    gConexion.recorrer(QStringLiteral("SELECT tblGruposEdad_Todos.strNomGrupoEdad, "
                                      "MIN(tblGruposEdad_Todos.strCodGrupoEdad) AS strCodGrupoEdad FROM tblGruposEdad_Todos "
                                      "INNER JOIN tblGruposEdadXVac ON tblGruposEdad_Todos.strCodGrupoEdad = "
                                      "tblGruposEdadXVac.strCodGrupoEdad WHERE tblGruposEdadXVac.strCodVacuna = ? "
                                      "AND tblGruposEdadXVac.") +
                           bandera + QStringLiteral(" = ") + gVerdadero +
                           QStringLiteral("GROUP BY tblGruposEdad_Todos.strNomGrupoEdad ORDER BY "
                                          "tblGruposEdad_Todos.strNomGrupoEdad"),
                       {vacuna}, [&](const Fila& f) {
                           grupos << qMakePair(f.texto(u"strNomGrupoEdad"), f.texto(u"strCodGrupoEdad"));
                           return true;
                       });
    const std::initializer_list<QComboBox*> listas{filtros_.cmbGrupoEdadXVac, filtros_.cmbGrupoEdad_Ter,
                                                   vacunas_.cmbGEdadProg};
    recargarConservando(listas, [&] {
        for (QComboBox* c : listas) {
            // The list is emptied before the blocker is made because vaciar ends by switching
            // signals on again, which would undo a block set earlier.
            vaciar(c);
            const QSignalBlocker b(c);
            for (const auto& g : grupos)
                c->addItem(g.first, g.second);
        }
    });
    // Lets recargarProgramacion know that these groups belong to a vaccine and need no reload when
    // only the place changes.
    cargaGruposProg_ = CargaGruposProg::DeVacuna;
}

// Leaving the vaccine list, and choosing in it: its age groups and kinds of
// application are offered, each list keeping the choice it showed while the
// vaccine still offers it.
void frmConfig_Reportes::cmbVac_LostFocus()
{
    const SeleccionVacunas& v = vacunas_;
    marcarAplicado(v.cmbVac);
    // With no vaccine shown, mVacuna and the dependent lists stay as they were.
    if (!conTexto(v.cmbVac))
        return;
    // Set first because the loads of groups, kinds and numbers below work from this code.
    mVacuna = codigoVacuna(v.cmbVac->currentText());
    cargarGruposEdadXVac(mVacuna);
    recargarConservando({v.cmbTipoAplic}, [&] { CargarTiposAplicacionXVac(v.cmbTipoAplic, mVacuna); });
    // Read after the reload: a kind the new vaccine does not offer is gone by now, and numbers
    // without a kind would mean nothing, so they are emptied. Otherwise the numbers are fetched
    // for the kind that was kept.
    if (v.cmbTipoAplic->currentText().isEmpty()) {
        vaciar(v.cmbNumAplic);
        marcarAplicado(v.cmbNumAplic);
    } else {
        cargarNumerosAplicacion();
    }
}

void frmConfig_Reportes::cmbTipoAplic_LostFocus()
{
    const SeleccionVacunas& v = vacunas_;
    marcarAplicado(v.cmbTipoAplic);
    // Leaving the list empty or with a text that is no known kind keeps the numbers already
    // loaded.
    if (letraAplicacion(v.cmbTipoAplic->currentText()).isEmpty())
        return;
    cargarNumerosAplicacion();
}

// The numbers of the vaccine's kind of application shown, the number shown kept
// while it is still one of them.
void frmConfig_Reportes::cargarNumerosAplicacion()
{
    const SeleccionVacunas& v = vacunas_;
    // The query depends on both mVacuna and the kind shown, so callers settle those two before
    // coming here.
    recargarConservando({v.cmbNumAplic}, [&] {
        CargarNumerosAplicacionXVac(v.cmbNumAplic, mVacuna, letraAplicacion(v.cmbTipoAplic->currentText()));
    });
}

// ==================================================================== the map's vaccine

void frmConfig_Reportes::cargarVacunasMapa()
{
    QComboBox* c = vacunas_.cmbVac_Mapa;
    vaciar(c);
    // Only vaccines with rows in tblRiesgos_Rangos are offered, and the grouping lists each once
    // however many ranges it has.
    gConexion.recorrer(QStringLiteral("SELECT tblVacunas.strCodVacuna, tblVacunas.strNomVacuna FROM tblVacunas "
                                      "INNER JOIN tblRiesgos_Rangos ON tblVacunas.strCodVacuna = "
                                      "tblRiesgos_Rangos.strCodVacuna GROUP BY tblVacunas.strCodVacuna, "
                                      "tblVacunas.strNomVacuna ORDER BY tblVacunas.strNomVacuna"),
                       {}, [&](const Fila& f) {
                           c->addItem(f.texto(u"strNomVacuna"), f.texto(u"strCodVacuna"));
                           return true;
                       });
    // Qt makes the first entry added to an empty list the current one; this takes that choice back
    // so that the user has to pick.
    c->setCurrentIndex(-1);
}

// Offers the age groups that have risk ranges for the map's vaccine, keeping the group shown if it
// is among them. An empty vaccine leaves the groups untouched.
void frmConfig_Reportes::cmbVac_Mapa_LostFocus()
{
    const SeleccionVacunas& v = vacunas_;
    marcarAplicado(v.cmbVac_Mapa);
    if (!conTexto(v.cmbVac_Mapa))
        return;
    const QString vacuna = codigo(v.cmbVac_Mapa);
    recargarConservando({v.cmbGEdad_Mapa}, [&] {
        vaciar(v.cmbGEdad_Mapa);
        gConexion.recorrer(
            QStringLiteral("SELECT tblGruposEdad_Todos.strCodGrupoEdad, tblGruposEdad_Todos.strNomGrupoEdad "
                           "FROM tblGruposEdad_Todos INNER JOIN tblRiesgos_Rangos ON "
                           "tblGruposEdad_Todos.strCodGrupoEdad = tblRiesgos_Rangos.strCodGrupoEdad "
                           "WHERE tblRiesgos_Rangos.strCodVacuna = ? GROUP BY "
                           "tblGruposEdad_Todos.strCodGrupoEdad, tblGruposEdad_Todos.strNomGrupoEdad "
                           "ORDER BY tblGruposEdad_Todos.strNomGrupoEdad"),
            {vacuna}, [&](const Fila& f) {
                v.cmbGEdad_Mapa->addItem(f.texto(u"strNomGrupoEdad"), f.texto(u"strCodGrupoEdad"));
                return true;
            });
    });
}

// ==================================================================== programmed vaccines

void frmConfig_Reportes::recargarVacunasProgramadas()
{
    // Lists the vaccines programmed for the chosen place and the summary's initial year. It does
    // not protect the current choice itself; recargarProgramacion wraps the call for that.
    QString sql = QStringLiteral("SELECT tblVacunas.strCodVacuna, tblVacunas.strNomVacuna FROM tblProgramacion INNER "
                                 "JOIN tblVacunas ON tblProgramacion.strCodVacuna = tblVacunas.strCodVacuna WHERE "
                                 "tblProgramacion.strCodPais = ?");
    // The values must follow the order of the question marks. filtrarPorLugar receives both text
    // and values, so the year is appended to each only after it, giving country, then place, then
    // year.
    QVariantList v{cod(N::Pais)};
    filtrarPorLugar(sql, v, false);
    sql += QStringLiteral(" AND tblProgramacion.strAñoPob = ? GROUP BY tblVacunas.strCodVacuna, tblVacunas.strNomVacuna "
                          "ORDER BY tblVacunas.strNomVacuna");
    v << periodos_.txtAno_Res->text();
    llenarLista(vacunas_.cmbVac, sql, v, u"strNomVacuna", u"strCodVacuna",
                QStringLiteral("frmConfig_Reportes(RecargarVacunas_programadas)"));
}

// Fills the programmed age groups by year and place without looking at the vaccine, unlike
// cargarGruposEdadXVac, which fills the same list by vaccine.
void frmConfig_Reportes::cargarComboGEdadProg()
{
    QString sql = QStringLiteral("SELECT tblGruposEdad_Todos.strCodGrupoEdad, tblGruposEdad_Todos.strNomGrupoEdad "
                                 "FROM tblProgramacion INNER JOIN tblGruposEdad_Todos ON "
                                 "tblProgramacion.strCodGrupoEdad = tblGruposEdad_Todos.strCodGrupoEdad WHERE "
                                 "tblProgramacion.strAñoPob = ? AND tblProgramacion.strCodPais = ?");
    // Here the year comes before the country, as in the text above; swapping them would bind each
    // to the wrong column.
    QVariantList v{periodos_.txtAno_Res->text(), cod(N::Pais)};
    filtrarPorLugar(sql, v, true);
    sql += QStringLiteral(" GROUP BY tblGruposEdad_Todos.strCodGrupoEdad, tblGruposEdad_Todos.strNomGrupoEdad ORDER "
                          "BY tblGruposEdad_Todos.strNomGrupoEdad");
    recargarConservando({vacunas_.cmbGEdadProg}, [&] {
        llenarLista(vacunas_.cmbGEdadProg, sql, v, u"strNomGrupoEdad", u"strCodGrupoEdad",
                    QStringLiteral("frmConfig_Reportes(CargarCombo_GedadProg)"));
    });
    // Marks the list as dependent on place and year, so recargarProgramacion runs this query again
    // when either changes.
    cargaGruposProg_ = CargaGruposProg::Programados;
}

// Refreshes the vaccines first and the age groups second, because whether a vaccine's groups need
// a reload depends on whether that vaccine survived the first step.
void frmConfig_Reportes::recargarProgramacion()
{
    const SeleccionVacunas& v = vacunas_;
    // Kept from before the reload, for the comparison further down. If "BCG" is still programmed
    // the texts match and its groups stay; if it is gone the list shows another text and the
    // groups are reloaded.
    const QString vacuna = v.cmbVac->currentText();
    recargarConservando({v.cmbVac}, [this] { recargarVacunasProgramadas(); });
    switch (cargaGruposProg_) {
    case CargaGruposProg::Programados:
        cargarComboGEdadProg();
        break;
    case CargaGruposProg::DeVacuna:
        // a vaccine's groups do not depend on the place; a vaccine gone takes them along
        if (v.cmbVac->currentText() != vacuna)
            cargarGruposEdadXVac(codigo(v.cmbVac));
        break;
    // No age groups have been loaded yet, so there is nothing to refresh.
    case CargaGruposProg::Ninguna:
        break;
    }
}

void frmConfig_Reportes::cmbGEdadProg_LostFocus()
{
    QComboBox* c = vacunas_.cmbGEdadProg;
    marcarAplicado(c);
    if (!conTexto(c))
        return;
    // Only report 89 goes on from the age group to a list of vaccines; the group's code is found
    // by the name shown.
    if (numero_ == 89)
        cargarVacunasProgramadas(TraerCodigo(QStringLiteral("tblGruposEdad_Todos"), QStringLiteral("strCodGrupoEdad"),
                                             {{QStringLiteral("strNomGrupoEdad"), c->currentText()}}));
}

// ==================================================================== report 89's vaccines

void frmConfig_Reportes::cargarVacunasProgramadas(const QString& grupo)
{
    const SeleccionVacunas& vac = vacunas_;
    // Both lists are cleared, so choosing an age group starts the selection again and drops the
    // vaccines already chosen.
    vac.lstVac_Sel->clear();
    vac.lstVac_Disp->clear();
    QString sql = QStringLiteral("SELECT tblProgramacion.strCodVacuna, tblVacunas.strNomVacuna FROM tblProgramacion "
                                 "INNER JOIN tblVacunas ON tblProgramacion.strCodVacuna = tblVacunas.strCodVacuna "
                                 "WHERE tblProgramacion.strTipoProg = 'O' AND tblProgramacion.strCodPais = ?");
    QVariantList v{cod(N::Pais)};
    filtrarPorLugar(sql, v, true);
    // The year is a lower limit, not an exact match: with 2020 entered, a vaccine programmed for
    // 2021 is offered too. The grouping keeps it to one entry when several years match.
    sql += QStringLiteral(" AND tblProgramacion.strAñoPob >= ? AND tblProgramacion.strCodGrupoEdad = ? GROUP BY "
                          "tblProgramacion.strCodVacuna, tblVacunas.strNomVacuna ORDER BY tblVacunas.strNomVacuna");
    // Appended after filtrarPorLugar has had its turn, in the order of the last two question
    // marks.
    v << periodos_.txtAno_Res->text() << grupo;
    if (!gConexion.recorrer(sql, v, [&](const Fila& f) {
            vac.lstVac_Disp->addItem(f.texto(u"strNomVacuna"));
            return true;
        }))
        Mostrar_Error(QStringLiteral("frmConfig_Reportes(CargarVacunasProgramadas)"));
}

// Moves one vaccine to the chosen list and loads the age groups and kinds of application for it,
// so after several moves those lists reflect the latest one.
void frmConfig_Reportes::cmdAdi1_Vac_Click()
{
    const SeleccionVacunas& v = vacunas_;
    QListWidgetItem* it = v.lstVac_Disp->currentItem();
    // A list can have a current item that is not selected, so both are checked before moving
    // anything.
    if (!it || !it->isSelected())
        return;
    mVacuna = codigoVacuna(it->text());
    CargarGruposEdad(filtros_.cmbGrupoEdadXVac, mVacuna);
    CargarTiposAplicacionXVac(v.cmbTipoAplic, mVacuna);
    v.lstVac_Sel->addItem(it->text());
    // The chosen list got a new item with the same text, so the old one is deleted: takeItem hands
    // its ownership to the caller. It comes last because the lines above still read from it.
    delete v.lstVac_Disp->takeItem(v.lstVac_Disp->row(it));
}

void frmConfig_Reportes::cmdAdiT_Vac_Click()
{
    // Taking item 0 until none is left avoids skipping entries as the rows shift, and keeps their
    // order. The item objects themselves change lists, so nothing is deleted; mVacuna and the
    // dependent lists are not touched.
    while (vacunas_.lstVac_Disp->count() > 0)
        vacunas_.lstVac_Sel->addItem(vacunas_.lstVac_Disp->takeItem(0));
}

void frmConfig_Reportes::cmdEli1_Vac_Click()
{
    const SeleccionVacunas& v = vacunas_;
    QListWidgetItem* it = v.lstVac_Sel->currentItem();
    if (!it || !it->isSelected())
        return;
    // The same item changes owner from one list to the other and lands at the end, not at its
    // alphabetical place.
    v.lstVac_Disp->addItem(v.lstVac_Sel->takeItem(v.lstVac_Sel->row(it)));
}

void frmConfig_Reportes::cmdEliT_Vac_Click()
{
    while (vacunas_.lstVac_Sel->count() > 0) {
        QListWidgetItem* it = vacunas_.lstVac_Sel->takeItem(0);
        // Each returned vaccine becomes the current one in turn, so mVacuna ends with the code of
        // the last in the list; if the list was empty it keeps its value.
        mVacuna = codigoVacuna(it->text());
        vacunas_.lstVac_Disp->addItem(it);
    }
}

}  // namespace vk
