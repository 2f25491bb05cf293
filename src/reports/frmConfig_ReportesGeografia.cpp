// The report window's geographic frame: its lists in cascade, the zone, the lock
// of a user bound to one institution, and the place that filters the programme.
#include "frmConfig_Reportes.h"

#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "Listas.h"
#include "ModGeneral.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vk {

using namespace config_reportes;
using N = NivelGeo;

void MarcoGeografico::construir(FabricaControles& f)
{
    fraGeografica = f.marco(QStringLiteral("fraGeografica"), QStringLiteral("Ubicación geográfica"));
    cmbPais = f.lista(QStringLiteral("cmbPais"));
    cmbRegiones = f.lista(QStringLiteral("cmbRegiones"));
    cmbDepto = f.lista(QStringLiteral("cmbDepto"));
    cmbSubReg = f.lista(QStringLiteral("cmbSubReg"));
    cmbMpio = f.lista(QStringLiteral("cmbMpio"));
    cmbLocali = f.lista(QStringLiteral("cmbLocali"));
    cmbArea = f.lista(QStringLiteral("cmbArea"));
    cmbIPS = f.lista(QStringLiteral("cmbIPS"));
    lblPais = f.etiqueta(QStringLiteral("lblPais"), QStringLiteral("País"));
    lblRegion = f.etiqueta(QStringLiteral("lblRegion"), QStringLiteral("Región"));
    lblDepto = f.etiqueta(QStringLiteral("lblDepto"), QStringLiteral("Departamento"));
    lblSubReg = f.etiqueta(QStringLiteral("lblSubReg"), QStringLiteral("Subregión"));
    lblMpio = f.etiqueta(QStringLiteral("lblMpio"), QStringLiteral("Municipio"));
    lblLocali = f.etiqueta(QStringLiteral("lblLocali"), QStringLiteral("Localidad"));
    lblArea = f.etiqueta(QStringLiteral("lblArea"), QStringLiteral("Area"));
    lblIPS = f.etiqueta(QStringLiteral("lblIPS"), QStringLiteral("Inst. Prestadora"));
    lblAno_Prog = f.etiqueta(QStringLiteral("lblAño_Prog"), QStringLiteral("Año"));
    lblMes = f.etiqueta(QStringLiteral("lblMes"), QStringLiteral("Mes"));
    txtAno_Prog = f.caja(QStringLiteral("txtAño_Prog"), 4);
    txtMes = f.caja(QStringLiteral("txtMes"), 2);
    fraZona = new QGroupBox(QStringLiteral("Zona"));
    fraZona->setObjectName(QStringLiteral("fraZona"));
    {
        auto* h = new QHBoxLayout(fraZona);
        optUrbana = f.opcion(QStringLiteral("optUrbana"), QStringLiteral("Urbana"));
        optRural = f.opcion(QStringLiteral("optRural"), QStringLiteral("Rural"));
        h->addWidget(optUrbana);
        h->addWidget(optRural);
    }
    rejilla = new QGridLayout(fraGeografica);
    // each field with its label above it, as one cell the layout places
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
        f.celda(p.second->objectName(), celda);
    }
    fraZona->setParent(fraGeografica);
    fraZona->hide();
    f.celda(fraZona);
}

// ==================================================================== the cascade

// Leaving a geography list: the cascade takes its code and reloads what hangs
// from it; report 88 reloads its programmed vaccines and age groups in between,
// while the lists below still show what they showed.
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
        recargarProgramacion();
    geo_.recargarDebajo(nivel);
}

void frmConfig_Reportes::cmbMpio_LostFocus()
{
    if (!geo_.tomar(N::Mpio))
        return;
    geo_.recargarDebajo(N::Mpio);
    // the second institution list offers the same institutions
    CargarPrestadoras(cod(N::Pais), cod(N::Depto), cod(N::Mpio), insumos_.cmbIPS2);
    marcarAplicado(insumos_.cmbIPS2);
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
        recargarConservando({insumos_.cmbVacunador}, [this] { cargarVacunadores(); });
}

void frmConfig_Reportes::optZona_Click(const QString& zona)
{
    (zona == QLatin1String("U") ? geografia_.optUrbana : geografia_.optRural)->setChecked(true);
    gCodZona = zona;
    Cargar_Localidades_Segun_Zona(geografia_.cmbLocali, cod(N::Pais), cod(N::Depto), cod(N::Mpio), zona);
    geo_.olvidar({N::Locali, N::Area});
    vaciar(geografia_.cmbArea);
    marcarAplicado(geografia_.cmbLocali);
}

// The lock of a user bound to one institution: its place and code, whatever the
// lists can show; the lists show them and cannot be changed.
void frmConfig_Reportes::aplicarBloqueo()
{
    if (gCodIPSUsuario.isEmpty())
        return;
    if (!geo_.bloquear(gCodIPSUsuario)) {
        Mostrar_Error(QStringLiteral("frmConfig_Reportes(Form_Load)"));
        cargada_ = false;
        return;
    }
    const CascadaGeografica::Bloqueo& b = geo_.bloqueo();
    CargarPrestadoras(b.pais, b.depto, b.mpio, insumos_.cmbIPS2);
    elegirCodigo(insumos_.cmbIPS2, b.ips);
    insumos_.cmbIPS2->setEnabled(false);
    marcarAplicado(insumos_.cmbIPS2);
    desmarcarOpciones({geografia_.optUrbana, geografia_.optRural});
}

// The programme's place as the lists show it: region, department and subregion,
// each whose list shows a name (`anidado`: only while the one above it does).
void frmConfig_Reportes::filtrarPorLugar(QString& sql, QVariantList& valores, bool anidado) const
{
    for (NivelGeo n : geo_.mostrados({N::Region, N::Depto, N::SubReg}, anidado)) {
        sql += QStringLiteral(" AND tblProgramacion.") + CascadaGeografica::columna(n) + QStringLiteral(" = ?");
        valores << cod(n);
    }
}

}  // namespace vk
