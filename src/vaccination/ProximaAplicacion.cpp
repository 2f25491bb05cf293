// The proposal of the next application of a vaccine for a person.
//
// The schedule is walked in the order of the application type ("A", then "D", then
// "R") and the number; the last recorded application is the one furthest along that
// order. A broken rule withholds the proposal in mode "A"; in mode "H" (a dose typed
// from the person's card) most rules only warn. The warn-once flags keep a message
// from repeating within one proposal and never change its outcome, and an
// application already recorded is never proposed.
#include "AvisosModulo.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "Fechas.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "ModUsrVacunacion.h"

#include <algorithm>
#include <vector>

namespace vk::ModUsrVacunacion {

bool gMsjEdadSinHistoria = false;
bool gMsjSinEsquema = false;
bool gMsjIntervalo = false;
bool gMsjIntervaloUnidad = false;
bool gMsjIntervaloUnidad2 = false;
bool gMsjEdadNoCorresponde = false;
bool gMsjEsquemaCompleto = false;
// Not a warn-once flag: LimpiarAvisosPropuesta leaves it alone, while ProponerAplicacion and
// CalcularProximaAplicacion reset it on every call.
bool gFechaVacAnterior = false;

void LimpiarAvisosPropuesta()
{
    gMsjEdadSinHistoria = false;
    gMsjSinEsquema = false;
    gMsjIntervalo = false;
    gMsjIntervaloUnidad = false;
    gMsjIntervaloUnidad2 = false;
    gMsjEdadNoCorresponde = false;
    gMsjEsquemaCompleto = false;
}

namespace {

const QString kUbicacionProxima = QStringLiteral("ModUsrVacunacion(CalcularProximaAplicacion)");
const QString kUbicacionSinHistoria = QStringLiteral("ModUsrVacunacion(ProximaAplicacion_SinHistoria)");
const QString kEdadNoCorresponde = QStringLiteral("Según el esquema, la edad no corresponde");

// The schedule order rests on the type codes sorting as text: "A" < "D" < "R". So D 3 comes before
// R 1, and D 1 before D 2. Equal pairs give false, as the standard sort and max_element require of
// a comparison.
bool antes(const QString& tipoA, int numA, const QString& tipoB, int numB)
{
    const int c = QString::compare(tipoA, tipoB);
    return c < 0 || (c == 0 && numA < numB);
}

bool antesEntrada(const EntradaEsquema* a, const EntradaEsquema* b)
{
    return antes(a->strCodTipoApli, a->intValorApli, b->strCodTipoApli, b->intValorApli);
}

// The entries in schedule order.
std::vector<const EntradaEsquema*> ordenar(const QList<EntradaEsquema>& esquema)
{
    // These point into the caller's list and own nothing: the schedule must neither change nor go
    // away while the vector is in use.
    std::vector<const EntradaEsquema*> v;
    v.reserve(size_t(esquema.size()));
    for (const EntradaEsquema& e : esquema)
        v.push_back(&e);
    std::stable_sort(v.begin(), v.end(), antesEntrada);
    return v;
}

void avisar(AvisosModulo& avisos, const QString& texto, Icono icono = Icono::Critico)
{
    avisos.informar(texto, icono);
}

// Hands the warning back unless its flag says it was given already in this proposal.
void avisarUnaVez(AvisosModulo& avisos, bool& bandera, const QString& texto, Icono icono = Icono::Critico)
{
    if (bandera)
        return;
    // Remains set across calls until LimpiarAvisosPropuesta runs, so a second proposal for the
    // same vaccine can withhold this message and still reach the same result.
    bandera = true;
    avisar(avisos, texto, icono);
}

// For failures the rules find themselves, such as a date that does not convert: no database call
// has filled Err(), so it is filled here before the report.
void fallo(const QString& ubicacion, const QString& descripcion)
{
    Err().fijar(ClaseError::Otro, descripcion);
    Mostrar_Error(ubicacion);
}

Propuesta de(const EntradaEsquema& e)
{
    return Propuesta{e.strCodTipoApli, e.intValorApli};
}

// Compares type and number and ignores the date: an application counts as recorded whenever it was
// given.
bool registrada(const Propuesta& p, const QList<AplicacionRegistrada>& historia)
{
    for (const AplicacionRegistrada& a : historia)
        if (a.strCodTipoApli == p.tipo && a.intValorApli == p.numero)
            return true;
    return false;
}

// Finds the last recorded application in the schedule and tests the entry after it, first for the
// interval and then for the age. The earlier checks end the call with an empty proposal, and their
// order matters because later steps rely on valid dates, a non-empty history and a non-empty
// schedule. The result is not yet compared with the history; ProponerAplicacion does that.
Propuesta proponer(const SolicitudPropuesta& s, const DatosVacuna& vacuna,
                   const QList<AplicacionRegistrada>& historia, AvisosModulo& avisos)
{
    // Any mode other than "H" gets the strict treatment of "A".
    const bool modoHistoria = s.modo == QLatin1String("H");
    if (vacuna.cuentas.ninguna()) {
        avisar(avisos, QStringLiteral("Esta vacuna no requiere Aplicación de R.Nacido, Dosis, ni Refuerzos"));
        return {};
    }
    const QDate nacimiento = leerFecha(s.fechaNacimiento);
    const QDate aplicacion = leerFecha(s.fechaAplicacion);
    if (!nacimiento.isValid() || !aplicacion.isValid()) {
        fallo(kUbicacionProxima, QStringLiteral("La fecha «%1» no es una fecha válida")
                                     .arg(nacimiento.isValid() ? s.fechaAplicacion : s.fechaNacimiento));
        return {};
    }
    // The same day passes, so an application on the day of birth is possible.
    if (nacimiento > aplicacion) {
        avisar(avisos, QStringLiteral("La fecha de aplicacion debe ser igual o posterior a la fecha de nacimiento"));
        return {};
    }
    // Has to come before max_element, whose result is dereferenced and would be the end iterator
    // for an empty history.
    if (historia.isEmpty())
        return ProponerSinHistoria(s.modo, vacuna, s.edad, s.unidadEdad, avisos);

    // The furthest along the schedule, not the latest by date: with R 1 recorded in 2020 and D 3
    // in 2021, this is R 1, and the elapsed time below counts from 2020.
    const AplicacionRegistrada& ultima =
        *std::max_element(historia.cbegin(), historia.cend(), [](const auto& a, const auto& b) {
            return antes(a.strCodTipoApli, a.intValorApli, b.strCodTipoApli, b.intValorApli);
        });
    // Newborn applications recorded for a vaccine that has none do not count as history.
    if (ultima.strCodTipoApli == QLatin1String("A") && vacuna.cuentas.intCantAdi == 0)
        return ProponerSinHistoria(s.modo, vacuna, s.edad, s.unidadEdad, avisos);

    const QDate fechaUltima = leerFecha(ultima.strFechaVacuna);
    if (!fechaUltima.isValid()) {
        fallo(kUbicacionProxima,
              QStringLiteral("La fecha registrada «%1» no es una fecha válida").arg(ultima.strFechaVacuna));
        return {};
    }
    const Transcurrido t = MedirTranscurrido(fechaUltima, aplicacion);
    // Two applications on the same day give 0 days and go on; the interval check deals with them.
    if (t.dias < 0) {
        avisar(avisos, QStringLiteral("Verifique, la fecha de vacuna es anterior a la ultima registrada "));
        gFechaVacAnterior = true;
        return {};
    }

    // Without this check the search below would find nothing and return silently; here the user is
    // told why.
    if (vacuna.esquema.isEmpty()) {
        avisarUnaVez(avisos, gMsjSinEsquema,
                     QStringLiteral("Esta vacuna no tiene esquema registrado, por lo tanto no puede aplicarse"));
        return {};
    }
    const std::vector<const EntradaEsquema*> esquema = ordenar(vacuna.esquema);
    size_t i = 0;
    while (i < esquema.size() && !(esquema[i]->strCodTipoApli == ultima.strCodTipoApli &&
                                   esquema[i]->intValorApli == ultima.intValorApli))
        ++i;
    // A recorded application that the schedule does not hold: nothing follows from it.
    if (i == esquema.size())
        return {};
    // The last entry has no successor. Only a new dose (1) brings the message; a modification (2)
    // ends with no proposal and no message.
    if (i + 1 == esquema.size()) {
        if (s.modoAplicacion == 1)
            avisarUnaVez(avisos, gMsjEsquemaCompleto,
                         QStringLiteral("Este usuario ya tiene el esquema completo con esta vacuna"));
        return {};
    }

    // The next entry in order, which may change type: after the last dose comes the first booster.
    // Gaps before the last application are not filled, so with only D 2 recorded the candidate is
    // D 3, not D 1.
    const EntradaEsquema& candidata = *esquema[i + 1];
    // A Null interval is a data failure, not "no interval". An entry to which none applies still
    // needs a number here; its unit " " matches no elapsed unit and so carries it past the
    // interval checks.
    if (!candidata.intIntervalo) {
        fallo(kUbicacionProxima, QStringLiteral("La aplicación %1 %2 de la vacuna no tiene intervalo")
                                     .arg(candidata.strCodTipoApli)
                                     .arg(candidata.intValorApli));
        return {};
    }
    const int n = *candidata.intIntervalo;
    const QString& unidadIntervalo = candidata.strMedida_Intervalo;
    // Completes the "too short" warnings: 2 and "M" give "2 mes(es)".
    const QString minimo = QString::number(n) + QLatin1Char(' ') + TextoUnidadIntervalo(unidadIntervalo);

    // Too short: warn once; in mode "H" the candidate still comes unless it is the same day.
    auto muyCorto = [&](bool& bandera, const QString& texto) -> Propuesta {
        avisarUnaVez(avisos, bandera, texto + minimo, Icono::Ninguno);
        // t.valor can be 0 only on the same day: below 30 days it counts the days, and from 30 on
        // it is at least 1 month.
        if (modoHistoria && t.valor != 0)
            return de(candidata);
        return {};
    };
    // Compares whole units. For an interval of 2 "M", 59 days are 1 month and too short, while 60
    // days are 2 months and enough.
    if (unidadIntervalo == t.unidad && t.valor < n)
        return muyCorto(gMsjIntervalo, QStringLiteral("Para la próxima aplicación deben existir mínimo "));
    if (unidadIntervalo == t.unidad) {
        // The interval is met in its own unit, so the age decides. The two messages below have no
        // flag and come on every call, unlike the age warning at the end of the function.
        if (EdadEnVentana(candidata, s.edad, s.unidadEdad))
            return de(candidata);
        const QString aplicacionTexto =
            TextoTipoApli(candidata.strCodTipoApli) + QLatin1Char(' ') + QString::number(candidata.intValorApli);
        if (modoHistoria) {
            avisar(avisos, QStringLiteral("Tenga en cuenta que para aplicar ") + aplicacionTexto +
                   QStringLiteral(", su edad no corresponde según el esquema"));
            return de(candidata);
        }
        avisar(avisos, QStringLiteral("No es posible aplicar ") + aplicacionTexto +
               QStringLiteral(". Según el esquema la edad no corresponde"));
        return {};
    }
    // Elapsed time in days or months means less than 365 days, short of a year without comparing
    // numbers: 200 days are 6 "M" against an interval of 1 "A".
    if (unidadIntervalo == QLatin1String("A") && (t.unidad == QLatin1String("D") || t.unidad == QLatin1String("M")))
        return muyCorto(gMsjIntervaloUnidad, QStringLiteral("Para la próxima aplicación debe(n) existir mínimo "));
    // Likewise, a result in days means fewer than 30, less than one month.
    if (unidadIntervalo == QLatin1String("M") && t.unidad == QLatin1String("D"))
        return muyCorto(gMsjIntervaloUnidad2, QStringLiteral("Para la próxima aplicación deben existir mínimo "));

    // The interval is met in a larger unit (or the entry has none): only the age remains.
    if (EdadEnVentana(candidata, s.edad, s.unidadEdad))
        return de(candidata);
    // The flag silences only the message; the line after it gives the same result whether or not
    // the warning was shown.
    avisarUnaVez(avisos, gMsjEdadNoCorresponde, kEdadNoCorresponde);
    return modoHistoria ? de(candidata) : Propuesta{};
}

}  // namespace

// Judges the first entry in schedule order by age alone, with fallbacks that depend on the mode.
// proponer also comes here when the recorded newborn applications do not count, so the result can
// be one already recorded; ProponerAplicacion filters that out, but a direct caller gets it as it
// is.
Propuesta ProponerSinHistoria(const QString& modo, const DatosVacuna& vacuna, int edad, const QString& unidad,
                              AvisosModulo& avisos)
{
    if (vacuna.esquema.isEmpty()) {
        avisar(avisos, QStringLiteral("Esta vacuna no tiene registrado el esquema de vacunación"));
        return {};
    }
    const std::vector<const EntradaEsquema*> esquema = ordenar(vacuna.esquema);
    const EntradaEsquema& primera = *esquema.front();
    if (EdadEnVentana(primera, edad, unidad))
        return de(primera);

    // Every path in this block returns, so the search for the first dose and the warn-once message
    // further down belong to the other modes. A missed "A" 1 becomes "D" 1 without a message, a
    // dose outside its window is proposed with a notice, and a schedule that starts with a booster
    // gives nothing.
    if (modo == QLatin1String("H")) {
        // From the card: a newborn application missed becomes the dose of that number.
        if (primera.strCodTipoApli == QLatin1String("A"))
            return Propuesta{QStringLiteral("D"), primera.intValorApli};
        if (primera.strCodTipoApli == QLatin1String("D")) {
            avisar(avisos, kEdadNoCorresponde, Icono::Informacion);
            return Propuesta{QStringLiteral("D"), primera.intValorApli};
        }
        return {};
    }

    // Past the newborn window, the first dose may still be in its own.
    if (primera.strCodTipoApli == QLatin1String("A") && primera.intValorApli == 1) {
        for (const EntradaEsquema* e : esquema)
            if (e->strCodTipoApli == QLatin1String("D") && e->intValorApli == 1) {
                if (EdadEnVentana(*e, edad, unidad))
                    return de(*e);
                // Dose 1 exists but its window does not fit either: no later dose is tried, and
                // the warning below follows.
                break;
            }
    }
    avisarUnaVez(avisos, gMsjEdadSinHistoria, kEdadNoCorresponde);
    return {};
}

Propuesta ProponerAplicacion(const SolicitudPropuesta& solicitud, const DatosVacuna& vacuna,
                             const QList<AplicacionRegistrada>& historia, AvisosModulo& avisos)
{
    // Reset here so that it describes this proposal and not an earlier one; proponer only ever
    // raises it.
    gFechaVacAnterior = false;
    const Propuesta p = proponer(solicitud, vacuna, historia, avisos);
    // Can happen when newborn applications were set aside as history: with A 1 recorded, a newborn
    // count of 0 and A 1 still first in the schedule, the rules would offer A 1 again. Messages
    // already handed to avisos stay there.
    if (p.hay() && registrada(p, historia))
        return {};
    return p;
}

void CalcularProximaAplicacion(const QString& modo, const QString& strNumDoc, const QString& strCodTipoId,
                               const QString& fechaNacimiento, int edad, const QString& unidad,
                               const QString& codVacuna, QString& tipoApli, int& numApli,
                               const QString& fechaAplicacion, int modoAplicacion, AvisosModulo& avisos)
{
    // Cleared first, so that the early return after a failed load leaves "" and 0 and not the
    // caller's old values.
    tipoApli.clear();
    numApli = 0;
    // ProponerAplicacion resets this too, but a failed load returns before reaching it.
    gFechaVacAnterior = false;
    DatosVacuna vacuna;
    QList<AplicacionRegistrada> historia;
    // The history is not read once the vaccine has failed to load, so the error reported is that
    // of the first failure.
    if (!CargarDatosVacuna(codVacuna, vacuna) ||
        !CargarHistoriaVacuna(strNumDoc, strCodTipoId, codVacuna, historia)) {
        Mostrar_Error(kUbicacionProxima);
        return;
    }
    // The request is filled by position. Several neighbours are QString, the two dates among them,
    // so swapping them would still compile. A vaccine without a row arrives with counts of 0 and
    // ends at the first check of proponer with a message, not an error.
    const Propuesta p = ProponerAplicacion(
        SolicitudPropuesta{modo, fechaNacimiento, fechaAplicacion, edad, unidad, modoAplicacion}, vacuna,
        historia, avisos);
    tipoApli = p.tipo;
    numApli = p.numero;
}

// Reads no history and checks neither the counts nor the dates: the schedule, the age and the mode
// alone decide.
void ProximaAplicacion_SinHistoria(const QString& modo, const QString& codVacuna, QString& tipoApli,
                                   int& numApli, int edad, const QString& unidad, AvisosModulo& avisos)
{
    tipoApli.clear();
    numApli = 0;
    DatosVacuna vacuna;
    if (!CargarDatosVacuna(codVacuna, vacuna)) {
        Mostrar_Error(kUbicacionSinHistoria);
        return;
    }
    const Propuesta p = ProponerSinHistoria(modo, vacuna, edad, unidad, avisos);
    tipoApli = p.tipo;
    numApli = p.numero;
}

Propuesta ProponerAplicacionActual(const QString& modo, RegistroVacunacionActual& registro, AvisosModulo& avisos)
{
    PacienteActual& paciente = registro.paciente;
    DosisActual& dosis = registro.dosis;
    // Nothing of an earlier proposal or age survives a call that proposes nothing.
    dosis.gAplTipoApli.clear();
    dosis.gAplNumApli = 0;
    dosis.txtDosis_R.clear();
    dosis.lbl_Dosis.clear();
    dosis.gEdadResumen = 0;
    dosis.gUnidadEdadResumen.clear();
    // A copy, because CalcularEdad may rewrite an impossible day in the text it is given.
    QString nacimiento = paciente.fechaNacimiento();
    const QString aplicacion = dosis.fechaAplicacion();
    const bool conEdad = CalcularEdad(nacimiento, aplicacion);
    // Stored before the age is tested, so a corrected birth date ("2013/02/30" to "2013/02/28") is
    // kept even when no age results.
    if (nacimiento != paciente.fechaNacimiento())
        paciente.ponerFechaNacimiento(nacimiento);
    if (!conEdad)
        return {};
    // Copied from the globals, which the next CalcularEdad overwrites. The unit changes from the
    // person form to the letter form on the way: 8 with "2" is kept as 8 with "M", the form a
    // proposal request carries.
    dosis.gEdadResumen = gEdadCalculada;
    dosis.gUnidadEdadResumen = LetraUnidad(gUnidadEdadCalculada);
    Propuesta p;
    CalcularProximaAplicacion(modo, paciente.txtDocIdentidad, paciente.gCodTipoId, nacimiento, dosis.gEdadResumen,
                              dosis.gUnidadEdadResumen, dosis.cmbCodVacuna, p.tipo, p.numero, aplicacion,
                              dosis.gModoAplicacion, avisos);
    // Without a proposal the four fields keep the empty values set at the start, while the age
    // computed above stays in the dose.
    if (p.hay()) {
        dosis.gAplTipoApli = p.tipo;
        dosis.gAplNumApli = p.numero;
        dosis.txtDosis_R = QString::number(p.numero);
        dosis.lbl_Dosis = TextoTipoApli(p.tipo);
    }
    return p;
}

}  // namespace vk::ModUsrVacunacion
