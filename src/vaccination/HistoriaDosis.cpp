// The application record of a dose, the other vaccines of its biological and the
// appointment it fulfils.
#include "RutaDosis.h"

#include "Conexion.h"
#include "ErrorActual.h"
#include "Fechas.h"
#include "procedimientos/Procedimientos.h"

#include <QDate>

namespace vk::ModUsrVacunacion {

// Names the procedure that failed, ready to be reported. The first failure writes it and later
// ones leave it alone, so it must be empty before a run that reads it as a sign of failure, as
// ActualizarFechasVac_MismoBiol does.
QString gUbicacionFallo;

namespace {

// Gives back false so that a caller can note the place and leave in one statement. The innermost
// procedure gets here first: when the UPDATE of Cumplir_Cita fails under Grabar_Historia, the text
// stays "ModUsrVacunacion(Cumplir_Cita)" while the callers pass the false upwards.
bool fallo(const char* procedimiento)
{
    if (gUbicacionFallo.isEmpty())
        gUbicacionFallo = QStringLiteral("ModUsrVacunacion(%1)").arg(QLatin1String(procedimiento));
    return false;
}

const QString kVacunaRecienNacido = QStringLiteral("BA1374");
// A dose of this biological recorded at 10 years or more brings a second record, of
// kVacunaCompanera, with the same application type and number (see ActualizarHistoria).
const QString kBiolCompanero = QStringLiteral("J07AV043701");
const QString kVacunaCompanera = QStringLiteral("TD0002");

}  // namespace

// The appointment is found by its whole key: place, institution, person, vaccine, application type
// and number. A wrong part of the key therefore goes unnoticed, because no matching row still
// gives true.
bool Cumplir_Cita(const QString& pais, const QString& depto, const QString& mpio, const QString& ips,
                  const QString& numDoc, const QString& tipoDoc, const QString& codVacuna, const QString& tipoApli,
                  int numApli, const QString& fecha)
{
    // Stamping no row is no failure: a dose without an appointment is the usual case.
    if (!gConexion.ejecutar(QStringLiteral("UPDATE tblCitas SET dtmFechaCumplida = ? WHERE strCodPais = ?"
                                           " AND strCodDepto = ? AND strCodMpio = ? AND strCodPrestador = ?"
                                           " AND strNumDoc = ? AND strTipoDoc = ? AND strCodVacuna = ?"
                                           " AND strTipoAplic = ? AND intNumApli = ?"),
                            {fecha, pais, depto, mpio, ips, numDoc, tipoDoc, codVacuna, tipoApli, numApli}))
        return fallo("Cumplir_Cita");
    return true;
}

// Vaccine, type and number come as parameters and not from r.dosis, because callers also write
// other vaccines with the data of the same dose. The record goes first and the appointment after
// it, so a failed record stamps no appointment.
bool Grabar_Historia(const RegistroVacunacionActual& r, const QString& codVacuna, const QString& tipoApli,
                     int numApli, int edad, const QString& unidad, const QString& fecha, int modo)
{
    const PacienteActual& p = r.paciente;
    const DosisActual& d = r.dosis;
    const bool embarazada = p.optF && p.optSI;
    const bool aplicada = d.gAplicacionHistorica;
    // Bill number and value go with the record just when gAplicacionHistorica is set; otherwise
    // they are stored as empty and "0". A blank value also becomes "0", so the procedure gets a
    // figure in both cases.
    const QString factura = aplicada ? d.txtNumFac : QString();
    const QString valor = aplicada && !d.txtVrProc.trimmed().isEmpty() ? d.txtVrProc.trimmed() : QStringLiteral("0");
    const QString ambito = d.gCodAmbito.trimmed().isEmpty() ? QStringLiteral("1") : d.gCodAmbito;
    // A newborn dose of this vaccine is kept as a dose; its appointment keeps "A".
    const QString tipoGuardado =
        codVacuna == kVacunaRecienNacido && tipoApli == QLatin1String("A") ? QStringLiteral("D") : tipoApli;
    // Both procedures take the same argument list, so one call serves both. Mode 2 modifies the
    // stored record; other modes insert a new one.
    auto grabar = modo == 2 ? &sp_ModificarHistoria : &sp_IngresarHistoria;
    if (!grabar(d.gCodIPS_R, p.txtDocIdentidad, p.gCodTipoId, p.gCodAdmin, edad, unidad, embarazada, factura,
                p.gCodTipoUsr, fecha, d.gAplCodBiol, codVacuna, tipoGuardado, numApli, d.gAplNomVacunador,
                d.gAplCodVacunador, d.gAplCodVia, d.gAplCodSitio, d.gCodJeringa, d.gAplCodLote, d.gAplNomLab,
                d.gAplCodBiolReg, aplicada, ambito, QString(), valor, d.gAplObservaciones, d.gHisLoteJer,
                d.gHisCodLabJer, d.gHisNomLabJer, d.gHisSectorJer, d.gHisSectorBiol, p.gCodEtnia, p.gCodGrupoPob,
                p.gCodConglomerado))
        return fallo("Grabar_Historia");
    return Cumplir_Cita(d.gCodPais_R, d.gCodDepto_R, d.gCodMpio_R, d.gCodIPS_R, p.txtDocIdentidad, p.gCodTipoId,
                        codVacuna, tipoApli, numApli, fecha);
}

namespace {

// The other vaccines of the biological.
bool vacunasDelBiologico(const QString& codBiol, const QString& codVacuna, QStringList& vacunas)
{
    // The dose's own vaccine is skipped, as the caller has written it already. Names are appended,
    // so the list must come in empty; the ORDER BY keeps the order of the writes the same from run
    // to run.
    bool ok = true;
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT strCodVacuna FROM tblVacunaXBiol WHERE strCodBiol = ? ORDER BY strCodVacuna"),
        {codBiol}, &ok);
    for (const Fila& f : filas)
        if (f.texto(u"strCodVacuna") != codVacuna)
            vacunas.append(f.texto(u"strCodVacuna"));
    return ok;
}

// Mode 2: the other vaccines' records of the biological written with the dose on its
// original date are rewritten with the modified dose's data, each keeping its own
// application type and number.
bool reescribirOtrasVacunas(RegistroVacunacionActual& r, int edad, const QString& unidad, const QString& fecha,
                            const QString& fechaOriginal)
{
    const DosisActual& d = r.dosis;
    QStringList vacunas;
    if (!vacunasDelBiologico(d.gAplCodBiolReg, d.gAplCodVacunaReg, vacunas))
        return fallo("ActualizarHistoria");
    // One vaccine can have several records on that date, so the inner loop rewrites each with the
    // type and number it was stored under. The search uses the original date, since these records
    // have not been touched yet when the dose itself already holds the new one.
    for (const QString& v : vacunas) {
        bool ok = true;
        const Filas filas = gConexion.consultar(
            QStringLiteral("SELECT strCodTipoApli, intValorApli FROM tblHistoria_Vac WHERE strNumDoc = ?"
                           " AND strCodTipoId = ? AND strCodVacuna = ? AND strCodBiol = ? AND strFechaVacuna = ?"),
            {r.paciente.txtDocIdentidad, r.paciente.gCodTipoId, v, d.gAplCodBiolReg, fechaOriginal}, &ok);
        if (!ok)
            return fallo("ActualizarHistoria");
        for (const Fila& f : filas)
            if (!Grabar_Historia(r, v, f.texto(u"strCodTipoApli"), int(f.entero(u"intValorApli")), edad, unidad,
                                 fecha, 2))
                return false;
    }
    return true;
}

}  // namespace

// Writes the dose, its companion, the person's update date and then the other vaccines of the
// biological. It opens no transaction, so after a false the earlier writes are undone only if the
// caller holds one.
bool ActualizarHistoria(RegistroVacunacionActual& r, const QString& modo, int edad, const QString& unidad,
                        const QString& fecha, const QString& fechaOriginal)
{
    DosisActual& d = r.dosis;
    const QString vacuna = d.gAplCodVacunaReg;
    if (!Grabar_Historia(r, vacuna, d.gAplTipoApli, d.gAplNumApli, edad, unidad, fecha, d.gModoAplicacion))
        return false;
    // Age and unit count together: 10 with unit "1" (years) writes the companion, 9 years does
    // not, and neither does 120 with unit "2" (months).
    if (d.gAplCodBiolReg == kBiolCompanero && edad >= 10 && unidad == QLatin1String("1") &&
        !Grabar_Historia(r, kVacunaCompanera, d.gAplTipoApli, d.gAplNumApli, edad, unidad, fecha,
                         d.gModoAplicacion))
        return false;
    const QString hoy = textoFecha(QDate::currentDate());
    if (!gConexion.ejecutar(
            QStringLiteral("UPDATE tblUsuarios SET dtmFechAct = ? WHERE strNumDoc = ? AND strCodTipoId = ?"),
            {hoy, r.paciente.txtDocIdentidad, r.paciente.gCodTipoId}))
        return fallo("ActualizarHistoria");
    // Changed after the UPDATE has succeeded, so the copy in memory does not run ahead of the row.
    r.paciente.txtFechaAct = hoy;
    if (d.gModoAplicacion == 1) {
        // The pass leaves the last application it worked out in the dose's globals;
        // the dose keeps its own.
        const QString tipo = d.gAplTipoApli;
        const int numero = d.gAplNumApli;
        const bool ok = ActualizarFechasVac_MismoBiol(r, modo, edad, unidad, fecha);
        // Put back before the result is returned, so that a failed pass restores them too.
        d.gAplTipoApli = tipo;
        d.gAplNumApli = numero;
        return ok;
    }
    // Without an original date the dose is taken as not moved. For a dose moved from 2020/03/01 to
    // 2020/03/05, the other records are looked up on 2020/03/01 and rewritten with 2020/03/05.
    if (d.gModoAplicacion == 2)
        return reescribirOtrasVacunas(r, edad, unidad, fecha, fechaOriginal.isEmpty() ? fecha : fechaOriginal);
    return true;
}

// Deletes one application by its full key. The appointment it fulfilled keeps its date, as
// tblCitas is not touched here.
bool Eliminar_AplicacionHistoria(const QString& numDoc, const QString& tipoId, const QString& codVacuna,
                                 const QString& tipoApli, int numApli)
{
    if (!gConexion.ejecutar(QStringLiteral("DELETE FROM tblHistoria_Vac WHERE strNumDoc = ? AND strCodTipoId = ?"
                                           " AND strCodVacuna = ? AND strCodTipoApli = ? AND intValorApli = ?"),
                            {numDoc, tipoId, codVacuna, tipoApli, numApli}))
        return fallo("Eliminar_AplicacionHistoria");
    return true;
}

bool Eliminar_HistoriaCompleta(const QString& numDoc, const QString& tipoId)
{
    bool ok = true;
    const qint64 dosis =
        gConexion
            .escalar(QStringLiteral("SELECT COUNT(*) FROM tblHistoria_Vac WHERE strNumDoc = ? AND strCodTipoId = ?"),
                     {numDoc, tipoId}, &ok)
            .toLongLong();
    // The procedure runs only when there are doses to delete. A person without doses goes straight
    // on to the reset of the schedule flag, and a failed count stops before either.
    if (!ok || (dosis > 0 && !sp_EliminarHistoriaCompleta(numDoc, tipoId)))
        return fallo("Eliminar_HistoriaCompleta");
    if (!gConexion.ejecutar(QStringLiteral("UPDATE tblUsuarios SET logEsquemaCompleto = ? WHERE strNumDoc = ?"
                                           " AND strCodTipoId = ?"),
                            {false, numDoc, tipoId}))
        return fallo("Eliminar_HistoriaCompleta");
    return true;
}

// ------------------------------------------------------------------ other vaccines of one biological

Propuesta SiguienteAplicacionMismoBiol(const QString& tipo, int numero, int nA, int nD, int nR)
{
    // The order of the tests matters. With nA = 1, nD = 3 and nR = 2 the chain is A1, D1, D2, D3,
    // R1, R2 and then nothing. A "D" reaches the last test only when its number is not below nD,
    // so boosters start after the final dose.
    if (tipo == QLatin1String("A") && nD >= 1 && numero == nA)
        return {QStringLiteral("D"), 1};
    if (tipo == QLatin1String("D") && numero < nD)
        return {QStringLiteral("D"), numero + 1};
    if (tipo == QLatin1String("R") && numero < nR)
        return {QStringLiteral("R"), numero + 1};
    if (tipo == QLatin1String("D") && nR > 0)
        return {QStringLiteral("R"), 1};
    return {};
}

// The highest number of each type in the schedule serves as its count. The three outputs are set
// to 0 first, so a type the schedule lacks reads as 0; after a failed query they keep what the
// caller had in them.
bool TraerNumAplicaciones(const QString& codVacuna, int& nA, int& nD, int& nR)
{
    bool ok = true;
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT strCodTipoApli, MAX(intValorApli) AS MaxApli FROM tblEsquemasVac"
                       " WHERE strCodVacuna = ? GROUP BY strCodTipoApli"),
        {codVacuna}, &ok);
    if (!ok)
        return fallo("TraerNumAplicaciones");
    nA = nD = nR = 0;
    for (const Fila& f : filas) {
        const QString t = f.texto(u"strCodTipoApli");
        const int n = int(f.entero(u"MaxApli"));
        if (t == QLatin1String("A"))
            nA = n;
        else if (t == QLatin1String("D"))
            nD = n;
        else if (t == QLatin1String("R"))
            nR = n;
    }
    return true;
}

// Gives the first row of the schedule that differs from the application passed in, and writes it
// into tipo and numero. TraerPrimerTipoAplicacion passes the first row, so it gets the second:
// with rows D1, D2, R1, D1 leads to D2. An empty result means no such row or a failed query;
// gUbicacionFallo tells which.
QString TraerSiguienteAplicacionEsquema(const QString& codVacuna, QString& tipo, int& numero)
{
    bool ok = true;
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT strCodTipoApli, intValorApli FROM tblEsquemasVac WHERE strCodVacuna = ?"
                       " ORDER BY strCodTipoApli, intValorApli"),
        {codVacuna}, &ok);
    if (!ok) {
        fallo("TraerSiguienteAplicacionEsquema");
        return QString();
    }
    for (const Fila& f : filas) {
        const QString t = f.texto(u"strCodTipoApli");
        const int n = int(f.entero(u"intValorApli"));
        if (t != tipo || n != numero) {
            tipo = t;
            numero = n;
            return t;
        }
    }
    return QString();
}

// Returns the type of the first application when the age allows it, otherwise that of the second,
// whose age is not checked here. The caller does its own check, for number 1 of the type returned.
QString TraerPrimerTipoAplicacion(int edad, const QString& unidad, const QString& codVacuna)
{
    bool ok = true;
    const std::optional<Fila> primera = gConexion.primeraFila(
        QStringLiteral("SELECT strCodTipoApli, intValorApli FROM tblEsquemasVac WHERE strCodVacuna = ?"
                       " ORDER BY strCodTipoApli, intValorApli"),
        {codVacuna}, &ok);
    if (!ok) {
        fallo("TraerPrimerTipoAplicacion");
        return QString();
    }
    if (!primera || primera->esNulo(u"strCodTipoApli"))
        return QString();
    QString tipo = primera->texto(u"strCodTipoApli");
    int numero = int(primera->entero(u"intValorApli"));
    if (Edad_Permitida(codVacuna, edad, unidad, numero, tipo))
        return tipo;
    return TraerSiguienteAplicacionEsquema(codVacuna, tipo, numero);
}

bool ActualizarFechasVac_MismoBiol(RegistroVacunacionActual& r, const QString& modo, int edad,
                                   const QString& unidad, const QString& fecha)
{
    DosisActual& d = r.dosis;
    // Clearing it first is essential: TraerPrimerTipoAplicacion returns an empty string both for
    // "nothing" and for a failure, and a location left from earlier would make the test in the
    // loop stop a good run.
    const PacienteActual& p = r.paciente;
    // A failure of the look-ups below leaves its location here.
    gUbicacionFallo.clear();
    QStringList vacunas;
    if (!vacunasDelBiologico(d.gAplCodBiolReg, d.gAplCodVacunaReg, vacunas))
        return fallo("ActualizarFechasVac_MismoBiol");
    for (const QString& v : vacunas) {
        QList<AplicacionRegistrada> historia;
        if (!CargarHistoriaVacuna(p.txtDocIdentidad, p.gCodTipoId, v, historia))
            return fallo("ActualizarFechasVac_MismoBiol");
        Propuesta siguiente;
        if (!historia.isEmpty()) {
            // The last entry is taken as the latest application, so the proposal depends on the
            // order in which CargarHistoriaVacuna fills the list.
            const AplicacionRegistrada& ultima = historia.last();
            int nA = 0, nD = 0, nR = 0;
            if (!TraerNumAplicaciones(v, nA, nD, nR))
                return false;
            siguiente = SiguienteAplicacionMismoBiol(ultima.strCodTipoApli, ultima.intValorApli, nA, nD, nR);
            // A complete schedule, or a last application the rules do not follow: nothing to record.
            if (!siguiente.hay())
                continue;
            // Age and interval are checked under this flag alone; without it the next application
            // is recorded as proposed. The interval is measured for numbers above 1, so D2 is
            // compared with the date of D1, while D1 after A1 or R1 after D3 is not.
            if (d.gAplicacionHistorica) {
                if (!Edad_Permitida(v, edad, unidad, siguiente.numero, siguiente.tipo))
                    continue;
                if (siguiente.numero > 1 &&
                    !Intervalo_OK(ultima.strFechaVacuna, fecha, v, siguiente.tipo, siguiente.numero))
                    continue;
            }
        } else {
            const QString tipo = TraerPrimerTipoAplicacion(edad, unidad, v);
            if (!gUbicacionFallo.isEmpty())
                return false;
            if (tipo.isEmpty())
                continue;
            // Mode "H" records the first application even when the age does not allow it; in other
            // modes the vaccine is skipped and the loop goes on.
            if (!Edad_Permitida(v, edad, unidad, 1, tipo) && modo != QLatin1String("H"))
                continue;
            siguiente = {tipo, 1};
        }
        // These overwrite the type and number of the dose being saved; ActualizarHistoria keeps a
        // copy and puts it back after the pass.
        d.gAplTipoApli = siguiente.tipo;
        d.gAplNumApli = siguiente.numero;
        if (!Grabar_Historia(r, v, siguiente.tipo, siguiente.numero, edad, unidad, fecha, d.gModoAplicacion))
            return false;
    }
    return true;
}

}  // namespace vk::ModUsrVacunacion
