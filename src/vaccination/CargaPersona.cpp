/*
 * Loads one person's row of tblUsuarios into two places: the PersonaCargada that is returned,
 * mostly texts to show, and the PacienteActual record, mostly the codes in force. CargarPersona
 * copies the row out of the cursor, brings the stored age up to date and then runs the filling
 * steps in a fixed order, because the place look-ups use the codes that earlier steps left in the
 * record: country, department, municipality, locality, area. The regime and the zone also travel
 * through the globals gEpsMarcadaRegimen and gCodZona. Lists are requested, and the one question
 * is asked, through the caller's ListasPersona.
 */
#include "CargaPersona.h"

#include "Conexion.h"
#include "Fechas.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "Listas.h"
#include "ModActuali_tblBasicas.h"
#include "UsuarioVacunacion.h"

#include <array>
#include <string_view>

namespace vk {

namespace mu = ModUsrVacunacion;

namespace {

// The columns of a person's row that the load reads, in the order it selects them.
// The row is read in place by position (no generic row of variants looked up by name):
// a column is named where it is read and its position found while compiling.
constexpr std::array<std::u16string_view, 32> kColumnasPersona{
    u"dtmFecNac",
    u"strNumDoc",
    u"strCodTipoId",
    u"dtmFUM",
    u"strCodPais",
    u"strCodRegion",
    u"strCodTipoUsr",
    u"strNomPadres",
    u"strObservaciones",
    u"strCodAdmin",
    u"strNombre1",
    u"strApellido1",
    u"strNombre2",
    u"strApellido2",
    u"strSexo",
    u"intMesesEmb",
    u"logEmbarazada",
    u"strCodDepto",
    u"strCodMpio",
    u"strCodSubReg",
    u"strZona",
    u"strCodLocali",
    u"strCodArea",
    u"strDirUsu",
    u"strTelsUsu",
    u"dtmFechAct",
    u"dtmFechIngreso",
    u"logUsrActivo",
    u"strCodConglomerado",
    u"strCodEtnia",
    u"strCodGrupoPob",
    u"strUnidadMediEdad"};

// Gives the position of a column in kColumnasPersona, which is also its position in the SELECT:
// dtmFecNac gives 0, strCodTipoId gives 2. Being consteval, it costs nothing at run time and
// accepts only names known while compiling.
consteval int colPersona(std::u16string_view nombre)
{
    for (size_t i = 0; i < kColumnasPersona.size(); ++i)
        if (kColumnasPersona[i] == nombre)
            return int(i);
    // A throw cannot be part of a constant expression, so a misspelt or unlisted column stops the
    // build instead of reading a wrong position.
    throw "columna no leída por la carga de la persona";
}

// The text is built once, at the first call, from the same array that colPersona searches, so the
// two orders cannot drift apart. When a column is added, the array's size must grow with it; a
// size larger than the number of names would put an empty name in the SELECT.
const QString& sqlPersona()
{
    static const QString sql = [] {
        QStringList columnas;
        for (std::u16string_view c : kColumnasPersona)
            columnas.append(QString::fromUtf16(c.data(), qsizetype(c.size())));
        return QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")) +
               QStringLiteral(" FROM tblUsuarios WHERE strNumDoc = ? AND strCodTipoId = ?");
    }();
    return sql;
}

// A person's row as the load reads it: every column as text and whether it is NULL,
// and the number and yes/no columns as such.
struct PersonaLeida {
    // Copies the whole row while the cursor stands on it, because the load goes on using it after
    // the walk has ended and while other statements run.
    explicit PersonaLeida(const FilaCursor& c)
    {
        for (int i = 0; i < int(kColumnasPersona.size()); ++i) {
            nulo_[size_t(i)] = c.esNulo(i);
            texto_[size_t(i)] = c.texto(i);
        }
        // Only the columns named here get a number. Calling entero() for another column compiles
        // and gives 0, so a new numeric column must be added to this list.
        for (int i : {colPersona(u"intMesesEmb"), colPersona(u"strCodEtnia"), colPersona(u"strCodGrupoPob")})
            enteros_[size_t(i)] = c.entero(i);
        // The same holds for yes/no columns: one that is not named here reads as false.
        for (int i : {colPersona(u"logEmbarazada"), colPersona(u"logUsrActivo")})
            logicos_[size_t(i)] = c.logico(i);
    }
    // The reference points into this object and is good only as long as the object lives.
    const QString& texto(int i) const { return texto_[size_t(i)]; }
    bool nulo(int i) const { return nulo_[size_t(i)]; }
    qint64 entero(int i) const { return enteros_[size_t(i)]; }
    bool logico(int i) const { return logicos_[size_t(i)]; }

private:
    std::array<QString, kColumnasPersona.size()> texto_;
    std::array<bool, kColumnasPersona.size()> nulo_{};
    std::array<qint64, kColumnasPersona.size()> enteros_{};
    std::array<bool, kColumnasPersona.size()> logicos_{};
};


// Age at today, written back with the pregnancy; a birth date that gives no age gives
// none and writes none. False when the age could not be stored.
bool edadAHoy(const PersonaLeida& f, const QDate& hoy, PersonaCargada& r)
{
    // The date is corrected in a local copy and read again. The correction serves the age alone:
    // CargarPersona later hands over the birth date as the row holds it.
    if (!f.nulo(colPersona(u"dtmFecNac"))) {
        QString nac = f.texto(colPersona(u"dtmFecNac"));
        QDate fecha = leerFecha(nac);
        if (!fecha.isValid() && mu::CorregirDiaImposible(nac))
            fecha = leerFecha(nac);
        r.edad = fecha.isValid() ? mu::EdadEntre(fecha, hoy) : std::nullopt;
        // With no age the two globals keep their earlier values, so r.edad is what tells whether
        // this person has one.
        if (r.edad) {
            mu::gEdadCalculada = r.edad->valor;
            mu::gUnidadEdadCalculada = r.edad->unidad;
            if (!mu::ActualizarEdadUsr(f.texto(colPersona(u"strNumDoc")), f.texto(colPersona(u"strCodTipoId")),
                                       r.edad->valor, r.edad->unidad))
                return false;
        }
    }
    // Runs with or without a birth date, and its outcome does not stop the load; only a failed
    // write of the age does.
    if (!f.nulo(colPersona(u"dtmFUM")))
        mu::ActualizarEmbarazoUsr(f.texto(colPersona(u"strNumDoc")), f.texto(colPersona(u"strCodTipoId")),
                                  f.texto(colPersona(u"dtmFUM")), hoy);
    return true;
}

// Identification, country, regime and insurer.
void identificacionYRegimen(const PersonaLeida& f, PacienteActual& p, ListasPersona& listas, PersonaCargada& r)
{
    if (!f.nulo(colPersona(u"strCodTipoId"))) {
        r.tipoDoc = TraerNombre(QStringLiteral("tblTiposIdentificacion"), QStringLiteral("strDescripcion"),
                                {{QStringLiteral("strCodTipoId"), f.texto(colPersona(u"strCodTipoId"))}});
        // The code enters the record only when its type has a name. Otherwise gCodTipoId is
        // emptied, while gCodTipoIdAnt keeps what it held.
        if (!r.tipoDoc.isEmpty()) {
            p.gCodTipoId = f.texto(colPersona(u"strCodTipoId"));
            p.gCodTipoIdAnt = p.gCodTipoId;
        } else {
            p.gCodTipoId.clear();
        }
    }
    r.numDoc = f.texto(colPersona(u"strNumDoc"));
    // A country without a name leaves gUsrCodPais as it was, and the place look-ups further on use
    // whatever it holds.
    if (!f.nulo(colPersona(u"strCodPais"))) {
        r.pais = TraerNombre(QStringLiteral("tblPaises"), QStringLiteral("strNomPais"),
                             {{QStringLiteral("strCodPais"), f.texto(colPersona(u"strCodPais"))}});
        if (!r.pais.isEmpty())
            p.gUsrCodPais = f.texto(colPersona(u"strCodPais"));
    }
    if (!f.nulo(colPersona(u"strCodRegion")))
        p.gUsrCodRegion = f.texto(colPersona(u"strCodRegion"));
    // Lowered first so that the answer for the person loaded before does not carry over when this
    // one has no regime or an unnamed one.
    gEpsMarcadaRegimen = false;
    if (!f.nulo(colPersona(u"strCodTipoUsr"))) {
        r.regimen = TraerNombre(QStringLiteral("tblTiposUsuario"), QStringLiteral("strNomTipoUsr"),
                                {{QStringLiteral("strCodTipoUsr"), f.texto(colPersona(u"strCodTipoUsr"))}});
        if (!r.regimen.isEmpty()) {
            p.gAntTipoUsuario = r.regimen;
            p.gCodTipoUsr = f.texto(colPersona(u"strCodTipoUsr"));
            // Only a regime with insurers lets the person's insurer be shown or asked about.
            if (listas.eps(gCodPais, p.gCodTipoUsr) > 0)
                gEpsMarcadaRegimen = true;
        }
    }
    if (!f.nulo(colPersona(u"strNomPadres")))
        r.nomPadres = f.texto(colPersona(u"strNomPadres"));
    if (!f.nulo(colPersona(u"strObservaciones")))
        r.observaciones = f.texto(colPersona(u"strObservaciones"));
    // A person without an insurer leaves here, with gCodAdmin, gCodAdminAnt and r.eps untouched.
    if (f.nulo(colPersona(u"strCodAdmin")))
        return;
    const QString cod = f.texto(colPersona(u"strCodAdmin"));
    p.gCodAdmin = cod;
    const QString nombre = TraerNombre(QStringLiteral("tblEntidadesAdmin"), QStringLiteral("strNomAdmin"),
                                       {{QStringLiteral("strCodAdmin"), cod}});
    // Keeps the stored code even when gCodAdmin is replaced below, so that a "yes" to the question
    // can put it back.
    p.gCodAdminAnt = cod;
    // A regime without insurers gives EPS000 and no question. Under a regime with insurers, a
    // named insurer that covers it is shown, and one without a name keeps its code but shows
    // nothing.
    if (!gEpsMarcadaRegimen) {
        p.gCodAdmin = QStringLiteral("EPS000");
    } else if (!nombre.isEmpty()) {
        if (EpsMarcadaConRegimen(gCodPais, cod, f.texto(colPersona(u"strCodTipoUsr")))) {
            r.eps = nombre;
        } else {
            // Whatever the answer, r.eps stays unset and epsSinElegir is raised. The answer
            // decides only the code in the record: yes keeps the stored one, no gives EPS000.
            const bool sigue = listas.preguntar(
                QStringLiteral("La administradora ") + nombre + QStringLiteral(" no cubre usuarios tipo ") +
                r.regimen + QStringLiteral("\n ¿ Desea que este usuario siga asociado a esta administradora ?"));
            p.gCodAdmin = sigue ? p.gCodAdminAnt : QStringLiteral("EPS000");
            r.epsSinElegir = true;
        }
    }
}

// Department, municipality and zone.
void deptoMpioYZona(const PersonaLeida& f, PacienteActual& p, ListasPersona& listas, PersonaCargada& r)
{
    if (!f.nulo(colPersona(u"strCodDepto"))) {
        const QString nombre = TraerNombre(QStringLiteral("tblDeptos"), QStringLiteral("strNomDepto"),
                                           {{QStringLiteral("strCodPais"), p.gUsrCodPais},
                                            {QStringLiteral("strCodDepto"), f.texto(colPersona(u"strCodDepto"))}});
        // Department code and region are taken only once the name is found, since the municipality
        // and locality look-ups filter by them.
        if (!nombre.isEmpty()) {
            listas.deptosSiFalta(p.gUsrCodPais, nombre);
            r.depto = nombre;
            p.gAntDepto = nombre;
            p.gAntDepto_R = nombre;
            p.gUsrCodDepto = f.texto(colPersona(u"strCodDepto"));
            p.gUsrCodRegion = f.texto(colPersona(u"strCodRegion"));
        }
    }
    // Each list below is given its entries with the person's one already chosen: an
    // editable list emptied by its fill and given the same text again lays it out twice.
    const QString nombreMpio = f.nulo(colPersona(u"strCodMpio"))
                                   ? QString()
                                   : TraerNombre(QStringLiteral("tblMpios"), QStringLiteral("strNomMpio"),
                                                 {{QStringLiteral("strCodPais"), p.gUsrCodPais},
                                                  {QStringLiteral("strCodDepto"), p.gUsrCodDepto},
                                                  {QStringLiteral("strCodMpio"), f.texto(colPersona(u"strCodMpio"))}});
    // The list is requested even when the person has no municipality or its name is not found; the
    // name to choose is then empty.
    listas.municipios({{QStringLiteral("strCodPais"), p.gUsrCodPais}, {QStringLiteral("strCodDepto"), p.gUsrCodDepto}},
                      nombreMpio);
    if (!f.nulo(colPersona(u"strCodMpio")) && !nombreMpio.isEmpty()) {
        r.mpio = nombreMpio;
        p.gAntMpio = nombreMpio;
        p.gAntMpio_R = nombreMpio;
        p.gUsrCodMpio = f.texto(colPersona(u"strCodMpio"));
        p.gUsrCodSubReg = f.texto(colPersona(u"strCodSubReg"));
    }
    const QString zona = f.texto(colPersona(u"strZona"));
    // Four stored letters become two: B counts as U and V counts as R. Any other text changes none
    // of the three targets. localidadYArea filters its list by gCodZona, so the zone must be
    // settled before it runs.
    if (zona == QLatin1String("U") || zona == QLatin1String("B"))
        r.zona = p.gUsrZona = gCodZona = QStringLiteral("U");
    else if (zona == QLatin1String("R") || zona == QLatin1String("V"))
        r.zona = p.gUsrZona = gCodZona = QStringLiteral("R");
}

// The person's entry of a list that came with `entradas` entries: chosen, with its
// name and code in the record, when the list has any; none in the record when it has
// none. A code whose name was not found (or no code) leaves the record as it was.
void elegirDeLista(const QString& nombre, int entradas, const QString& codigo, QString& nombreRegistro,
                   QString& codigoRegistro, QString& aElegir)
{
    if (nombre.isEmpty())
        return;
    // A name can be found while the list is empty: the locality list also filters by locality
    // type, which the name's look-up does not. The record is then emptied, so it holds no code
    // that the list does not offer.
    if (entradas == 0) {
        nombreRegistro.clear();
        codigoRegistro.clear();
    } else {
        aElegir = nombre;
        nombreRegistro = nombre;
        codigoRegistro = codigo;
    }
}

// Locality and area, each list of the place the record holds by now.
void localidadYArea(const PersonaLeida& f, PacienteActual& p, ListasPersona& listas, PersonaCargada& r)
{
    // Needs the codes that identificacionYRegimen and deptoMpioYZona put in the record, so it
    // cannot be built before both have run.
    const Condiciones lugar{{QStringLiteral("strCodPais"), p.gUsrCodPais},
                            {QStringLiteral("strCodRegion"), p.gUsrCodRegion},
                            {QStringLiteral("strCodDepto"), p.gUsrCodDepto},
                            {QStringLiteral("strCodSubReg"), p.gUsrCodSubReg},
                            {QStringLiteral("strCodMpio"), p.gUsrCodMpio}};
    // The list is of the zone's locality type (the name's look-up clears the zone).
    const Condiciones localidades = lugar + Condiciones{{QStringLiteral("strCodTipolocal"), gCodZona}};
    const QString& codLocali = f.texto(colPersona(u"strCodLocali"));
    const QString nombreLocali =
        codLocali.isEmpty() ? QString()
                            : TraerNombre(QStringLiteral("tblLocalidades"), QStringLiteral("strNomLocali"),
                                          lugar + Condiciones{{QStringLiteral("strCodLocali"), codLocali}});
    const int hayLocalidades = listas.localidades(localidades, nombreLocali);
    // Tells that the row has a locality code, not that the code was named or listed. Without one
    // the area is skipped too: its list is not requested and the record's locality and area stay
    // as they were.
    r.hayLocalidad = !codLocali.isEmpty();
    if (!r.hayLocalidad)
        return;
    elegirDeLista(nombreLocali, hayLocalidades, codLocali, p.gAntLocali, p.gUsrCodLocali, r.locali);
    const QString& codArea = f.texto(colPersona(u"strCodArea"));
    // Must follow the choice of the locality, because it filters by gUsrCodLocali, which
    // elegirDeLista may just have set or emptied.
    const QString area = codArea.isEmpty() ? QString()
                                           : TraerNombre(QStringLiteral("tblAreas"), QStringLiteral("strNomArea"),
                                                         {{QStringLiteral("strCodPais"), p.gUsrCodPais},
                                                          {QStringLiteral("strCodDepto"), p.gUsrCodDepto},
                                                          {QStringLiteral("strCodMpio"), p.gUsrCodMpio},
                                                          {QStringLiteral("strCodLocali"), p.gUsrCodLocali},
                                                          {QStringLiteral("strCodArea"), codArea}});
    const int hayAreas = listas.areas(lugar + Condiciones{{QStringLiteral("strCodLocali"), p.gUsrCodLocali}}, area);
    elegirDeLista(area, hayAreas, codArea, p.gAntArea, p.gCodArea, r.area);
}

// Contact, dates of the record, activity, conglomerate, ethnicity and population group.
void restoDelRegistro(const PersonaLeida& f, PacienteActual& p, ListasPersona& listas, PersonaCargada& r)
{
    r.direccion = f.texto(colPersona(u"strDirUsu"));
    r.telefono = f.texto(colPersona(u"strTelsUsu"));
    r.fechaAct = f.texto(colPersona(u"dtmFechAct"));
    r.fechaIng = f.texto(colPersona(u"dtmFechIngreso"));
    // A NULL leaves r.activo at its initial value instead of turning it into "not active".
    if (!f.nulo(colPersona(u"logUsrActivo")))
        r.activo = f.logico(colPersona(u"logUsrActivo"));
    const QString& codConglo = f.texto(colPersona(u"strCodConglomerado"));
    const QString conglomerado = codConglo.isEmpty()
                                     ? QString()
                                     : TraerNombre(QStringLiteral("tblConglomerados"), QStringLiteral("strNom"),
                                                   {{QStringLiteral("strCod"), codConglo}});
    listas.conglomerados(conglomerado);
    // Emptied first so that a person without a conglomerate does not keep the code of the one
    // before. Unlike locality and area, the code is kept even when its name was not found.
    p.gCodConglomerado.clear();
    if (!codConglo.isEmpty()) {
        p.gCodConglomerado = codConglo;
        r.conglomerado = conglomerado;
    }
    // Ethnicity and population group of this person, with the defaults for none.
    const int etnia = int(f.entero(colPersona(u"strCodEtnia")));
    const int grupoPob = int(f.entero(colPersona(u"strCodGrupoPob")));
    // NULL and 0 both mean none: a stored 0 becomes 6, a stored 3 stays 3. The population group
    // works alike, with 5 as its default.
    p.gCodEtnia = f.nulo(colPersona(u"strCodEtnia")) || etnia == 0 ? 6 : etnia;
    p.gCodGrupoPob = f.nulo(colPersona(u"strCodGrupoPob")) || grupoPob == 0 ? 5 : grupoPob;
    // The age group is found again by the window, for the age at today only.
    p.gCodGrupoEdadUsr.clear();
    // This is the unit the row held before edadAHoy wrote today's age; the unit for today is in
    // r.edad.
    r.unidadGuardada = f.texto(colPersona(u"strUnidadMediEdad"));
}

}  // namespace

// Ends in one of four states: Fallo, NoRegistrada, Detenida or Cargada. In the first three neither
// the record `p` nor the lists have been touched, so the caller still has the previous person's
// data in them.
PersonaCargada CargarPersona(const QString& numDoc, const QString& codTipoId, PacienteActual& p,
                             ListasPersona& listas, const QDate& hoy)
{
    PersonaCargada r;
    std::optional<PersonaLeida> fila;
    // Returning false ends the walk after the first row and is not a failure; `ok` tells only
    // whether the statement ran.
    const bool ok = gConexion.recorrerCursor(sqlPersona(), {numDoc, codTipoId}, [&fila](const FilaCursor& c) {
        fila.emplace(c);
        return false;
    });
    // Tested before `fila`, because a failed statement also leaves it empty and would pass for a
    // person who is not registered.
    if (!ok) {
        r.estado = PersonaCargada::Estado::Fallo;
        r.ubicacionFallo = QStringLiteral("ModUsrVacunacion(TraerDatosUsuario)");
        return r;
    }
    if (!fila) {
        r.estado = PersonaCargada::Estado::NoRegistrada;
        return r;
    }
    const PersonaLeida& f = *fila;
    // Comes before the first step that writes to `p`, so a failed write of the age cannot leave
    // the record half filled.
    if (!edadAHoy(f, hoy, r)) {
        r.estado = PersonaCargada::Estado::Detenida;
        return r;
    }
    r.estado = PersonaCargada::Estado::Cargada;
    identificacionYRegimen(f, p, listas, r);
    // Names, birth date, sex and pregnancy, as read
    r.nombre1 = f.texto(colPersona(u"strNombre1"));
    r.apellido1 = f.texto(colPersona(u"strApellido1"));
    r.nombre2 = f.texto(colPersona(u"strNombre2"));
    r.apellido2 = f.texto(colPersona(u"strApellido2"));
    r.fecNac = f.nulo(colPersona(u"dtmFecNac")) ? QString() : f.texto(colPersona(u"dtmFecNac"));
    r.sexo = f.texto(colPersona(u"strSexo"));
    // Any other text still goes into r.sexo as read, but the record keeps the sex it had.
    if (r.sexo == QLatin1String("F") || r.sexo == QLatin1String("M"))
        p.gUsrSexo = r.sexo;
    // The months and the flag come from the copy made before edadAHoy ran the pregnancy update.
    r.mesesEmb = int(f.entero(colPersona(u"intMesesEmb")));
    r.embarazada = f.logico(colPersona(u"logEmbarazada"));
    r.fum = f.texto(colPersona(u"dtmFUM"));
    // These steps cannot trade places: this one needs the country from identificacionYRegimen, and
    // localidadYArea needs the department, municipality and zone set here.
    deptoMpioYZona(f, p, listas, r);
    localidadYArea(f, p, listas, r);
    restoDelRegistro(f, p, listas, r);
    return r;
}

}  // namespace vk
