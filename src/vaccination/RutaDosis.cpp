// The road of one dose, and its reversal, each in one transaction.
#include "RutaDosis.h"

#include "AvisosModulo.h"
#include "Conexion.h"
#include "Dialecto.h"
#include "ErrorActual.h"
#include "Fechas.h"
#include "Globales.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "MovimientoMensual.h"
#include "Transacciones.h"

namespace vk::ModUsrVacunacion {

namespace {

// Unlike the helper of the same name in RipsKardexDosis.cpp, this one also sets the error text,
// replacing whatever Err() held. Use it where the code here detects the problem, not after a call
// that has already reported its own.
bool fallo(const QString& texto, const char* procedimiento)
{
    Err().fijar(ClaseError::Otro, texto);
    if (gUbicacionFallo.isEmpty())
        gUbicacionFallo = QStringLiteral("ModUsrVacunacion(%1)").arg(QLatin1String(procedimiento));
    return false;
}

// Official wins if both options are marked. With neither the sector is empty, which mesAbierto
// accepts and the monthly movement steps take as a reason to skip.
QString sectorDe(bool oficial, bool privado)
{
    return oficial ? QStringLiteral("O") : privado ? QStringLiteral("P") : QString();
}

// The unit code of an age caption; "" for any other caption.
QString unidadDeTexto(const QString& texto)
{
    // The caption is looked up by producing the caption of each code and comparing, so the wording
    // stays in TextoUnidadEdad alone. The match is exact.
    for (const char* u : {"1", "2", "3"})
        if (TextoUnidadEdad(QLatin1String(u)) == texto)
            return QLatin1String(u);
    return QString();
}

// Ends a failed road: the transaction is rolled back, the record is put back as it
// was, and only then is the failure reported.
bool abandonar(Transaccion& t, RegistroVacunacionActual& r, const RegistroVacunacionActual& antes,
               const char* procedimiento)
{
    // A service of the road that met the failure kept it rather than show it with the
    // transaction open: it is reported here, once, under its own location.
    ErrorActual error = Err();
    // The kept failure brings the more precise location. Its error replaces the current one only
    // if it holds something, so a bare location does not wipe out a known cause.
    if (const std::optional<FalloRetenido> f = TomarFalloRetenido()) {
        gUbicacionFallo = f->ubicacion;
        if (f->error.hay())
            error = f->error;
    }
    // The error waits in a local copy during the rollback and is put back afterwards, so nothing
    // the rollback leaves in Err() can replace the real cause. Restoring r also undoes the fields
    // that the road filled in along the way.
    t.revertir();
    r = antes;
    Err() = error;
    // Some steps only return false; this gives the message a text in that case.
    if (!Err().hay())
        Err().fijar(ClaseError::Otro, QStringLiteral("La operación no se completó"));
    gHuboErrorProceso = true;
    // The name passed by the caller is a fallback, used when no inner step noted a location.
    Mostrar_Error(gUbicacionFallo.isEmpty()
                      ? QStringLiteral("ModUsrVacunacion(%1)").arg(QLatin1String(procedimiento))
                      : gUbicacionFallo);
    return false;
}

// A month closed for the kind and sector at the institution refuses the dose.
bool mesAbierto(const QString& ips, const QString& tipo, const QString& sector, const QString& ano,
                const QString& mes, const char* procedimiento)
{
    // Closure is kept per sector, so without one there is nothing to look up and the dose goes on.
    if (sector.isEmpty())
        return true;
    bool conFilas = false;
    // MesCerrado answers with a bool and signals failure through this global. It is cleared first
    // so that an older failure is not taken for one of this call.
    gHuboError = false;
    const bool cerrado = MesCerrado(QString(), QString(), QString(), QString(), QString(), ips, tipo, sector, ano,
                                    mes, conFilas);
    // Tested before the answer, because after a failure the bool says nothing about the month.
    if (gHuboError)
        return fallo(QStringLiteral("No se pudo saber si el mes está cerrado"), procedimiento);
    if (cerrado)
        return fallo(QStringLiteral("No es posible aplicar vacunas en este mes, porque se encuentra cerrado"),
                     procedimiento);
    return true;
}

// Country, department and municipality come from the institution itself, region and sub-region
// from the municipality table. The LEFT JOIN keeps the first three when the municipality is not
// found there. False means a failed query; for an unknown institution the result is true and the
// outputs stay as they were.
bool lugarInstitucion(const QString& ips, QString& pais, QString& region, QString& depto, QString& subReg,
                      QString& mpio)
{
    bool ok = true;
    const std::optional<Fila> f = gConexion.primeraFila(
        QStringLiteral("SELECT p.strCodPais, m.strCodRegion, p.strCodDepto, m.strCodSubReg, p.strCodMpio"
                       " FROM tblPrestador p LEFT JOIN tblMpios m ON m.strCodPais = p.strCodPais"
                       " AND m.strCodDepto = p.strCodDepto AND m.strCodMpio = p.strCodMpio"
                       " WHERE p.strCodPrestador = ?"),
        {ips}, &ok);
    if (f) {
        pais = f->texto(u"strCodPais");
        region = f->texto(u"strCodRegion");
        depto = f->texto(u"strCodDepto");
        subReg = f->texto(u"strCodSubReg");
        mpio = f->texto(u"strCodMpio");
    }
    return ok;
}

}  // namespace

// Applies one dose: history, stock, summaries, service records, schedules and appointment are
// written between the start of the transaction and confirmar(). From the moment it is opened, each
// failure must leave through abandonar, which rolls back and restores r.
bool RegistrarDosis(RegistroVacunacionActual& r, AvisosModulo& mensajes)
{
    gUbicacionFallo.clear();
    gHuboErrorProceso = false;
    // The copy has to precede the first change. p and d below are references into r, so what is
    // written through them is undone when abandonar assigns this copy back.
    const RegistroVacunacionActual antes = r;
    PacienteActual& p = r.paciente;
    DosisActual& d = r.dosis;

    const QString fecha = d.fechaAplicacion();
    const std::optional<Edad> edadAplicacion = EdadEntre(leerFecha(p.fechaNacimiento()), leerFecha(fecha));
    if (!edadAplicacion) {
        // No transaction is open and r is untouched at this point, so the failure is shown
        // directly instead of through abandonar.
        fallo(QStringLiteral("La fecha de aplicación de la vacuna no es válida para la fecha de nacimiento"),
              "RegistrarDosis");
        Mostrar_Error(gUbicacionFallo);
        gHuboErrorProceso = true;
        return false;
    }
    const int edad = edadAplicacion->valor;
    const QString unidad = CodigoUnidad(edadAplicacion->unidad);
    // These fields are filled before the history is written, because ActualizarHistoria receives
    // the whole record r.
    d.gEdadResumen = edad;
    d.gUnidadEdadResumen = LetraUnidad(unidad);
    d.gModoAplicacion = 1;
    d.gAplicacionHistorica = true;
    d.gAplNomVacunador = d.cmbVacunador;
    const QString sectorBiol = sectorDe(d.optOficial_B, d.optPrivado_B);
    const QString sectorJer = sectorDe(d.optOficial_J, d.optPrivado_J);
    // The record and the dose summary need a sector in every case: with no option marked
    // sectorBiol is empty but this is "P".
    const QString sectorRegistro = d.optOficial_B ? QStringLiteral("O") : QStringLiteral("P");
    // A sector already present is respected; only an empty one is filled in.
    if (d.gHisSectorBiol.isEmpty())
        d.gHisSectorBiol = sectorRegistro;
    // The syringe's sector is filled only when a syringe was chosen.
    if (d.gHisSectorJer.isEmpty() && !d.gCodJeringa.isEmpty())
        d.gHisSectorJer = sectorJer;
    const QString tipo = d.gAplTipoApli;
    const int numero = d.gAplNumApli;
    const int ano = d.txtAno_Aplica.toInt();
    const int mes = d.txtMes_Aplica.toInt();
    // The age shown in the person's record goes to the service records.
    bool edadLeida = false;
    const int edadActual = p.txtEdad.trimmed().toInt(&edadLeida);
    const QString unidadActual = unidadDeTexto(p.lbl_MediEdad);
    // Number and unit are replaced together or not at all, so an age never mixes two sources. For
    // a dose given at 11 months to a child now shown as 2 years, the service records get 2 years,
    // while history and summaries keep 11 months.
    const int edadRips = edadLeida && !unidadActual.isEmpty() ? edadActual : edad;
    const QString unidadRips = edadLeida && !unidadActual.isEmpty() ? unidadActual : unidad;
    QStringList avisos;

    Transaccion t;
    // The lock on the lot headers is requested before the first read or write of the road, so the
    // later stock postings do not start from figures that another dose is changing.
    if (!t.iniciada() || !Dialecto::bloquearEscritura(QStringLiteral("tblKardeencabeinst")))
        return abandonar(t, r, antes, "RegistrarDosis");

    // The record, with the other vaccines of the biological and its companion.
    if (!ActualizarHistoria(r, QStringLiteral("A"), edad, unidad, fecha))
        return abandonar(t, r, antes, "ActualizarHistoria");

    // Stock: the biological, then the syringe; the monthly movement summaries.
    const QString textoAno = d.txtAno_Aplica, textoMes = d.txtMes_Aplica.rightJustified(2, QLatin1Char('0'));
    // Month and day are padded, "3" to "03", because the kardex date is joined from these texts as
    // they are.
    const QString textoDia = d.txtDia_Aplica.rightJustified(2, QLatin1Char('0'));
    // Both months are checked before either product is posted, so a closed syringe month is found
    // before the biological is taken out. The syringe is checked only if there is one.
    if (!mesAbierto(d.gCodIPS_R, QStringLiteral("B"), sectorBiol, textoAno, textoMes, "ActualizarKardex") ||
        (!d.gCodJeringa.isEmpty() &&
         !mesAbierto(d.gCodIPS_R, QStringLiteral("J"), sectorJer, textoAno, textoMes, "ActualizarKardex")))
        return abandonar(t, r, antes, "ActualizarKardex");
    // Operation 1 takes one unit from the lot. A lot without a header makes this fail, and with it
    // the whole dose.
    if (!ActualizarKardex(QStringLiteral("B"), 1, d.gAplCodBiolReg, d.gAplCodLote, d.gAplCodLab, sectorBiol, textoAno,
                          textoMes, textoDia, p.gCodTipoId, p.txtDocIdentidad, d.gCodIPS_R, QStringLiteral("00")))
        return abandonar(t, r, antes, "ActualizarKardex");
    if (!d.gCodJeringa.isEmpty() &&
        !ActualizarKardex(QStringLiteral("J"), 1, d.gCodJeringa, d.strLoteJeringa, d.gCodLabJeringa, sectorJer,
                          textoAno, textoMes, textoDia, p.gCodTipoId, p.txtDocIdentidad, d.gCodIPS_R,
                          QStringLiteral("00")))
        return abandonar(t, r, antes, "ActualizarKardex");
    // The monthly movement is skipped, without failing, when the lot text or the sector is empty.
    if (!d.txtLoteBiol.isEmpty() && !sectorBiol.isEmpty() &&
        !ActualizarMovimientoBiol_Jer(QStringLiteral("B"), d.gCodPais_R, d.gCodRegion_R, d.gCodDepto_R,
                                      d.gCodSubReg_R, d.gCodMpio_R, d.gCodIPS_R, ano, mes, d.gAplCodBiolReg,
                                      sectorBiol, 1, QStringLiteral("A"), QStringLiteral("S"), true)) {
        // The location is set here by hand so that it names the other module; abandonar then
        // prefers it to the name it is given.
        gUbicacionFallo = QStringLiteral("ModGeneral(ActualizarMovimientoBiol_Jer)");
        return abandonar(t, r, antes, "RegistrarDosis");
    }
    // The syringe's movement also depends on the biological's lot text, so it is not counted by
    // itself.
    if (!d.txtLoteBiol.isEmpty() && !d.txtLoteJer.isEmpty() && !sectorJer.isEmpty() &&
        !ActualizarMovimientoBiol_Jer(QStringLiteral("J"), d.gCodPais_R, d.gCodRegion_R, d.gCodDepto_R,
                                      d.gCodSubReg_R, d.gCodMpio_R, d.gCodIPS_R, ano, mes, d.gCodJeringa, sectorJer,
                                      1, QStringLiteral("A"), QStringLiteral("S"), true)) {
        gUbicacionFallo = QStringLiteral("ModGeneral(ActualizarMovimientoBiol_Jer)");
        return abandonar(t, r, antes, "RegistrarDosis");
    }

    // The monthly dose summary, the service records and the schedules.
    if (!Actualizar_ResumenXVac(r, tipo, numero, fecha.left(4).toInt(), fecha.mid(5, 2).toInt(), sectorRegistro,
                                avisos))
        return abandonar(t, r, antes, "Actualizar_ResumenXVac");
    // The one step that takes the age shown in the person's record; the steps around it use the
    // age on the day of the dose.
    if (!AdicionarRegistroEn_RIPS(r, d.gAplCodVacunaReg, tipo, numero, fecha, edadRips, unidadRips))
        return abandonar(t, r, antes, "AdicionarRegistroEn_RIPS");
    // With neither option marked the sex stays empty, unlike in the service records, where it
    // becomes "F".
    const QString sexo = p.optF ? QStringLiteral("F") : p.optM ? QStringLiteral("M") : QString();
    const QString embarazo = p.optF && p.optSI ? QStringLiteral("S") : QStringLiteral("N");
    bool ok = true;
    // The group comes from the age on the day of the dose and is stored in the record, where the
    // second schedule pass further down reads it again.
    p.gCodGrupoEdadUsr = TraerCodigoGrupoEdadUnico(edad, unidad, sexo, embarazo, &ok);
    if (!ok || !TerminaEsquema_Edad(p, p.gCodGrupoEdadUsr, p.txtDocIdentidad, p.gCodTipoId, QStringLiteral("H")))
        return abandonar(t, r, antes, "TerminaEsquema_Edad");
    const QString accion = QStringLiteral("APLICO LA VACUNA ") + d.cmbVacuna_Aplic + QLatin1Char(' ') + tipo +
                           QLatin1Char('-') + QString::number(numero) + QStringLiteral(" AL USUARIO ") +
                           p.gCodTipoId + QLatin1Char(' ') + p.txtDocIdentidad;
    if (!AdicionarTransaccion_Usr(gNombreUsuario, accion)) {
        // A false result may come without an error text; one is supplied so that the message names
        // the step that failed.
        if (!Err().hay())
            Err().fijar(ClaseError::Otro, QStringLiteral("No se pudo registrar la acción en el registro de transacciones"));
        gUbicacionFallo = QStringLiteral("ModBaseDatos(AdicionarTransaccion_Usr)");
        return abandonar(t, r, antes, "RegistrarDosis");
    }
    if (!Cumplir_Cita(d.gCodPais_R, d.gCodDepto_R, d.gCodMpio_R, d.gCodIPS_R, p.txtDocIdentidad, p.gCodTipoId,
                      d.gAplCodVacunaReg, tipo, numero, fecha))
        return abandonar(t, r, antes, "Cumplir_Cita");
    // For an age counted in days or months the second pass runs with "0000"; for other units it
    // keeps the group found above. The first pass needs the real group, so this assignment has to
    // stay after it.
    if (d.gUnidadEdadResumen == QLatin1String("D") || d.gUnidadEdadResumen == QLatin1String("M"))
        p.gCodGrupoEdadUsr = QStringLiteral("0000");
    if (!TerminaEsquema_Edad(p, p.gCodGrupoEdadUsr, p.txtDocIdentidad, p.gCodTipoId, QStringLiteral("R")))
        return abandonar(t, r, antes, "TerminaEsquema_Edad");
    // The commit can fail too, and then the record is put back like after any other failed step.
    if (!t.confirmar())
        return abandonar(t, r, antes, "RegistrarDosis");

    // Notices gathered on the way are handed over only after the commit, so a dose that was rolled
    // back leaves no message of success or warning behind.
    for (const QString& aviso : avisos)
        mensajes.informar(aviso, Icono::Critico);
    mensajes.informar(QStringLiteral("Aplicación registrada exitosamente"), Icono::Informacion);
    mensajes.informar(QStringLiteral("Transacción exitosa."), Icono::Informacion);
    return true;
}

// Removes a dose from the history in all cases, but gives back stock, summaries and service
// records only when the dose qualifies for reversal. The work is one transaction, and failures
// leave through abandonar.
bool RevertirDosis(RegistroVacunacionActual& r, const DosisRegistrada& dosis, bool otrasVacunas,
                   AvisosModulo& mensajes)
{
    gUbicacionFallo.clear();
    gHuboErrorProceso = false;
    const RegistroVacunacionActual antes = r;
    PacienteActual& p = r.paciente;
    const QString doc = p.txtDocIdentidad;
    const QString tipoId = p.gCodTipoId;

    Transaccion t;
    if (!t.iniciada() || !Dialecto::bloquearEscritura(QStringLiteral("tblKardeencabeinst")))
        return abandonar(t, r, antes, "RevertirDosis");
    bool ok = true;
    // Read before anything is deleted: age, lots, sectors, invoice and price for the rest of the
    // road come from this row. The date is part of the key here, so a dose whose date does not
    // match is reported as not found.
    const std::optional<Fila> fila = gConexion.primeraFila(
        QStringLiteral("SELECT strCodBiol, logAplic, strCodTipoUsr, strCodAdmin, intValorEdad, strUnidadMediEdad,"
                       " logEmbarazada, strCodEtnia, strCodGrupoPob, strNumFactura, dblValorProcedimiento,"
                       " strCodPrestador, strCodLote, strCodProducto, strLoteJer, strCodLabJer, strSectorBiol,"
                       " strSectorJer FROM tblHistoria_Vac WHERE strNumDoc = ? AND strCodTipoId = ?"
                       " AND strCodVacuna = ? AND strCodTipoApli = ? AND intValorApli = ? AND strFechaVacuna = ?"),
        {doc, tipoId, dosis.codVacuna, dosis.tipoApli, dosis.numApli, dosis.fecha}, &ok);
    if (!ok)
        return abandonar(t, r, antes, "RevertirDosis");
    // A missing row is told apart from a failed query, because the query sets no error of its own
    // for it.
    if (!fila) {
        fallo(QStringLiteral("No se encontró la aplicación que se va a eliminar"), "RevertirDosis");
        return abandonar(t, r, antes, "RevertirDosis");
    }
    const QString biol = fila->texto(u"strCodBiol");
    const QString ips = fila->texto(u"strCodPrestador");
    const QString fecha = dosis.fecha;
    // The date is cut by position: "2024/03/07" gives year 2024 and month 3 as numbers, and
    // "2024", "03" and "07" as texts for the kardex.
    const int ano = fecha.left(4).toInt(), mes = fecha.mid(5, 2).toInt();
    const QString textoAno = fecha.left(4), textoMes = fecha.mid(5, 2), textoDia = fecha.mid(8, 2);
    const int edad = int(fila->entero(u"intValorEdad"));
    const QString unidad = fila->texto(u"strUnidadMediEdad");
    const bool embarazada = fila->logico(u"logEmbarazada");
    const QString sectorBiol = fila->texto(u"strSectorBiol");
    const QString sectorJer = fila->texto(u"strSectorJer");

    // Reversal only for a dose applied here whose month is still open.
    bool revertir = fila->logico(u"logAplic");
    // A closed month does not refuse the removal: the dose still leaves the history, but the
    // figures of that month stay as they were. Without a sector there is no closure to consult.
    if (revertir && !sectorBiol.isEmpty()) {
        bool conFilas = false;
        gHuboError = false;
        if (MesCerrado(QString(), QString(), QString(), QString(), QString(), ips, QStringLiteral("B"), sectorBiol,
                       textoAno, textoMes, conFilas))
            revertir = false;
        // Tested whatever the answer was: if it is unknown whether the month is closed, nothing
        // may be removed.
        if (gHuboError) {
            fallo(QStringLiteral("No se pudo saber si el mes está cerrado"), "RevertirDosis");
            return abandonar(t, r, antes, "RevertirDosis");
        }
    }

    if (!Eliminar_AplicacionHistoria(doc, tipoId, dosis.codVacuna, dosis.tipoApli, dosis.numApli))
        return abandonar(t, r, antes, "Eliminar_AplicacionHistoria");
    // One application of a biological can leave several vaccines in the history. On request, those
    // of the same biological and day go too; the dose's own vaccine is excluded, being already
    // removed.
    if (otrasVacunas) {
        const Filas otras = gConexion.consultar(
            QStringLiteral("SELECT strCodVacuna, strCodTipoApli, intValorApli FROM tblHistoria_Vac WHERE strNumDoc = ?"
                           " AND strCodTipoId = ? AND strCodBiol = ? AND strFechaVacuna = ? AND strCodVacuna <> ?"),
            {doc, tipoId, biol, fecha, dosis.codVacuna}, &ok);
        if (!ok)
            return abandonar(t, r, antes, "RevertirDosis");
        for (const Fila& o : otras)
            if (!Eliminar_AplicacionHistoria(doc, tipoId, o.texto(u"strCodVacuna"), o.texto(u"strCodTipoApli"),
                                             int(o.entero(u"intValorApli"))))
                return abandonar(t, r, antes, "Eliminar_AplicacionHistoria");
    }

    // The adequate schedule, from the age and pregnancy stored with the dose.
    const QString sexo = p.optF ? QStringLiteral("F") : p.optM ? QStringLiteral("M") : QString();
    // Runs after the deletions, so the schedule is worked out on a history that no longer holds
    // the dose. The pregnancy is the one stored then, not the one now shown for the person.
    const QString grupo = TraerCodigoGrupoEdadUnico(edad, unidad, sexo, embarazada ? QStringLiteral("S") : QStringLiteral("N"), &ok);
    if (!ok || !TerminaEsquema_Edad(p, grupo, doc, tipoId, QStringLiteral("H")))
        return abandonar(t, r, antes, "TerminaEsquema_Edad");

    if (revertir) {
        QString pais, region, depto, subReg, mpio;
        // The place is looked up from the institution stored with the dose, since the dose data
        // now in r may belong to a different one.
        if (!lugarInstitucion(ips, pais, region, depto, subReg, mpio))
            return abandonar(t, r, antes, "RevertirDosis");
        // The dose summary of every summary vaccine of the biological, on the key it was added to.
        const Filas resumen = gConexion.consultar(
            QStringLiteral("SELECT strCodVacuna FROM tblVacunaXBiol WHERE strCodBiol = ? AND logResumen = ?"),
            {biol, true}, &ok);
        if (!ok)
            return abandonar(t, r, antes, "Descontar_ResumenXVac");
        QString sexoResumen, embarazoResumen;
        // Computed once for the biological, as sex and pregnancy for the summary do not depend on
        // the vaccine; the age group does and is found inside the loop.
        SexoEmbarazoResumen(edad, unidad, p.optF, embarazada, sexoResumen, embarazoResumen);
        // A newborn dose of "BA1374" is stored as a dose and was counted as newborn.
        for (const Fila& v : resumen) {
            const QString vacuna = v.texto(u"strCodVacuna");
            const QString tipoContado = vacuna == QLatin1String("BA1374") && dosis.tipoApli == QLatin1String("D") &&
                                                LetraUnidad(unidad) != QLatin1String("A")
                                            ? QStringLiteral("A")
                                            : dosis.tipoApli;
            // A vaccine not allowed for this age, number and type is passed over without failing
            // the reversal.
            if (!Edad_Permitida(vacuna, edad, unidad, dosis.numApli, tipoContado))
                continue;
            const QString grupoResumen =
                TraerCodigoGrupoEdad_SegunVacuna(edad, unidad, sexoResumen, embarazoResumen, vacuna, &ok);
            if (!ok)
                return abandonar(t, r, antes, "Descontar_ResumenXVac");
            // Without an age group there is no summary key to discount from.
            if (grupoResumen.isEmpty())
                continue;
            ClaveResumenXVac k;
            k.pais = pais;
            k.region = region;
            k.depto = depto;
            k.subReg = subReg;
            k.mpio = mpio;
            k.ips = ips;
            // A blank administrator is replaced by "EPS000" in the summary key only; the service
            // records further down receive the stored value unchanged.
            k.admin = fila->texto(u"strCodAdmin").trimmed().isEmpty() ? QStringLiteral("EPS000")
                                                                         : fila->texto(u"strCodAdmin");
            k.regimen = fila->texto(u"strCodTipoUsr");
            k.ano = ano;
            k.mes = mes;
            // The person's residence is taken from the record in memory, because the history row
            // read above does not include it.
            k.paisUsr = p.gUsrCodPais;
            k.regionUsr = p.gUsrCodRegion;
            k.deptoUsr = p.gUsrCodDepto;
            k.subRegUsr = p.gUsrCodSubReg;
            k.mpioUsr = p.gUsrCodMpio;
            k.codVacuna = vacuna;
            k.tipoApli = tipoContado;
            k.numApli = dosis.numApli;
            k.grupoEdad = grupoResumen;
            k.etnia = int(fila->entero(u"strCodEtnia"));
            k.grupoPob = int(fila->entero(u"strCodGrupoPob"));
            // Same rule as sectorRegistro in RegistrarDosis: an empty sector is counted as "P".
            k.sector = sectorBiol.isEmpty() ? QStringLiteral("P") : sectorBiol;
            if (!Descontar_ResumenXVac(k, biol))
                return abandonar(t, r, antes, "Descontar_ResumenXVac");
        }
        // Mirrors the registration: only an age in years keeps its group for the "R" pass, while
        // days and months use "0000".
        const QString grupoR = LetraUnidad(unidad) == QLatin1String("A") ? grupo : QStringLiteral("0000");
        if (!TerminaEsquema_Edad(p, grupoR, doc, tipoId, QStringLiteral("R")))
            return abandonar(t, r, antes, "TerminaEsquema_Edad");
        // The value given back is the one stored with the dose, so a later change of price does
        // not alter what leaves the invoice.
        if (!EliminarRips_Proc(doc, tipoId, biol, fecha, ips, fila->texto(u"strNumFactura"),
                               fila->real(u"dblValorProcedimiento"), fila->texto(u"strCodAdmin")))
            return abandonar(t, r, antes, "EliminarRips_Proc");
        const QString lote = fila->texto(u"strCodLote");
        const QString jeringa = fila->texto(u"strCodProducto");
        // Without a lot or sector no stock is returned, and the syringe, handled inside this
        // block, is not returned either.
        if (!lote.isEmpty() && !sectorBiol.isEmpty()) {
            // The history query brings the syringe's laboratory but not the biological's, so that
            // one is read from the lot's header.
            const QString laboratorio =
                gConexion
                    .escalar(QStringLiteral("SELECT strCodlab FROM tblKardeencabeinst WHERE strCodPrestador = ?"
                                            " AND strCodProducto = ? AND strNroLote = ? AND strSector = ?"),
                             {ips, biol, lote, sectorBiol}, &ok)
                    .toString();
            // ok is tested first, so no movement is posted with a laboratory that could not be
            // read. Operation 2 adds one unit, and "94" takes the place of the "00" used when the
            // dose was applied.
            if (!ok ||
                !ActualizarKardex(QStringLiteral("B"), 2, biol, lote, laboratorio, sectorBiol, textoAno, textoMes,
                                  textoDia, tipoId, doc, ips, QStringLiteral("94")))
                return abandonar(t, r, antes, "ActualizarKardex");
            if (!jeringa.isEmpty() &&
                !ActualizarKardex(QStringLiteral("J"), 2, jeringa, fila->texto(u"strLoteJer"),
                                  fila->texto(u"strCodLabJer"), sectorJer, textoAno, textoMes, textoDia, tipoId, doc,
                                  ips, QStringLiteral("94")))
                return abandonar(t, r, antes, "ActualizarKardex");
            // The same quantity as at registration, with "R" where that used "S". If the
            // biological's update fails, the || skips the syringe's.
            if (!ActualizarMovimientoBiol_Jer(QStringLiteral("B"), pais, region, depto, subReg, mpio, ips, ano, mes,
                                              biol, sectorBiol, 1, QStringLiteral("A"), QStringLiteral("R"), true) ||
                (!fila->texto(u"strLoteJer").isEmpty() && !sectorJer.isEmpty() &&
                 !ActualizarMovimientoBiol_Jer(QStringLiteral("J"), pais, region, depto, subReg, mpio, ips, ano, mes,
                                               jeringa, sectorJer, 1, QStringLiteral("A"), QStringLiteral("R"),
                                               true))) {
                gUbicacionFallo = QStringLiteral("ModGeneral(ActualizarMovimientoBiol_Jer)");
                return abandonar(t, r, antes, "RevertirDosis");
            }
        }
    }

    // Read just for the text of the transaction log; even so, a failed query abandons the removal,
    // so no deletion is committed without its log entry.
    const QString nombreVacuna =
        gConexion.escalar(QStringLiteral("SELECT strNomVacuna FROM tblVacunas WHERE strCodVacuna = ?"),
                          {dosis.codVacuna}, &ok)
            .toString();
    if (!ok || !AdicionarTransaccion_Usr(gNombreUsuario, QStringLiteral("ELIMINO APLICACION ") + dosis.tipoApli +
                                                             QLatin1Char('-') + QString::number(dosis.numApli) +
                                                             QStringLiteral(" DE LA VACUNA ") + nombreVacuna +
                                                             QStringLiteral(" DEL USUARIO ") + tipoId +
                                                             QLatin1Char(' ') + doc)) {
        if (!Err().hay())
            Err().fijar(ClaseError::Otro, QStringLiteral("No se pudo registrar la acción en el registro de transacciones"));
        return abandonar(t, r, antes, "RevertirDosis");
    }
    // Up to here nothing is final; the message of success waits for the commit.
    if (!t.confirmar())
        return abandonar(t, r, antes, "RevertirDosis");
    mensajes.informar(QStringLiteral("Registro eliminado exitosamente"), Icono::Informacion);
    return true;
}

}  // namespace vk::ModUsrVacunacion
