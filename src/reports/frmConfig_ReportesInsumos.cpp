// The report window's supplies and applications: the product (biological or
// syringe) and its lots, sector, concept and movement type, who applied it and
// where, and the contraindication.
#include "frmConfig_Reportes.h"

#include "ErrorActual.h"
#include "Globales.h"
#include "Listas.h"
#include "ListasKardex.h"
#include "ModActuali_tblBasicas.h"
#include "ModGeneral.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace vk {

using namespace config_reportes;
using N = NivelGeo;

// The frame and its list come out of one factory call; cargarTiposMovto and optConcepto_Click
// later fill that same cmbTipoMovto, so what it offers depends on which of them ran last.
void InsumosReporte::construirTipoMovimiento(FabricaControles& f)
{
    fraTipoMvto = f.marcoConLista("fraTipoMvto", QStringLiteral("Tipo Movimiento"), cmbTipoMovto, "cmbTipoMovto");
}

void InsumosReporte::construirMarcos(FabricaControles& f)
{
    fraVacunadosPor = f.marcoConOpciones("fraVacunadosPor", QStringLiteral("Vacunados por"), optVacunadosPor,
                                         "optVacunadosPor", {QStringLiteral("Historia"), QStringLiteral("Aplicación")});
    fraOfi_Pri = f.marco(QStringLiteral("fraOfi_Pri"), QStringLiteral("Tipo de biológicos"));
    {
        // These two options are separate members instead of an indexed list, and sectorElegido
        // turns them into the letters O and P that the lot queries take.
        auto* h = new QHBoxLayout(fraOfi_Pri);
        optOfi = f.opcion(QStringLiteral("optOfi"), QStringLiteral("Oficial"));
        optPri = f.opcion(QStringLiteral("optPri"), QStringLiteral("No oficial"));
        h->addWidget(optOfi);
        h->addWidget(optPri);
    }
    f.celda(fraOfi_Pri);
    // The positions carry meaning: 0 is biologicals and 1 is syringes, and both optTipoInsu_Click
    // and cmbBiol_LostFocus choose their table by that index.
    fraBiolJer = f.marcoConOpciones("fraBiolJer", QStringLiteral("Tipo de insumo"), optTipoInsu, "optTipoInsu",
                                    {QStringLiteral("Biológicos"), QStringLiteral("Jeringas")});
    // The order must stay in step with the letters in optConcepto_Click: Entradas E, Aplicadas A,
    // Distribuídas D, Pérdidas P. A caption inserted in the middle would make the options after it
    // search under the wrong concept.
    fraConcepto = f.marcoConOpciones("fraConcepto", QStringLiteral("Concepto"), optConcepto, "optConcepto",
                                     {QStringLiteral("Entradas"), QStringLiteral("Aplicadas"),
                                      QStringLiteral("Distribuídas"), QStringLiteral("Pérdidas")},
                                     false);
    fraTipoKardex = f.marcoConOpciones("fraTipoKardex", QStringLiteral("Forma Reporte"), optTipoKardex,
                                       "optTipoKardex", {QStringLiteral("Detallado"), QStringLiteral("Totales")});
}

void InsumosReporte::construirListas(FabricaControles& f)
{
    // The label is kept as a member because evaluacionPorProducto rewrites its caption when the
    // same list offers syringes.
    lblBiol = f.par("lblBiol", QStringLiteral("Biológico"), cmbBiol, "cmbBiol");
    f.par("lblLote", QStringLiteral("Lote"), cmbLotes, "cmbLotes");
    f.par("lblVacunador", QStringLiteral("Vacunador"), cmbVacunador, "cmbVacunador");
    lblIPS2 = f.par("lblIPS2", QStringLiteral("Inst. Prestadora"), cmbIPS2, "cmbIPS2");
    f.par("Label6", QStringLiteral("Contraindicación"), cmbContrain, "cmbContrain");
    negrita(lblBiol, true);
}

// ==================================================================== loading the lists

void frmConfig_Reportes::cargarBiologicos()
{
    CargarCombo(QStringLiteral("tblBiologicos"), QStringLiteral("strCodBiol"), QStringLiteral("strNomBiol"),
                insumos_.cmbBiol);
}

void frmConfig_Reportes::cargarContraindicaciones()
{
    CargarCombo(QStringLiteral("tblEventContra"), QStringLiteral("strCodEvento"), QStringLiteral("strNomEvento"),
                insumos_.cmbContrain);
}

void frmConfig_Reportes::cargarTiposMovto()
{
    QComboBox* c = insumos_.cmbTipoMovto;
    CargarCombo(QStringLiteral("tblTiposMovto"), QStringLiteral("strCodTipoMov"), QStringLiteral("strNomTipoMov"), c);
    // the built-in type of the applications, found by its name
    c->blockSignals(true);
    // Added after the table's rows, so it stands last in the list. Adding to an empty QComboBox
    // selects the new item by itself, which is why the index goes back to -1 before signals are
    // allowed again.
    c->addItem(QStringLiteral("SALIDA POR APLICACION"), QStringLiteral("00"));
    c->setCurrentIndex(-1);
    c->blockSignals(false);
    // Nothing is selected any more, so the remembered type must go too.
    mTipoMovto.clear();
}

void frmConfig_Reportes::cargarLotesKardex(const QString& producto, const QString& sector)
{
    // The institution is read from the cascade at the moment of the call, so the cascade must
    // already have taken its code.
    ModInsumos::CargarLotesKardex(insumos_.cmbLotes, cod(N::IPS), producto, sector);
    marcarAplicado(insumos_.cmbLotes);
}

void frmConfig_Reportes::cargarLotesHistoria()
{
    // Applications recorded without a lot, whether NULL or blank, are left out so that the list
    // offers no empty entry.
    QString sql = QStringLiteral("SELECT tblHistoria_Vac.strCodLote FROM tblHistoria_Vac WHERE "
                                 "tblHistoria_Vac.strCodBiol = ? AND tblHistoria_Vac.strCodLote IS NOT NULL AND "
                                 "tblHistoria_Vac.strCodLote <> ''");
    // Values are bound by position, so each one is appended in the same order as its question
    // mark: the biological first, then the institution if there is one. With no institution the
    // list holds the lots applied anywhere.
    QVariantList v{mBiol};
    if (!cod(N::IPS).isEmpty()) {
        sql += QStringLiteral(" AND tblHistoria_Vac.strCodPrestador = ?");
        v << cod(N::IPS);
    }
    // Grouping gives each lot once, however many applications used it. It is added last because
    // the optional condition has to stay inside the WHERE.
    sql += QStringLiteral(" GROUP BY tblHistoria_Vac.strCodLote ORDER BY tblHistoria_Vac.strCodLote");
    llenarLista(insumos_.cmbLotes, sql, v, u"strCodLote", u"strCodLote",
                QStringLiteral("ModReportes(CargarLotesHistoria)"));
}

void frmConfig_Reportes::cargarVacunadoresXBiol()
{
    // The names are gathered first and the list is touched only after the query succeeds; on
    // failure the error is shown and the previous names remain.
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
    QComboBox* c = insumos_.cmbVacunador;
    vaciar(c);
    // Filling must not look like a choice by the user: the first item added to an emptied list
    // would become current and signal it.
    c->blockSignals(true);
    // The name is both the text and the data of each item, since the history query returns no
    // code. cargarVacunadores fills the same list from a code and a name column, so code reading
    // the item data must know which load came last.
    for (const QString& n : nombres)
        c->addItem(n, n);
    c->setCurrentIndex(-1);
    c->blockSignals(false);
    marcarAplicado(c);
}

void frmConfig_Reportes::cargarVacunadores()
{
    CargarCombo(QStringLiteral("tblVacunadores"), QStringLiteral("strCodVacunador"),
                QStringLiteral("strNomVacunador"), insumos_.cmbVacunador);
    marcarAplicado(insumos_.cmbVacunador);
}

void frmConfig_Reportes::biologicosKardex()
{
    // The join keeps only biologicals that have kardex rows, and the grouping below reduces their
    // many movements to one entry per product.
    QString sql = QStringLiteral("SELECT tblBiologicos.strCodBiol, tblBiologicos.strNomBiol FROM tblBiologicos "
                                 "INNER JOIN tblKardeencabeinst ON tblBiologicos.strCodBiol = "
                                 "tblKardeencabeinst.strCodProducto ");
    QVariantList v;
    if (conTexto(geografia_.cmbIPS)) {
        sql += QStringLiteral("WHERE tblKardeencabeinst.strCodPrestador = ? ");
        v << cod(N::IPS);
    }
    sql += QStringLiteral("GROUP BY tblBiologicos.strCodBiol, tblBiologicos.strNomBiol ORDER BY "
                          "tblBiologicos.strNomBiol");
    llenarLista(insumos_.cmbBiol, sql, v, u"strNomBiol", u"strCodBiol",
                QStringLiteral("frmConfig_Reportes(CargarBiologicosKardex)"));
}

void frmConfig_Reportes::jeringasKardex()
{
    // The WHERE is already open with the syringe type 'J', so the institution's condition
    // continues it with AND, whereas in biologicosKardex that condition opens the WHERE itself.
    QString sql = QStringLiteral("SELECT tblInsumos.strCodInsumo, tblInsumos.strNomInsumo FROM tblInsumos "
                                 "INNER JOIN tblKardeencabeinst ON tblInsumos.strCodInsumo = "
                                 "tblKardeencabeinst.strCodProducto WHERE tblInsumos.strTipoInsumo = 'J' ");
    QVariantList v;
    if (conTexto(geografia_.cmbIPS)) {
        sql += QStringLiteral("AND tblKardeencabeinst.strCodPrestador = ? ");
        v << cod(N::IPS);
    }
    sql += QStringLiteral("GROUP BY tblInsumos.strCodInsumo, tblInsumos.strNomInsumo ORDER BY "
                          "tblInsumos.strNomInsumo");
    // Name and code pairs are held here until the read has succeeded, so a failed query leaves the
    // product list as it was.
    QList<QPair<QString, QString>> filas;
    if (!gConexion.recorrer(sql, v, [&](const Fila& f) {
            filas << qMakePair(f.texto(u"strNomInsumo"), f.texto(u"strCodInsumo"));
            return true;
        })) {
        Mostrar_Error(QStringLiteral("frmConfig_Reportes(CargarJeringasKardex)"));
        return;
    }
    QComboBox* c = insumos_.cmbBiol;
    vaciar(c);
    for (const auto& f : filas)
        c->addItem(f.first, f.second);
    c->setCurrentIndex(-1);
    marcarAplicado(c);
}

// ==================================================================== leaving the lists

void frmConfig_Reportes::cmbIPS2_LostFocus()
{
    QComboBox* c = insumos_.cmbIPS2;
    // Marked before the text is tested, so an emptied list counts as applied too, although it
    // reloads nothing.
    marcarAplicado(c);
    if (conTexto(c))
        recargarConservando({insumos_.cmbVacunador}, [this] { cargarVacunadores(); });
}

void frmConfig_Reportes::cmbBiol_LostFocus()
{
    // Turns the product shown into its code, then reloads what depends on it. The report number
    // decides which table the name is looked up in, because the same list shows biologicals or
    // syringes. An empty list ends the method with the earlier code still in mBiol.
    const InsumosReporte& in = insumos_;
    marcarAplicado(in.cmbBiol);
    if (!conTexto(in.cmbBiol))
        return;
    const QString nombre = in.cmbBiol->currentText();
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
        // Reports 61 to 64 take either kind of supply, so the chosen option picks the table. With
        // neither option checked the name can't be resolved, and the code and lots stay as they
        // were.
        if (in.optTipoInsu[0]->isChecked())
            mBiol = biologico();
        else if (in.optTipoInsu[1]->isChecked())
            mBiol = jeringa();
        else
            return;
    } else {
        // Both members are needed before the two loads below: cargarVacunadoresXBiol filters by
        // mTipoInsumo and cargarLotesHistoria by mBiol.
        mBiol = mTipoInsumo = biologico();
        // the vaccinator shown stays while he applied this biological too; a lot is its product's own
        recargarConservando({in.cmbVacunador}, [this] { cargarVacunadoresXBiol(); });
        cargarLotesHistoria();
    }
    // Report 193 stops here and keeps the lots of the vaccination history. The others go on to
    // load kardex lots into the same list, but only once a sector is chosen.
    if (numero_ == 193)
        return;
    const QString sector = sectorElegido();
    if (sector.isEmpty())
        return;
    cargarLotesKardex(mBiol, sector);
}

// ==================================================================== options

QString frmConfig_Reportes::sectorElegido() const
{
    // An empty result means that no sector is chosen, and cmbBiol_LostFocus then skips the kardex
    // lots.
    return insumos_.optOfi->isChecked()   ? QStringLiteral("O")
           : insumos_.optPri->isChecked() ? QStringLiteral("P")
                                          : QString();
}

void frmConfig_Reportes::optTipoInsu_Click(int i)
{
    const InsumosReporte& in = insumos_;
    in.optTipoInsu[i]->setChecked(true);
    // The old code belongs to the other kind of supply, so it is dropped before the lots and the
    // product list are reloaded.
    mBiol.clear();
    cargarLotesKardex(QString(), QString());
    if (i == 0) {
        // Only the caption changes with the kind of supply; position 1 still searches under the
        // letter A in optConcepto_Click.
        in.optConcepto[1]->setText(QStringLiteral("Aplicadas"));
        biologicosKardex();
    } else {
        in.optConcepto[1]->setText(QStringLiteral("Utilizadas"));
        jeringasKardex();
    }
}

void frmConfig_Reportes::optSector_Click(const QString& sector)
{
    (sector == QLatin1String("O") ? insumos_.optOfi : insumos_.optPri)->setChecked(true);
    cargarLotesKardex(mBiol, sector);
}

void frmConfig_Reportes::optConcepto_Click(int i)
{
    insumos_.optConcepto[i]->setChecked(true);
    // One letter per option, by position: choosing "Distribuídas" passes i = 2 and the query looks
    // for strConcepto = 'D'.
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
    // A concept without movement types leaves the list with its previous contents, just as a
    // failed query does.
    if (filas.isEmpty())
        return;
    QComboBox* c = insumos_.cmbTipoMovto;
    vaciar(c);
    for (const auto& f : filas)
        c->addItem(f.first, f.second);
    c->setCurrentIndex(-1);
    marcarAplicado(c);
}

}  // namespace vk
