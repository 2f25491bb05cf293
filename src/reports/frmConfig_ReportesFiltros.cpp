// The report window's population filters: social security, ethnicity, population
// group, conglomerate, the age groups and the months of pregnancy; and the Delete
// key, which returns a filter list to none.
#include "frmConfig_Reportes.h"

#include "Globales.h"
#include "Listas.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vk {

using namespace config_reportes;
using N = NivelGeo;

namespace {

// The levels suprimir goes through to find which one, if any, a list belongs to; a level missing
// here would make Delete do nothing in its list.
constexpr NivelGeo kNivelesGeo[] = {N::Pais, N::Region, N::Depto, N::SubReg, N::Mpio, N::Locali, N::Area, N::IPS};

}  // namespace

// The social security frame is assembled by hand because it holds two captioned lists; the frames
// with a single list come from marcoConLista. The object names given here are what the layout's
// captions, bold, hiding and tab order look up, so they must match the layout table.
void FiltrosPoblacion::construirPersonas(FabricaControles& f)
{
    fraInstitucion = f.marco(QStringLiteral("fraInstitucion"), QStringLiteral("Seguridad social"));
    cmbRegimen = f.lista(QStringLiteral("cmbRegimen"));
    cmbEPS = f.lista(QStringLiteral("cmbEPS"));
    {
        auto* v = new QVBoxLayout(fraInstitucion);
        v->addWidget(f.etiqueta(QStringLiteral("lblRegimen"), QStringLiteral("Régimen")));
        v->addWidget(cmbRegimen);
        v->addWidget(f.etiqueta(QStringLiteral("lblEPS"), QStringLiteral("Administradora")));
        v->addWidget(cmbEPS);
        v->addStretch(1);
    }
    f.celda(fraInstitucion);
    fraEtnia = f.marcoConLista("fraEtnia", QStringLiteral("Pertenencia Etnica"), cmbEtnia, "cmbEtnia");
    fraGrupoPob = f.marcoConLista("fraGrupoPob", QStringLiteral("Grupo Poblacional"), cmbGrupoPob, "cmbGrupoPob");
    fraConglomerado =
        f.marcoConLista("fraConglomerado", QStringLiteral("Conglomerado"), cmbConglomerado, "cmbConglomerado");
    fraGrupoEdad = f.marcoConLista("fraGrupoEdad", QStringLiteral("Grupo de edad"), cmbGrupoEdad, "cmbGrupoEdad");
}

// Both frames carry the same caption as the general age-group frame, so only their object names
// tell them apart. Their choices are kept differently: the first fills mGrupoEdadXVac, the second
// shares mGrupoEdad.
void FiltrosPoblacion::construirGruposDeVacuna(FabricaControles& f)
{
    fraGrupoEdadXVac =
        f.marcoConLista("fraGrupoEdadXVac", QStringLiteral("Grupo de edad"), cmbGrupoEdadXVac, "cmbGrupoEdadXVac");
    fraGrupoEdad_Ter =
        f.marcoConLista("fraGrupoEdad_Ter", QStringLiteral("Grupo de edad"), cmbGrupoEdad_Ter, "cmbGrupoEdad_Ter");
}

void FiltrosPoblacion::construirMesesEmbarazo(FabricaControles& f)
{
    // The frame has no title because the label beside the box already carries the caption.
    fraMesesEmb = f.marco(QStringLiteral("fraMesesEmb"), QString());
    txtMesesEmb = f.caja(QStringLiteral("txtMesesEmb"), 1);
    {
        auto* h = new QHBoxLayout(fraMesesEmb);
        h->addWidget(f.etiqueta(QStringLiteral("lblMesesEmb"), QStringLiteral("Meses de embarazo")));
        h->addWidget(txtMesesEmb);
        h->addStretch(1);
    }
    f.celda(fraMesesEmb);
}

// ==================================================================== leaving the lists

void frmConfig_Reportes::cmbRegimen_LostFocus()
{
    // Marked before the empty check, so that a list left without text also counts as applied and
    // ponerAlDia does not return to it. Leaving it empty keeps the former mTipoUsr; suprimir is
    // where Delete clears it.
    marcarAplicado(filtros_.cmbRegimen);
    if (!conTexto(filtros_.cmbRegimen))
        return;
    // Set before the reload, because the loader below reads mTipoUsr to choose the insurers.
    mTipoUsr = codigo(filtros_.cmbRegimen);
    if (conTexto(geografia_.cmbPais)) {
        // the insurers of the regime, the one shown kept while the regime has it
        recargarConservando({filtros_.cmbEPS},
                            [this] { CargarEPS_SegunRegimen(cod(N::Pais), mTipoUsr, filtros_.cmbEPS); });
    }
}

void frmConfig_Reportes::cmbEPS_LostFocus()
{
    // Nothing else depends on the insurer here and no member keeps its code, so recording the text
    // is all there is to do.
    marcarAplicado(filtros_.cmbEPS);
}

void frmConfig_Reportes::cmbGrupoEdad_LostFocus()
{
    marcarAplicado(filtros_.cmbGrupoEdad);
    // mGrupoEdad is shared with cmbGrupoEdad_Ter: whichever of the two lists was left last with a
    // text decides the group.
    if (conTexto(filtros_.cmbGrupoEdad))
        mGrupoEdad = leerGrupo(filtros_.cmbGrupoEdad->currentText());
}

void frmConfig_Reportes::cmbGrupoEdad_Ter_LostFocus()
{
    marcarAplicado(filtros_.cmbGrupoEdad_Ter);
    if (conTexto(filtros_.cmbGrupoEdad_Ter))
        mGrupoEdad = leerGrupo(filtros_.cmbGrupoEdad_Ter->currentText());
}

void frmConfig_Reportes::cmbGrupoEdadXVac_LostFocus()
{
    marcarAplicado(filtros_.cmbGrupoEdadXVac);
    if (conTexto(filtros_.cmbGrupoEdadXVac))
        mGrupoEdadXVac = leerGrupo(filtros_.cmbGrupoEdadXVac->currentText());
}

// Turns a shown name into the full age group: code, both age limits with their units, sex and
// pregnancy. An empty name gives a default group without querying. The lookup goes by name, so the
// names in the lists must match strNomGrupoEdad exactly as the database compares them.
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
    // Each limit has its own unit, so a group can start in months and end in years; the two
    // numbers must not be compared without their units.
    g.unidadIni = unidadEdadPersona(fila->texto(u"strMediEdad_I"));
    g.unidadFin = unidadEdadPersona(fila->texto(u"strMediEdad_F"));
    g.sexo = fila->texto(u"strGenero");
    g.embarazo = fila->texto(u"strEmbarazadas");
    return g;
}

// ==================================================================== loading the lists

void frmConfig_Reportes::cargarRegimenes()
{
    CargarCombo(QStringLiteral("tblTiposUsuario"), QStringLiteral("strCodTipoUsr"), QStringLiteral("strNomTipoUsr"),
                filtros_.cmbRegimen);
}

void frmConfig_Reportes::cargarGruposEdad()
{
    // Fills the list from the same table leerGrupo queries, which is why a name chosen here can be
    // found again there.
    CargarCombo(QStringLiteral("tblGruposEdad_Todos"), QStringLiteral("strCodGrupoEdad"),
                QStringLiteral("strNomGrupoEdad"), filtros_.cmbGrupoEdad);
}

// The adequate schedules' age groups depend on the report number, which the
// loader reads from the shared report number while it loads.
void frmConfig_Reportes::cargarGruposEdadTerminados()
{
    const int antes = gTipoReporte;
    // The global is only borrowed. If this window is for report 12 while the global holds 20, the
    // loader sees 12 and the 20 is put back afterwards, so code that relies on the shared number
    // is not disturbed.
    gTipoReporte = numero_;
    CargarComboGrupoEdad_Ter(filtros_.cmbGrupoEdad_Ter);
    gTipoReporte = antes;
}

void frmConfig_Reportes::cargarEtnias()
{
    CargarCombo(QStringLiteral("tblEtnias"), QStringLiteral("strCodEtnia"), QStringLiteral("strNomEtnia"),
                filtros_.cmbEtnia);
}

void frmConfig_Reportes::cargarGruposPoblacionales()
{
    CargarCombo(QStringLiteral("tblGruposPoblacionales"), QStringLiteral("strCodGrupoPob"),
                QStringLiteral("strNomGrupoPob"), filtros_.cmbGrupoPob);
}

void frmConfig_Reportes::cargarConglomerados()
{
    CargarCombo(QStringLiteral("tblConglomerados"), QStringLiteral("strCod"), QStringLiteral("strNom"),
                filtros_.cmbConglomerado);
}

// ==================================================================== the Delete key

// The Delete key: the list's filter (and those below it in the cascade) return to none.
void frmConfig_Reportes::suprimir(QComboBox* c)
{
    // A disabled list keeps its choice: Delete must not clear a filter the user cannot change.
    if (!c->isEnabled())
        return;
    bool geografia = false;
    // The cascade clears the level and those below it. If the list is not geographic, or the
    // cascade answers false, geografia stays false and the branches below decide.
    for (NivelGeo n : kNivelesGeo)
        if (geo_.lista(n) == c)
            geografia = geo_.suprimir(n);
    const FiltrosPoblacion& fp = filtros_;
    // Deliberately empty: the cascade has done the work, and this branch only skips the others to
    // reach the marking at the end.
    if (geografia) {
    } else if (c == fp.cmbEtnia) {
        cargarEtnias();
    } else if (c == fp.cmbGrupoPob) {
        cargarGruposPoblacionales();
    } else if (c == fp.cmbConglomerado) {
        cargarConglomerados();
    } else if (c == fp.cmbRegimen) {
        cargarRegimenes();
        // The insurers were loaded for this regime, so its code and their list go together;
        // keeping either would leave a filter from a regime no longer shown.
        mTipoUsr.clear();
        vaciar(fp.cmbEPS);
    } else if (c == fp.cmbEPS) {
        // Reloads with the regime still in force: deleting the insurer does not widen the choice
        // beyond that regime.
        CargarEPS_SegunRegimen(cod(N::Pais), mTipoUsr, fp.cmbEPS);
    } else if (c == fp.cmbGrupoEdad) {
        cargarGruposEdad();
        mGrupoEdad = {};
    } else if (c == fp.cmbGrupoEdad_Ter) {
        cargarGruposEdadTerminados();
        // Clears the same member as the branch above, since both age-group lists write to it;
        // without this the deleted group would remain as the chosen one.
        mGrupoEdad = {};
    } else {
        // A list with no branch here leaves before the marking, so pending changes in other lists
        // are still noticed by ponerAlDia.
        return;
    }
    // Every list is marked, not just c, because one deletion can change several: the levels below
    // a place, or the insurers of a regime. Unmarked, they would look edited by the user and have
    // their leave steps run again.
    for (QComboBox* l : findChildren<QComboBox*>())
        marcarAplicado(l);
}

}  // namespace vk
