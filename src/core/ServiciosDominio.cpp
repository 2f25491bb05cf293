/*
 * Carries out two writes that span several statements and reports each failure through
 * Mostrar_Error before returning false. The first looks for a service-record user and hands the
 * new data to a stored procedure wrapper only when there is one. The second reads the vaccine and
 * age group pairs that apply, then updates or inserts one programming row for each inside a single
 * transaction. Both return true when there is nothing to write, so true does not prove that a row
 * changed.
 */
#include "ServiciosDominio.h"

#include "Conexion.h"
#include "ModGeneral.h"
#include "procedimientos/Procedimientos.h"

namespace vk {

bool Actualizar_RipsUsr(const QString& codAdmin, const QString& regimen, const QString& apellido1,
                        const QString& apellido2, const QString& nombre1, const QString& nombre2, int valorEdad,
                        const QString& unidadEdad, const QString& sexo, const QString& codDepto,
                        const QString& codMpio, const QString& zona, const QString& numDoc,
                        const QString& codTipoId)
{
    const QString ubicacion = QStringLiteral("ModGeneral(Actualizar_RipsUsr)");
    bool ok = true;
    // The look-up comes first so that a person without a record can be told from a failed update:
    // no row ends in true, a failed query in false.
    const auto existe = gConexion.primeraFila(QStringLiteral("SELECT strNumDoc FROM tblRips_Usuarios "
                                                             "WHERE strCodTipoId = ? AND strNumDoc = ?"),
                                              {codTipoId, numDoc}, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion);
        return false;
    }
    if (!existe)
        return true;
    if (!sp_ModificarUsr_Rips(codTipoId, numDoc, codAdmin, regimen, apellido1, apellido2, nombre1, nombre2,
                              valorEdad, unidadEdad, sexo, codDepto, codMpio, zona)) {
        Mostrar_Error(ubicacion);
        return false;
    }
    return true;
}

bool GrabarPobMenor1AnoEnProgramacion(const QString& tipo, int personas, const QString& pais,
                                      const QString& region, const QString& depto, const QString& subReg,
                                      const QString& mpio, const QString& ano, const QString& regimen,
                                      const QString& codAdmin)
{
    const QString ubicacion = QStringLiteral("ModGeneral(GrabarPobMenor1AñoEnProgramacion)");
    bool ok = true;
    // Each row gives one vaccine and age group with the vaccine's first application. Vaccines
    // whose intNumApli_desde is 0 are left out. The list is read in full before the transaction
    // starts, so a failure here has nothing to undo.
    const Filas pares = gConexion.consultar(
        QStringLiteral("SELECT x.strCodVacuna, x.strCodGrupoEdad, v.strTipoApli_desde, v.intNumApli_desde "
                       "FROM tblGruposEdadXVac x "
                       "INNER JOIN tblGruposEdad_Todos g ON g.strCodGrupoEdad = x.strCodGrupoEdad "
                       "INNER JOIN tblVacunas v ON v.strCodVacuna = x.strCodVacuna "
                       "WHERE g.intEdadIni = 0 AND g.intEdadFin = 0 AND x.logResumen = ? "
                       "AND v.intNumApli_desde > 0 ORDER BY x.strCodVacuna, x.strCodGrupoEdad"),
        {true}, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion);
        return false;
    }
    // Every return between here and confirmar() leaves the writes unconfirmed; the all-or-nothing
    // result rests on that.
    Transaccion tx;
    if (!tx.iniciada()) {
        Mostrar_Error(ubicacion);
        return false;
    }
    // The 13 placeholders are filled by position, so their order must stay that of valoresClave
    // and of the INSERT's column list. A column added to the key has to be added in all three
    // places.
    const QString clave = QStringLiteral("strTipoProg = ? AND strCodPais = ? AND strCodRegion = ? "
                                         "AND strCodDepto = ? AND strCodSubReg = ? AND strCodMpio = ? "
                                         "AND strAñoPob = ? AND strCodVacuna = ? AND strCodGrupoEdad = ? "
                                         "AND strCodTipoApli = ? AND intValorApli = ? AND strCodtipousr = ? "
                                         "AND strCodAdmin = ?");
    for (const Fila& p : pares) {
        const QVariantList valoresClave{tipo,
                                        pais,
                                        region,
                                        depto,
                                        subReg,
                                        mpio,
                                        ano,
                                        p.texto(u"strCodVacuna"),
                                        p.texto(u"strCodGrupoEdad"),
                                        p.texto(u"strTipoApli_desde"),
                                        p.entero(u"intNumApli_desde"),
                                        regimen,
                                        codAdmin};
        qint64 cambiadas = 0;
        // The number of persons goes before the key values because the SET placeholder comes
        // before those of the WHERE.
        if (!gConexion.ejecutar(QStringLiteral("UPDATE tblProgramacion SET intNroPersonas = ? WHERE ") + clave,
                                QVariantList{personas} + valoresClave, &cambiadas)) {
            Mostrar_Error(ubicacion);
            return false;
        }
        // The insert runs only when the update touched no row. Here the number of persons goes
        // last, as intNroPersonas closes the column list: 13 key values and 1 more for 14
        // placeholders.
        if (cambiadas == 0 &&
            !gConexion.ejecutar(QStringLiteral("INSERT INTO tblProgramacion (strTipoProg, strCodPais, strCodRegion, "
                                               "strCodDepto, strCodSubReg, strCodMpio, strAñoPob, strCodVacuna, "
                                               "strCodGrupoEdad, strCodTipoApli, intValorApli, strCodtipousr, "
                                               "strCodAdmin, intNroPersonas) "
                                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                valoresClave + QVariantList{personas})) {
            Mostrar_Error(ubicacion);
            return false;
        }
    }
    // With no pairs the loop is skipped and an empty transaction is confirmed, which counts as
    // success.
    if (!tx.confirmar()) {
        Mostrar_Error(ubicacion);
        return false;
    }
    return true;
}

}  // namespace vk
