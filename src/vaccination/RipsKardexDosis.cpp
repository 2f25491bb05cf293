// The service records of a dose and its posting to the kardex.
#include "RutaDosis.h"

#include "Conexion.h"
#include "Dialecto.h"
#include "ErrorActual.h"
#include "Formatos.h"
#include "Globales.h"
#include "ModInsumos.h"
#include "procedimientos/Ejecucion.h"
#include "procedimientos/Procedimientos.h"

#include <limits>

namespace vk::ModUsrVacunacion {

namespace {

// Records only where the failure happened, leaving Err() as the failing call set it. A location
// already present is kept, so when Adicionar_Rips_Procedim fails inside a larger step the
// innermost name survives. The constant false lets callers write "return fallo(...)".
bool fallo(const char* procedimiento)
{
    if (gUbicacionFallo.isEmpty())
        gUbicacionFallo = QStringLiteral("ModUsrVacunacion(%1)").arg(QLatin1String(procedimiento));
    return false;
}

// Text keys are stored as '' when empty, never NULL: an empty value is bound as ''.
QString nn(const QString& s)
{
    // In SQL a comparison with NULL matches no row, so a null QString in a WHERE list would miss
    // the rows stored with ''.
    return s.isNull() ? QStringLiteral("") : s;
}

}  // namespace

// ------------------------------------------------------------------ service records

QString FechaRips(const QString& fecha)
{
    // Works by position, not by parsing: "2024/03/07" becomes "07/03/2024", and the characters at
    // positions 4 and 7 are dropped whatever they are. Nothing is validated, so an empty date
    // gives "//". Inserting and deleting service records both go through here, which keeps their
    // dates comparable as text.
    return fecha.mid(8, 2) + QLatin1Char('/') + fecha.mid(5, 2) + QLatin1Char('/') + fecha.left(4);
}

// Converts the regimen for population group 9 and passes it through unchanged for other groups. A
// false return means that the text had to be converted and was not a number.
bool RegimenRips(const QString& regimen, int grupoPob, QString& resultado)
{
    // Set before any test, so the paths that need no conversion already hold their answer.
    resultado = regimen;
    if (grupoPob != 9)
        return true;
    bool ok = false;
    // Empty text is not a number for toInt, so an empty regimen is refused for group 9 while other
    // groups let it through.
    const int n = regimen.trimmed().toInt(&ok);
    if (!ok) {
        Err().fijar(ClaseError::Otro, QStringLiteral("El régimen \"%1\" no es un número").arg(regimen));
        return false;
    }
    // With group 9, "1", "2" and "3" become "6", "7" and "8"; a "4" keeps the text it came with.
    if (n >= 1 && n <= 3)
        resultado = QString::number(n + 5);
    return true;
}

// Adds a dose's value to the net already stored for its invoice and leaves the sum in neto as text
// ready to be stored.
bool NetoFactura(const QVariant& netoGuardado, const QString& valor, QString& neto)
{
    double guardado = 0, suma = 0;
    // A NULL net is handed over as empty text, so leerNumeroPlano decides how an absent amount
    // counts. One unreadable operand is enough to refuse the sum.
    if (!leerNumeroPlano(netoGuardado.isNull() ? QString() : netoGuardado.toString(), guardado) ||
        !leerNumeroPlano(valor, suma)) {
        Err().fijar(ClaseError::Otro, QStringLiteral("El valor de la factura no es un número"));
        return false;
    }
    // Format 'f' with four decimals keeps large sums out of exponent notation: 10.5 plus 2.25
    // reaches decimalCanonico as "12.7500". Its result is returned directly, so a refused amount
    // also ends as false.
    return procedimientos::decimalCanonico(QString::number(guardado + suma, 'f', 4), QStringLiteral("NetoPagar"), 15,
                                           neto);
}

bool Adicionar_Rips_Procedim(const RegistroVacunacionActual& r, const QString& codVacuna, const QString& tipoApli,
                             int numApli, const QString& fecha, const QString& sexo, int edad,
                             const QString& unidad)
{
    const PacienteActual& p = r.paciente;
    const DosisActual& d = r.dosis;
    bool ok = true;
    // A procedure may have several diagnoses; the ORDER BY makes the one taken depend on its code
    // and not on the storage order of the rows.
    const QString diagnostico =
        gConexion
            .escalar(QStringLiteral("SELECT strCodDiagnostico FROM tblDiagnosticosXProcedim WHERE strCodProc = ?"
                                    " ORDER BY strCodDiagnostico"),
                     {d.gAplCodBiol}, &ok)
            .toString();
    // The flag is tested, not the text: an empty diagnosis is accepted and only a failed query
    // stops the record.
    if (!ok)
        return fallo("Adicionar_Rips_Procedim");
    // The value column gets a number even when the price was left blank, so "  " is sent as "0".
    const QString valor = d.txtVrProc.trimmed().isEmpty() ? QStringLiteral("0") : d.txtVrProc.trimmed();
    // The pregnancy argument is true only when female and the "SI" option are both marked, so a
    // leftover "SI" on another record has no effect. The regimen goes in here as it stands in the
    // patient's data; the converted one goes to the user record.
    if (!sp_Ingresar_RipsProc(d.txtNumFac, d.gCodIPS_R, p.gCodTipoId, p.txtDocIdentidad, FechaRips(fecha), QString(),
                              d.gAplCodBiol, d.gCodAmbito, QStringLiteral("3"), QString(), diagnostico, QString(),
                              QString(), QString(), valor, codVacuna, tipoApli, numApli, d.gAplCodBiolReg, edad,
                              unidad, p.gCodAdmin, p.gCodTipoUsr, sexo, p.optF && p.optSI, p.gCodConglomerado,
                              d.cmbVacunador, QString::number(p.gCodEtnia), QString::number(p.gCodGrupoPob)))
        return fallo("Adicionar_Rips_Procedim");
    return true;
}

// Keeps one user record per document number and type: the count decides between modifying and
// inserting, so a person's second dose refreshes the first record instead of adding another.
bool Adicionar_Rips_Usuarios(const QString& tipoDoc, const QString& numDoc, const QString& admin,
                             const QString& regimen, const QString& apellido1, const QString& apellido2,
                             const QString& nombre1, const QString& nombre2, int edad, const QString& unidad,
                             const QString& sexo, const QString& zona, const QString& depto, const QString& mpio)
{
    bool ok = true;
    const qint64 hay =
        gConexion
            .escalar(QStringLiteral("SELECT COUNT(*) FROM tblRips_Usuarios WHERE strNumDoc = ? AND strCodTipoId = ?"),
                     {nn(numDoc), nn(tipoDoc)}, &ok)
            .toLongLong();
    // Must come before the choice below, because a failed count also reads as a number and would
    // be taken for a new user.
    if (!ok)
        return fallo("Adicionar_Rips_Usuarios");
    // Both procedures take the same parameters, so one call serves either. Their list ends in
    // department, municipality, zone, while this function receives the zone first; keep that in
    // mind when touching the arguments.
    auto escribir = hay > 0 ? &sp_ModificarUsr_Rips : &sp_Ingresar_RipsUsr;
    if (!escribir(tipoDoc, numDoc, admin, regimen, apellido1, apellido2, nombre1, nombre2, edad, unidad, sexo, depto,
                  mpio, zona))
        return fallo("Adicionar_Rips_Usuarios");
    return true;
}

// Creates the invoice on its first dose and adds to its net on later ones. Three doses of 20000 on
// one number insert 20000, then update to 40000 and to 60000. Institution, number and
// administrator together identify the invoice.
bool Adicionar_Rips_Facturas(const QString& ips, const QString& nomIps, const QString& nit, const QString& fecha,
                             const QString& numFac, const QString& valor, const QString& admin,
                             const QString& nomAdmin, bool soloInsertar)
{
    // A dose without an invoice number is a valid case, not a failure.
    if (numFac.isEmpty())
        return true;
    bool ok = true;
    const std::optional<Fila> factura = gConexion.primeraFila(
        QStringLiteral("SELECT strNetoAPagar FROM tblRips_Facturas WHERE strCodIPS = ? AND strNumFac = ?"
                       " AND strCodAdmin = ?"),
        {nn(ips), nn(numFac), nn(admin)}, &ok);
    if (!ok)
        return fallo("Adicionar_Rips_Facturas");
    if (factura) {
        // With soloInsertar an existing invoice keeps its net; the caller in this file passes
        // false and so accumulates.
        if (soloInsertar)
            return true;
        QString neto;
        // The update is skipped when the sum cannot be formed, so an unreadable amount never
        // overwrites the stored net.
        if (!NetoFactura(factura->valor(u"strNetoAPagar"), valor, neto) ||
            !gConexion.ejecutar(QStringLiteral("UPDATE tblRips_Facturas SET strNetoAPagar = ? WHERE strCodIPS = ?"
                                               " AND strNumFac = ? AND strCodAdmin = ?"),
                                {neto, nn(ips), nn(numFac), nn(admin)}))
            return fallo("Adicionar_Rips_Facturas");
        return true;
    }
    // The new invoice starts with the value of this dose as its net, "0" when blank, and its date
    // in the same day-first form as the procedures.
    if (!sp_Ingresar_RipsFac(ips, nomIps, QStringLiteral("NI"), nit, numFac, FechaRips(fecha), QString(), QString(),
                             admin, nomAdmin, QString(), QString(), QString(), QString(), QString(),
                             valor.trimmed().isEmpty() ? QStringLiteral("0") : valor))
        return fallo("Adicionar_Rips_Facturas");
    return true;
}

// Writes the procedure, the user and the invoice of one dose, in that order. It opens no
// transaction: if the second or third write fails, the earlier ones are undone only by the
// rollback of the caller.
bool AdicionarRegistroEn_RIPS(const RegistroVacunacionActual& r, const QString& codVacuna, const QString& tipoApli,
                              int numApli, const QString& fecha, int edad, const QString& unidad)
{
    const PacienteActual& p = r.paciente;
    const DosisActual& d = r.dosis;
    // Without a zone option the zone is left empty.
    const QString zona = p.optUrbana ? QStringLiteral("U") : p.optRural ? QStringLiteral("R") : QString();
    // Anything not marked male is sent as "F", since this record has no empty sex.
    const QString sexo = p.optM ? QStringLiteral("M") : QStringLiteral("F");
    QString regimen;
    // Done before the first write, so a regimen that cannot be converted stops the dose with no
    // service record written.
    if (!RegimenRips(p.gCodTipoUsr, p.gCodGrupoPob, regimen))
        return fallo("AdicionarRegistroEn_RIPS");
    // The && chain stops at the first failure, which has already noted its own location.
    return Adicionar_Rips_Procedim(r, codVacuna, tipoApli, numApli, fecha, sexo, edad, unidad) &&
           Adicionar_Rips_Usuarios(p.gCodTipoId, p.txtDocIdentidad, p.gCodAdmin, regimen, p.txtApellido1,
                                   p.txtApellido2, p.txtNombre1, p.txtNombre2, edad, unidad, sexo, zona,
                                   p.gUsrCodDepto, p.gUsrCodMpio) &&
           Adicionar_Rips_Facturas(d.gCodIPS_R, d.cmbIPS_R, d.strNitIPS, fecha, d.txtNumFac, d.txtVrProc,
                                   p.gCodAdmin, p.cmbEPS, false);
}

// Undoes AdicionarRegistroEn_RIPS for one dose: the procedure goes, then the user if nothing else
// refers to them, then the dose's share of the invoice. It relies on the caller's transaction to
// undo a partial run.
bool EliminarRips_Proc(const QString& numDoc, const QString& tipoId, const QString& codBiol, const QString& fecha,
                       const QString& ips, const QString& numFac, double valor, const QString& admin)
{
    // The date is compared as text, so it has to pass through FechaRips exactly as it did when the
    // row was inserted.
    bool ok = gConexion.ejecutar(QStringLiteral("DELETE FROM tblRips_Procedim WHERE strNumDoc = ? AND strCodTipoId = ?"
                                                " AND strFechaProc = ? AND CodBiol = ?"),
                                 {nn(numDoc), nn(tipoId), FechaRips(fecha), nn(codBiol)});
    // Counted after the delete, so the number covers just the procedures that remain. After a
    // failed delete the query is not run and the 0 is ignored, because ok is tested with it.
    const qint64 quedan =
        ok ? gConexion
                 .escalar(QStringLiteral("SELECT COUNT(*) FROM tblRips_Procedim WHERE strNumDoc = ? AND strCodTipoId = ?"),
                          {numDoc, tipoId}, &ok)
                 .toLongLong()
           : 0;
    // The user record is shared by the person's procedures: with two doses recorded, removing one
    // leaves a count of 1 and the user stays.
    if (ok && quedan == 0)
        ok = gConexion.ejecutar(
            QStringLiteral("DELETE FROM tblRips_Usuarios WHERE strNumDoc = ? AND strCodTipoId = ?"), {numDoc, tipoId});
    if (!ok)
        return fallo("EliminarRips_Proc");
    if (numFac.isEmpty())
        return true;
    const std::optional<Fila> factura = gConexion.primeraFila(
        QStringLiteral("SELECT strNetoAPagar FROM tblRips_Facturas WHERE strCodIPS = ? AND strNumFac = ?"
                       " AND strCodAdmin = ?"),
        {nn(ips), nn(numFac), nn(admin)}, &ok);
    if (!ok)
        return fallo("EliminarRips_Proc");
    // With no invoice row there is no net to reduce, and the removal counts as complete.
    if (!factura)
        return true;
    double neto = 0;
    if (!leerNumeroPlano(factura->texto(u"strNetoAPagar"), neto)) {
        Err().fijar(ClaseError::Otro, QStringLiteral("El valor de la factura %1 no es un número").arg(numFac));
        return fallo("EliminarRips_Proc");
    }
    const QString donde = QStringLiteral(" WHERE strCodIPS = ? AND strNumFac = ? AND strCodAdmin = ?");
    // The subtraction runs only when it cannot push the net below zero. 60000 less 20000 is stored
    // as 40000; 20000 less 20000 is stored as zero and the row is then removed below.
    if (neto >= valor) {
        neto -= valor;
        QString texto;
        if (!procedimientos::decimalCanonico(QString::number(neto, 'f', 4), QStringLiteral("NetoPagar"), 15, texto) ||
            !gConexion.ejecutar(QStringLiteral("UPDATE tblRips_Facturas SET strNetoAPagar = ?") + donde,
                                {texto, nn(ips), nn(numFac), nn(admin)}))
            return fallo("EliminarRips_Proc");
    }
    // neto already holds the reduced amount here, so an invoice disappears with the last value
    // charged to it.
    if (neto <= 0 && !gConexion.ejecutar(QStringLiteral("DELETE FROM tblRips_Facturas") + donde, {nn(ips), nn(numFac), nn(admin)}))
        return fallo("EliminarRips_Proc");
    return true;
}

// ------------------------------------------------------------------ kardex

namespace {

// The two conditions differ only in the name of the product column. Their four placeholders follow
// the same order, which lets ActualizarKardex bind one key list to both; the leading space lets
// them be appended to a statement.
const QString kLote = QStringLiteral(" WHERE strCodPrestador = ? AND strCodProducto = ? AND strNroLote = ?"
                                     " AND strSector = ?");
const QString kLoteMov = QStringLiteral(" WHERE strCodPrestador = ? AND strCodProd = ? AND strNroLote = ?"
                                        " AND strSector = ?");

}  // namespace

// A result of 0.0 may be a real price or a failed query; the optional ok flag tells them apart. On
// failure the location is noted as well.
double TraerVrUnitarioLote(const QString& ips, const QString& producto, const QString& lote,
                           const QString& sector, bool* ok)
{
    bool bien = true;
    const QVariant v = gConexion.escalar(QStringLiteral("SELECT intValorUni FROM tblKardeencabeinst") + kLote,
                                         {ips, producto, lote, sector}, &bien);
    if (ok)
        *ok = bien;
    if (!bien)
        fallo("TraerVrUnitarioLote");
    return bien ? v.toDouble() : 0.0;
}

// Posts one unit of a lot: operation 1 takes it out for a user, 2 brings it back. It writes the
// movement, then the lot's current quantity, then the institution's stock. It must run inside an
// open transaction, or the lock on the header would not last until those writes are done.
bool ActualizarKardex(const QString& tipoInsumo, int operacion, const QString& producto, const QString& lote,
                      const QString& laboratorio, const QString& sector, const QString& ano, const QString& mes,
                      const QString& dia, const QString& tipoId, const QString& numDoc, const QString& ips,
                      const QString& tipoMov)
{
    if (operacion != 1 && operacion != 2) {
        Err().fijar(ClaseError::Otro, QStringLiteral("Operación de kardex desconocida: %1").arg(operacion));
        return fallo("ActualizarKardex");
    }
    // The order institution, product, lot, sector is that of the placeholders in kLote and
    // kLoteMov.
    const QVariantList clave{nn(ips), nn(producto), nn(lote), nn(sector)};
    const Dialecto dialecto = Dialecto::de();
    // The lot's header is locked first: every posting to the lot waits here until the
    // one before it is committed, so consecutives and balances follow one another.
    bool ok = true;
    const std::optional<Fila> encabezado = gConexion.primeraFila(
        dialecto.paraActualizar(QStringLiteral("SELECT intValorUni FROM tblKardeencabeinst") + kLote), clave, &ok);
    if (!ok)
        return fallo("ActualizarKardex");
    // A lot must already have its header; a posting never creates one.
    if (!encabezado) {
        Err().fijar(ClaseError::Otro,
                    QStringLiteral("El lote \"%1\" del producto %2 no existe en el kardex de la institución %3, "
                                   "sector \"%4\"")
                        .arg(lote, producto, ips, sector));
        return fallo("ActualizarKardex");
    }
    const double valorUnitario = encabezado->real(u"intValorUni");
    // The latest movement carries the running balance. The id breaks ties should two movements
    // share a consecutive.
    const std::optional<Fila> ultimo = gConexion.primeraFila(
        dialecto.limitar(QStringLiteral("SELECT lngConsecutivo, lngSaldoUni FROM tblKardMoviInst") + kLoteMov +
                             QStringLiteral(" ORDER BY lngConsecutivo DESC, lngIdMovimiento DESC"),
                         1),
        clave, &ok);
    if (!ok)
        return fallo("ActualizarKardex");
    // After a last movement 41 with balance 12, operation 1 posts 42 with balance 11. A lot
    // without movements starts at consecutive 1 from a balance of zero, so its first posting
    // leaves -1 or 1.
    const qint64 consecutivo = ultimo ? ultimo->entero(u"lngConsecutivo") + 1 : 1;
    const qint64 saldo = qint64(ultimo ? ultimo->real(u"lngSaldoUni") : 0.0) + (operacion == 1 ? -1 : 1);
    constexpr qint64 kMaximo = std::numeric_limits<qint32>::max();
    // Checked in 64 bits because both numbers are narrowed to qint32 further down, where a larger
    // one would no longer keep its value. Negative balances inside the range are accepted.
    if (consecutivo > kMaximo || saldo > kMaximo || saldo < -kMaximo) {
        Err().fijar(ClaseError::Otro,
                    QStringLiteral("El lote \"%1\" del producto %2 excede el número de movimientos o de unidades "
                                   "que el kardex puede llevar")
                        .arg(lote, producto));
        return fallo("ActualizarKardex");
    }
    const QString observaciones = (operacion == 1 ? QStringLiteral("AL USUARIO ") : QStringLiteral("DEL USUARIO ")) +
                                  tipoId + QLatin1Char(' ') + numDoc;
    if (!ModInsumos::InsertarKardexMov(ips, producto, lote, laboratorio, ano + QLatin1Char('/') + mes + QLatin1Char('/') + dia,
                                       tipoMov, 1, valorUnitario, qint32(saldo), gNombreUsuario, qint32(consecutivo),
                                       observaciones, sector)) {
        // Assigned directly instead of through fallo, so that the location names the module that
        // did the insert even if another was noted before.
        gUbicacionFallo = QStringLiteral("ModInsumos(InsertarKardexMov)");
        return false;
    }
    // One sign serves both updates below, so header and stock move in the same direction as the
    // balance just posted.
    const QString signo = operacion == 1 ? QStringLiteral(" - 1") : QStringLiteral(" + 1");
    // The quantity is changed inside the statement, not from a value read earlier. COALESCE is
    // needed because NULL minus 1 is still NULL and the count would never start.
    if (!gConexion.ejecutar(QStringLiteral("UPDATE tblKardeencabeinst SET lngCantiActual = COALESCE(lngCantiActual, 0)") +
                                signo + kLote,
                            clave))
        return fallo("ActualizarKardex");
    // The institution's stock of the sector; a product without a stock row has none to move.
    const QString columna = sector == QLatin1String("O") ? QStringLiteral("lngCantiActual_Ofi")
                                                         : QStringLiteral("lngCantiActual_Pri");
    // Sector "O" moves the _Ofi column and any other value, an empty one included, the _Pri
    // column. Column and sign come from the fixed texts above and are put into the statement,
    // since a column name cannot be bound; the key values are bound.
    if (!gConexion.ejecutar(QStringLiteral("UPDATE tblInsumos_CantiMinXIPS SET %1 = COALESCE(%1, 0)%2"
                                           " WHERE strCodPrestador = ? AND strCodInsumo = ? AND strTipoInsumo = ?")
                                .arg(columna, signo),
                            {nn(ips), nn(producto), nn(tipoInsumo)}))
        return fallo("ActualizarKardex");
    return true;
}

}  // namespace vk::ModUsrVacunacion
