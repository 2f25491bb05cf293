/*
 * Keeps the codes held for a chain of places, from country down to area and institution, in step
 * with the combo boxes that show them. Leaving a list works in two stages: its text becomes a code
 * and the codes below are usually dropped, then the lists below are emptied or loaded with the
 * codes now held and reported through a callback. Codes and lists are separate state, so
 * forgetting a code does not clear its list. A level may carry its own exit rule, which replaces
 * the default steps.
 */
#include "CascadaGeografica.h"

#include "AyudasVentana.h"
#include "Conexion.h"
#include "Consultas.h"
#include "Listas.h"
#include "ModActuali_tblBasicas.h"

#include <QComboBox>
#include <QList>
#include <QSignalBlocker>

#include <algorithm>

namespace vk {

namespace {

using N = NivelGeo;

struct DatosNivel {
    const char* tabla;    // the table a code is found in by name (the institution's list has its own loader)
    const char* columna;  // the code column, also the column a lower list is filtered by
    const char* nombre;
};

// In the order of NivelGeo.
constexpr DatosNivel kNiveles[] = {
    {"tblPaises", "strCodPais", "strNomPais"},   {"tblRegiones", "strCodRegion", "strNomRegion"},
    {"tblDeptos", "strCodDepto", "strNomDepto"}, {"tblSubReg", "strCodSubReg", "strNomSubReg"},
    {"tblMpios", "strCodMpio", "strNomMpio"},    {"tblLocalidades", "strCodLocali", "strNomLocali"},
    {"tblAreas", "strCodArea", "strNomArea"},    {"tblPrestador", "strCodPrestador", "strNomPrestador"},
};

// Indexes by the enumerator's value, so a level added or moved in NivelGeo needs the same change
// in kNiveles.
const DatosNivel& datos(N n)
{
    return kNiveles[int(n)];
}

// The levels under each one: the institution hangs from the municipality, the area
// from the locality.
QList<N> debajo(N n)
{
    switch (n) {
    case N::Pais: return {N::Region, N::Depto, N::SubReg, N::Mpio, N::Locali, N::Area, N::IPS};
    case N::Region: return {N::Depto, N::SubReg, N::Mpio, N::Locali, N::Area, N::IPS};
    case N::Depto: return {N::SubReg, N::Mpio, N::Locali, N::Area, N::IPS};
    case N::SubReg: return {N::Mpio, N::Locali, N::Area, N::IPS};
    case N::Mpio: return {N::Locali, N::Area, N::IPS};
    case N::Locali: return {N::Area};
    case N::Area:
    case N::IPS: break;
    }
    return {};
}

// What a list is filtered by when it is loaded again on its own (the Delete key).
QList<N> filtroPropio(N n)
{
    switch (n) {
    // The country gets an empty filter, which cargarCon takes as a request for the whole table.
    case N::Pais: break;
    case N::Region: return {N::Pais};
    case N::Depto: return {N::Pais, N::Region};
    case N::SubReg: return {N::Pais, N::Region, N::Depto};
    case N::Mpio: return {N::Pais, N::Region, N::Depto, N::SubReg};
    // The subregion is left out, so cargarCon passes an empty code for it; the reload after
    // leaving a municipality passes the held one.
    case N::Locali: return {N::Pais, N::Depto, N::Mpio};
    case N::Area: return {N::Pais, N::Depto, N::Mpio, N::Locali};
    case N::IPS: return {N::Pais, N::Depto, N::Mpio};
    }
    return {};
}

// What leaving a level reloads, in order, and with which codes; the other levels
// under it are emptied. A department reached from the country alone is not
// filtered by a region, nor a municipality reached from its department by a
// subregion.
using Recarga = CascadaGeografica::Recarga;
QList<Recarga> recargas(N n)
{
    switch (n) {
    // Leaving the country loads regions and departments, and recargarDebajo empties the other five
    // levels, from subregion to institution.
    case N::Pais: return {{N::Region, {N::Pais}}, {N::Depto, {N::Pais}}};
    case N::Region: return {{N::Depto, {N::Pais, N::Region}}};
    case N::Depto: return {{N::SubReg, {N::Pais, N::Region, N::Depto}}, {N::Mpio, {N::Pais, N::Depto}}};
    case N::SubReg: return {{N::Mpio, {N::Pais, N::Region, N::Depto, N::SubReg}}};
    case N::Mpio: return {{N::Locali, {N::Pais, N::Depto, N::SubReg, N::Mpio}}, {N::IPS, {N::Pais, N::Depto, N::Mpio}}};
    case N::Locali: return {{N::Area, {N::Pais, N::Depto, N::Mpio, N::Locali}}};
    case N::Area:
    case N::IPS: break;
    }
    return {};
}

void vaciarLista(QComboBox* c)
{
    // Signals are blocked so that emptying the list does not set off the handlers connected to it;
    // recargarDebajo reports the change through tocar once the lists are settled.
    const QSignalBlocker b(c);
    c->clear();
    c->setCurrentIndex(-1);
    if (c->isEditable())
        c->setEditText(QString());
}

}  // namespace

void CascadaGeografica::mostrar(NivelGeo nivel, QComboBox* lista)
{
    listas_[i(nivel)] = lista;
}

void CascadaGeografica::tocar(NivelGeo n)
{
    if (QComboBox* c = lista(n); c && tocada_)
        tocada_(c);
}

// Drops held codes only. The lists keep what they show until vaciar or a load changes them.
void CascadaGeografica::olvidar(Niveles niveles)
{
    for (N n : niveles)
        codigos_[i(n)].clear();
}

void CascadaGeografica::olvidarDesde(NivelGeo nivel)
{
    codigos_[i(nivel)].clear();
    for (N n : debajo(nivel))
        codigos_[i(n)].clear();
}

bool CascadaGeografica::conTexto(NivelGeo nivel) const
{
    const QComboBox* c = lista(nivel);
    return c && !c->currentText().isEmpty();
}

// Goes by the text shown, not the current index. The match is exact and case-sensitive, the first
// of two equal names wins, and text that is not in the list gives an empty code.
QString CascadaGeografica::codigoMostrado(NivelGeo nivel) const
{
    const QComboBox* c = lista(nivel);
    if (!c || c->currentText().isEmpty())
        return {};
    const int k = c->findText(c->currentText());
    return k < 0 ? QString() : c->itemData(k).toString();
}

// With `anidado` the result stops at the first level without text. For country, department and
// municipality with the department empty, it gives the country alone; without `anidado` it gives
// country and municipality.
QList<NivelGeo> CascadaGeografica::mostrados(Niveles niveles, bool anidado) const
{
    QList<N> l;
    for (N n : niveles) {
        if (conTexto(n))
            l.append(n);
        else if (anidado)
            break;
    }
    return l;
}

QString CascadaGeografica::columna(NivelGeo nivel)
{
    return QLatin1String(datos(nivel).columna);
}

bool CascadaGeografica::cargar(NivelGeo nivel)
{
    return cargarCon(nivel, filtroPropio(nivel));
}

bool CascadaGeografica::cargar(NivelGeo nivel, Niveles filtro)
{
    return cargarCon(nivel, QList<N>(filtro));
}

// A level without a list counts as loaded. Filter codes are read from the held codes at the time
// of the call, so they must be set before it.
bool CascadaGeografica::cargarCon(NivelGeo nivel, const QList<NivelGeo>& filtro, bool porNombre)
{
    QComboBox* c = lista(nivel);
    if (!c)
        return true;
    auto cod = [&](N n) { return filtro.contains(n) ? codigo(n) : QString(); };
    const DatosNivel& d = datos(nivel);
    switch (nivel) {
    case N::Locali:
        // By name, localities leave the switch and use the general loader below, with the filter's
        // codes as plain conditions.
        if (porNombre)
            break;
        return CargarLocalidades(cod(N::Pais), cod(N::Depto), cod(N::SubReg), cod(N::Mpio), QString(), c);
    case N::IPS:
        return CargarPrestadoras(cod(N::Pais), cod(N::Depto), cod(N::Mpio), c);
    default: break;
    }
    // unfiltered: every row (the country list, or the departments of every country)
    if (filtro.isEmpty())
        return CargarCombo(QLatin1String(d.tabla), QLatin1String(d.columna), QLatin1String(d.nombre), c);
    Condiciones condiciones;
    // Each level of the filter adds its condition even when its held code is empty.
    for (N n : filtro)
        condiciones.append({QLatin1String(datos(n).columna), codigo(n)});
    return CargarComboWHERE(QLatin1String(d.tabla), condiciones, QLatin1String(d.nombre), QLatin1String(d.columna), c);
}

void CascadaGeografica::vaciar(Niveles niveles)
{
    for (N n : niveles)
        if (QComboBox* c = lista(n))
            vaciarLista(c);
}

void CascadaGeografica::elegir(NivelGeo nivel)
{
    if (QComboBox* c = lista(nivel)) {
        // Blocked so that showing a held code does not come back as if the user had chosen it.
        const QSignalBlocker b(c);
        elegirCodigo(c, codigo(nivel));
    }
}

// Turns the shown text into a code in the way the level's exit rule asks. Without a rule, a list
// or a text it falls back to codigoMostrado.
QString CascadaGeografica::codigoSegun(NivelGeo nivel) const
{
    const std::optional<Salida>& r = salidas_[i(nivel)];
    const QComboBox* c = lista(nivel);
    if (!r || !c || c->currentText().isEmpty())
        return codigoMostrado(nivel);
    switch (r->codigo) {
    case CodigoDe::Mostrado: break;
    case CodigoDe::Elegido: return c->currentData().toString();
    case CodigoDe::NombreConPadre: break;  // only the department and municipality have a parent to give
    case CodigoDe::Nombre: {
        const DatosNivel& d = datos(nivel);
        Condiciones condiciones;
        // The parents' codes come first and the name last: a municipality searched in country and
        // department is matched on strCodPais, strCodDepto and strNomMpio. TraerCodigo returns an
        // empty code when no row matches or the query fails.
        for (N n : r->buscarEn)
            condiciones.append({QLatin1String(datos(n).columna), codigo(n)});
        condiciones.append({QLatin1String(d.nombre), c->currentText()});
        return TraerCodigo(QLatin1String(d.tabla), QLatin1String(d.columna), condiciones);
    }
    }
    return codigoMostrado(nivel);
}

// Finds the code by name and learns the parent from the same look-up. Any level other than the
// department is handled as a municipality, so callers must pass only those two.
void CascadaGeografica::buscarConPadre(NivelGeo nivel, const QString& nombre)
{
    if (nivel == N::Depto) {
        QString region;
        const QString depto = TraerCodigoDeptoActual(codigo(N::Pais), region, nombre);
        fijar(N::Depto, depto);
        // When no department is found, the region is cleared too, so that no parent is held
        // without its child.
        fijar(N::Region, depto.isEmpty() ? QString() : region);
        elegir(N::Region);
        tocar(N::Region);
        return;
    }
    // The subregion code is held even if its list is hidden. isVisibleTo asks whether the list
    // would show along with its window, so the test also works before the window opens.
    QString subReg;
    const QString mpio = TraerCodigoMpioActual(subReg, codigo(N::Pais), codigo(N::Depto), nombre);
    fijar(N::Mpio, mpio);
    fijar(N::SubReg, mpio.isEmpty() ? QString() : subReg);
    // a hidden subregion list is left as it is
    if (QComboBox* s = lista(N::SubReg); s && s->isVisibleTo(s->window())) {
        elegir(N::SubReg);
        tocar(N::SubReg);
    }
}

// Callers must make sure the level has a list with text, because the name search reads the list
// without a null check.
void CascadaGeografica::tomarCodigo(NivelGeo nivel)
{
    const std::optional<Salida>& r = salidas_[i(nivel)];
    if (r && r->codigo == CodigoDe::NombreConPadre && (nivel == N::Depto || nivel == N::Mpio))
        buscarConPadre(nivel, lista(nivel)->currentText());
    else
        fijar(nivel, codigoSegun(nivel));
}

// The levels should come from the top down, since a search by name may use the codes just taken
// for the levels above. Levels without text keep their code.
void CascadaGeografica::releer(Niveles niveles)
{
    for (N n : niveles)
        if (conTexto(n))
            tomarCodigo(n);
}

// Returns true when the lists below must be refreshed. Text that matches no item still returns
// true, with an empty code held.
bool CascadaGeografica::tomar(NivelGeo nivel)
{
    tocar(nivel);
    const QString texto = lista(nivel) ? lista(nivel)->currentText() : QString();
    if (const std::optional<Salida>& r = salidas_[i(nivel)]) {
        if (texto.isEmpty()) {
            if (r->vacioOlvida)
                olvidarDesde(nivel);
            return false;
        }
        // The code is taken before those below are dropped. A parent found with it survives, as it
        // lies above this level.
        tomarCodigo(nivel);
        if (r->olvidaDebajo)
            for (N n : debajo(nivel))
                codigos_[i(n)].clear();
        return true;
    }
    switch (nivel) {
    case N::Pais:
    case N::Locali:
        // an empty country or locality keeps what was held
        if (texto.isEmpty())
            return false;
        break;
    case N::Area:
        if (!texto.isEmpty())
            fijar(nivel, codigoMostrado(nivel));
        return false;
    case N::IPS:
        if (texto.isEmpty())
            return false;
        fijar(nivel, codigoMostrado(nivel));
        return true;
    case N::Depto:
        // The search by name supplies the region again, so the old one must not outlast a
        // department left empty.
        if (porNombre_)
            olvidar({N::Region});
        [[fallthrough]];
    case N::Mpio:
        // a new department or municipality empties every level below it, even left empty
        olvidarDesde(nivel);
        if (texto.isEmpty())
            return false;
        break;
    case N::Region:
    case N::SubReg:
        // With the text empty only this level's code is lost; the codes below stay.
        olvidar({nivel});
        if (texto.isEmpty())
            return false;
        break;
    }
    if (porNombre_ && (nivel == N::Depto || nivel == N::Mpio)) {
        buscarConPadre(nivel, texto);
        return true;
    }
    fijar(nivel, codigoMostrado(nivel));
    // Needed for the country, region, subregion and locality, whose lower codes have not been
    // cleared yet.
    for (N n : debajo(nivel))
        codigos_[i(n)].clear();
    return true;
}

// Lists are emptied first, loaded next and reported last, so the callback sees them settled. A
// level that a rule both empties and loads therefore ends up loaded, and is reported twice.
void CascadaGeografica::recargarDebajo(NivelGeo nivel)
{
    if (const std::optional<Salida>& propia = salidas_[i(nivel)]) {
        // only the lists the rule names are emptied, loaded and reported
        for (N n : propia->vacia)
            vaciar({n});
        for (const Recarga& x : propia->recarga)
            cargarCon(x.nivel, x.filtro, x.porNombre);
        for (N n : propia->vacia)
            tocar(n);
        for (const Recarga& x : propia->recarga)
            tocar(x.nivel);
        return;
    }
    const QList<Recarga> r = recargas(nivel);
    // Lists about to be loaded are left out here. After a department, locality, area and
    // institution are emptied, while subregion and municipality go to the loader.
    for (N n : debajo(nivel)) {
        const auto esta = std::find_if(r.begin(), r.end(), [n](const Recarga& x) { return x.nivel == n; });
        if (esta == r.end())
            vaciar({n});
    }
    for (const Recarga& x : r)
        cargarCon(x.nivel, x.filtro);
    for (N n : debajo(nivel))
        tocar(n);
}

// True means that the level was taken, not that the loads below succeeded.
bool CascadaGeografica::salir(NivelGeo nivel)
{
    if (!tomar(nivel))
        return false;
    recargarDebajo(nivel);
    return true;
}

bool CascadaGeografica::suprimir(NivelGeo nivel)
{
    if (nivel == N::Pais)
        return false;
    // Must run before the codes are dropped: the municipality's list is filtered by the subregion,
    // which is forgotten further down.
    cargar(nivel);
    olvidarDesde(nivel);
    for (N n : debajo(nivel))
        vaciar({n});
    if (nivel == N::Mpio) {
        // the subregion was the municipality's
        olvidar({N::SubReg});
        vaciar({N::SubReg});
    }
    return true;
}

// An empty code locks nothing and counts as success. If the query fails, it returns before any
// code or list has changed.
bool CascadaGeografica::bloquear(const QString& codIPS)
{
    if (codIPS.isEmpty())
        return true;
    bool ok = false;
    gConexion.consultar(QStringLiteral("SELECT strCodPrestador FROM tblPrestador WHERE strCodPrestador = ?"), {codIPS},
                        &ok);
    if (!ok)
        return false;
    // The department is the first two characters of the institution's code and the municipality
    // the next three: "1234567" gives "12" and "345".
    bloqueo_ = {codIPS, QStringLiteral("057"), codIPS.mid(0, 2), codIPS.mid(2, 3)};
    fijar(N::Pais, bloqueo_.pais);
    fijar(N::Depto, bloqueo_.depto);
    fijar(N::Mpio, bloqueo_.mpio);
    fijar(N::IPS, bloqueo_.ips);
    PredeterminarIPSUsuario(lista(N::Pais), lista(N::Depto), lista(N::Mpio), lista(N::IPS), bloqueo_.pais,
                            bloqueo_.depto, bloqueo_.mpio, bloqueo_.ips);
    // Locality and area are not in this list, so they stay open to the user.
    for (N n : {N::Pais, N::Depto, N::Mpio, N::IPS, N::Region, N::SubReg})
        if (QComboBox* c = lista(n))
            c->setEnabled(false);
    // the region and subregion of the place, as the look-ups by name give them
    QString region;
    if (conTexto(N::Depto))
        TraerCodigoDeptoActual(codigo(N::Pais), region, lista(N::Depto)->currentText());
    // The region must be held before the subregions are loaded, because that load filters by it.
    // It is empty when the department shows no text.
    fijar(N::Region, region);
    cargar(N::SubReg, {N::Pais, N::Region, N::Depto});
    if (QComboBox* c = lista(N::Region))
        elegirCodigo(c, region);
    QString subReg;
    if (conTexto(N::Mpio))
        TraerCodigoMpioActual(subReg, codigo(N::Pais), codigo(N::Depto), lista(N::Mpio)->currentText());
    fijar(N::SubReg, subReg);
    if (QComboBox* c = lista(N::SubReg))
        elegirCodigo(c, subReg);
    // Reported only at the end, when the six codes and lists have their final values.
    for (N n : {N::Pais, N::Depto, N::Mpio, N::IPS, N::Region, N::SubReg})
        tocar(n);
    return true;
}

}  // namespace vk
