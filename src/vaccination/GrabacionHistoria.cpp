/*
 * Saves one dose of the vaccination history, as a new entry (modo 1) or a modification (modo 2),
 * and returns a state with its notices instead of showing them. GrabarDosisHistoria works on a
 * copy of the record: llenarDosis puts the request into it, the age at the dose is worked out, and
 * the required data are checked before escribir opens the transaction. The reason and place of a
 * failure travel in the shared Err() and gUbicacionFallo, so both are handled before a later step
 * can overwrite them.
 */
#include "GrabacionHistoria.h"

#include "Conexion.h"
#include "ErrorActual.h"
#include "Fechas.h"
#include "ModUsrVacunacion.h"
#include "RutaDosis.h"
#include "Transacciones.h"

#include <QDate>

namespace vk::ModUsrVacunacion {

// Only a single character gets the zero: "7" becomes "07", while an empty text stays empty, so a
// missing day still leaves an unreadable date.
QString dosDigitos(const QString& s)
{
    return s.size() == 1 ? QStringLiteral("0") + s : s;
}

// An unknown code gives an empty text. The letter only goes back in the result; the save itself is
// given the code.
QString letraUnidad(const QString& unidad)
{
    return unidad == QLatin1String("1") ? QStringLiteral("A") : unidad == QLatin1String("2") ? QStringLiteral("M")
                                                              : unidad == QLatin1String("3") ? QStringLiteral("D")
                                                                                             : QString();
}

namespace {

// The dose as the lists and boxes give it: in an entry the chosen vaccine and
// biological, in a modification the stored key.
void llenarDosis(const PeticionGrabacionHistoria& p, DosisActual& d, QString& codBiol)
{
    d.gModoAplicacion = p.modo == 2 ? 2 : 1;
    d.gAplNomVacunador = p.vacunador;
    d.gAplCodVacunador = p.codVacunador;
    d.gAplObservaciones = p.observaciones;
    d.gAplCodVia = p.codVia;
    d.gAplCodSitio = p.codSitio;
    d.gAplNomLab = p.laboratorio;
    d.gAplCodLab = p.codLab;
    // An entry brings no application type or number in the request: they must already be in the
    // record, and GrabarDosisHistoria refuses the save without them. The syringe and sector fields
    // are emptied so that nothing stays from the dose the record held before.
    if (p.modo == 1) {
        d.gAplCodVacunaReg = p.codVacuna;
        codBiol = p.codBiol;
        d.gAplCodBiolReg = codBiol;
        d.gAplicacionHistorica = false;
        d.gHisLoteJer.clear();
        d.gHisSectorBiol.clear();
        d.gHisSectorJer.clear();
        d.gCodJeringa.clear();
    } else {
        d.gAplCodVacunaReg = p.claveVacuna;
        d.gAplTipoApli = p.claveTipo;
        d.gAplNumApli = p.claveNumero;
        codBiol = d.gAplCodBiolReg;
    }
    // A dose applied here keeps its place, institution and lot.
    if (p.modo == 1 || !d.gAplicacionConLote) {
        d.gAplCodLote = p.lote;
        d.gCodIPS_R = p.codIPS;
        d.gCodPais_R = p.codPais;
        d.gCodDepto_R = p.codDepto;
        d.gCodMpio_R = p.codMpio;
    }
}

// The dose, the adequate schedule and the log line: all or nothing. On a failure
// Err() keeps the reason of the step that failed.
bool escribir(const PeticionGrabacionHistoria& pet, RegistroVacunacionActual& r, int edad, const QString& unidad,
              const QString& fechaGuardada)
{
    const QString numDoc = r.paciente.txtDocIdentidad, tipoId = r.paciente.gCodTipoId;
    bool ok = false;
    Transaccion t;
    PacienteActual& p = r.paciente;
    // This age is the one at the date of the dose, whereas the group below uses the person's
    // current age.
    if (t.iniciada() && ActualizarHistoria(r, QStringLiteral("H"), edad, unidad, fechaGuardada, pet.fechaOriginal)) {
        // The person's own group: current age, sex and pregnancy of the vaccination window.
        const PacienteActual& actual = pet.actual;
        // An empty group without an error is valid: the schedule evaluation is skipped and the
        // save goes on.
        bool okGrupo = true;
        p.gCodGrupoEdadUsr = TraerCodigoGrupoEdadUnico(actual.txtEdad.toInt(), pet.medidaEdad, pet.sexo,
                                                       pet.embarazada, &okGrupo);
        p.optEsquema = actual.optEsquema;
        const QString texto = (pet.modo == 1 ? QStringLiteral("REGISTRO LA VACUNA HISTORICA ")
                                             : QStringLiteral("MODIFICO EL REGISTRO DE LA VACUNA ")) +
                              pet.vacuna + QStringLiteral(" AL USUARIO ") + tipoId + QLatin1Char(' ') + numDoc;
        ok = okGrupo && (p.gCodGrupoEdadUsr.isEmpty() ||
                         TerminaEsquema_Edad(p, p.gCodGrupoEdadUsr, numDoc, tipoId, QStringLiteral("H")));
        if (ok && !AdicionarTransaccion_Usr(pet.usuario, texto)) {
            // A reason already set by the log step is kept; this general one only fills the gap.
            if (!Err().hay())
                Err().fijar(ClaseError::Otro, QStringLiteral("No se pudo registrar la acción en el registro de transacciones"));
            ok = false;
        }
        // Confirming is the last condition, so a failed confirmation is rolled back like any other
        // step.
        ok = ok && t.confirmar();
    }
    if (!ok) {
        // Err() is shared, and the rollback could replace its content. The first reason is copied
        // before it and put back afterwards.
        const ErrorActual error = Err();
        t.revertir();
        Err() = error;
    }
    return ok;
}

}  // namespace

ResultadoGrabacionHistoria GrabarDosisHistoria(const PeticionGrabacionHistoria& p)
{
    using Estado = ResultadoGrabacionHistoria::Estado;
    ResultadoGrabacionHistoria res;
    res.registro = p.registro;
    RegistroVacunacionActual& r = res.registro;
    DosisActual& d = r.dosis;
    llenarDosis(p, d, res.codBiol);
    // A modified dose with its own lot keeps its original date, as llenarDosis keeps its lot and
    // place. With 10/03/2020 stored and 12/03/2020 in the request, 10/03/2020 is saved.
    const QString fechaGuardada = d.gAplicacionConLote && p.modo == 2 ? p.fechaOriginal : p.fecha;
    const QDate nacimiento = QDate::fromString(dosDigitos(r.paciente.txtDia_Nac) + QLatin1Char('/') +
                                                   dosDigitos(r.paciente.txtMes_Nac) + QLatin1Char('/') +
                                                   r.paciente.txtAno_Nac,
                                               QStringLiteral("dd/MM/yyyy"));
    // Without an age between both dates, the value is 0 and the unit empty, and the check below
    // answers FaltanDatos.
    const std::optional<Edad> e = EdadEntre(nacimiento, leerFecha(fechaGuardada));
    res.edad = e ? e->valor : 0;
    const QString unidad = e ? e->unidad : QString();
    res.medidaEdad = letraUnidad(unidad);
    // This runs before the transaction, so FaltanDatos means that nothing was written.
    if (d.gAplNumApli == 0 || res.edad == 0 || d.gAplTipoApli.isEmpty() || d.gAplCodVacunaReg.isEmpty() ||
        r.paciente.gCodTipoId.isEmpty() || unidad.isEmpty() || r.paciente.txtDocIdentidad.isEmpty() ||
        fechaGuardada.isEmpty() || res.codBiol.isEmpty()) {
        res.estado = Estado::FaltanDatos;
        res.avisos.append({QStringLiteral("Verifique si realmente registró todos los datos requeridos..."),
                           Icono::Critico, QStringLiteral("VERIFIQUE")});
        return res;
    }

    // Emptied so that a place found after escribir belongs to this save.
    gUbicacionFallo.clear();
    if (!escribir(p, r, res.edad, unidad, fechaGuardada)) {
        if (!Err().hay())
            Err().fijar(ClaseError::Otro, QStringLiteral("La aplicación no se grabó"));
        res.estado = Estado::Fallo;
        res.ubicacion =
            gUbicacionFallo.isEmpty() ? QStringLiteral("frmDetallesHistoria(cmdGrabar_H_click)") : gUbicacionFallo;
        gUbicacionFallo.clear();
        return res;
    }
    res.estado = Estado::Grabada;
    res.avisos.append({p.modo == 1 ? QStringLiteral("Historia adicionada exitosamente")
                                   : QStringLiteral("Historia actualizada exitosamente"),
                       Icono::Informacion, QString()});
    return res;
}

}  // namespace vk::ModUsrVacunacion
