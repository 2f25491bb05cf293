/*
 * Finds the persons of tblUsuarios without a dose, turns their rows into a backup and deletes
 * them, with the texts and the icon that go around those steps. The rows read by
 * UsuariosSinHistorias() are meant to go unchanged to Respaldar_RegistrosEliminar() and then to
 * EliminarUsuariosSinHistorias(), so what is deleted is what was saved. The caller keeps that
 * order; the functions do not check it. A failure is told by the return value, with its cause in
 * the shared Err().
 */
#include "DepuracionUsuariosSinHistorias.h"

#include "ErrorActual.h"
#include "Esquema.h"
#include "Respaldo.h"

#include <optional>

namespace vk {

namespace {

// Persons with no dose under the same identification type and document number.
const QString kSinHistorias = QStringLiteral(
    " FROM tblUsuarios LEFT JOIN tblHistoria_Vac ON (tblUsuarios.strCodTipoId = tblHistoria_Vac.strCodTipoId) "
    "AND (tblUsuarios.strNumDoc = tblHistoria_Vac.strNumDoc) "
    "WHERE tblHistoria_Vac.strNumDoc IS NULL AND tblHistoria_Vac.strCodTipoId IS NULL");

// False also for an unknown table or column, so that such a value is written as it was read.
bool esLogica(const Tabla* t, const QString& columna)
{
    const Columna* c = t ? t->columna(columna) : nullptr;
    return c && c->tipo == TipoColumna::Logico;
}

}  // namespace

const QStringList& columnasUsuariosSinHistorias()
{
    // The query and the backup share this order. strNumDoc and strCodTipoId must stay in the list,
    // because the deletion reads them by name from the same rows.
    static const QStringList c = {
        QStringLiteral("strNumDoc"),          QStringLiteral("strCodTipoId"),     QStringLiteral("strCodTipoUsr"),
        QStringLiteral("strNombre1"),         QStringLiteral("strNombre2"),       QStringLiteral("strApellido1"),
        QStringLiteral("strApellido2"),       QStringLiteral("strCodPais"),       QStringLiteral("strCodRegion"),
        QStringLiteral("strCodDepto"),        QStringLiteral("strCodSubReg"),     QStringLiteral("strCodMpio"),
        QStringLiteral("strCodLocali"),       QStringLiteral("strCodArea"),       QStringLiteral("strZona"),
        QStringLiteral("strCodAdmin"),        QStringLiteral("dtmFecNac"),        QStringLiteral("strUnidadMediEdad"),
        QStringLiteral("intValorEdad"),       QStringLiteral("strSexo"),          QStringLiteral("logEmbarazada"),
        QStringLiteral("dtmFUM"),             QStringLiteral("intMesesEmb"),      QStringLiteral("dtmFechIngreso"),
        QStringLiteral("dtmFechAct"),         QStringLiteral("strDirUsu"),        QStringLiteral("strTelsUsu"),
        QStringLiteral("strCodConglomerado"), QStringLiteral("logUsrActivo"),     QStringLiteral("strCodEtnia"),
        QStringLiteral("strCodGrupoPob"),     QStringLiteral("strNomPadres"),     QStringLiteral("strObservaciones"),
        QStringLiteral("logEsquemaCompleto")};
    return c;
}

bool Respaldar_RegistrosEliminar(const Filas& filas, const QStringList& columnas, const QString& ruta)
{
    // The values in the order of `columnas`, the booleans as booleans whatever the
    // engine stores (the desktop engine keeps them as integers), for the shared
    // writer that quotes what would otherwise shift the columns.
    const Tabla* usuarios = buscarTabla(QStringLiteral("tblUsuarios"));
    Filas respaldo;
    respaldo.reserve(filas.size());
    for (const Fila& f : filas) {
        QVariantList valores;
        valores.reserve(columnas.size());
        for (const QString& c : columnas) {
            // Null is tested before the type, so an unset boolean stays empty and is not turned
            // into a yes or no.
            if (f.esNulo(c))
                valores.append(QVariant());
            else if (esLogica(usuarios, c))
                valores.append(QVariant(f.logico(c)));
            else
                valores.append(f.valor(c));
        }
        respaldo.append(Fila(nullptr, nullptr, std::move(valores)));
    }
    return EscribirRespaldo(ruta, respaldo);
}

std::optional<Filas> UsuariosSinHistorias()
{
    // The join also brings in tblHistoria_Vac, which has its own strNumDoc and strCodTipoId;
    // without the table name those columns would be ambiguous.
    QStringList calificadas;
    for (const QString& c : columnasUsuariosSinHistorias())
        calificadas.append(QStringLiteral("tblUsuarios.") + c);
    bool ok = true;
    Filas filas =
        gConexion.consultar(QStringLiteral("SELECT ") + calificadas.join(QStringLiteral(", ")) + kSinHistorias, {}, &ok);
    // A query that finds nobody is no failure: it gives an empty list, not nullopt.
    if (!ok)
        return std::nullopt;
    return filas;
}

QString PreguntaUsuariosSinHistorias(qsizetype cuantos)
{
    return QStringLiteral("Existen %1 usuarios sin historias. ¿Esta seguro de eliminarlos ahora mismo?").arg(cuantos);
}

std::optional<ResultadoDepuracionUsuarios> EliminarUsuariosSinHistorias(const Filas& filas)
{
    ResultadoDepuracionUsuarios r;
    // Declared outside the block so that the cause outlives `tx`, whose end may touch Err().
    ErrorActual error;
    {
        Transaccion tx;
        if (tx.iniciada()) {
            // Each person of the backup, and only while he still has no dose: one who
            // received a dose after the count stays.
            for (const Fila& f : filas) {
                const QString doc = f.texto(u"strNumDoc");
                const QString tipo = f.texto(u"strCodTipoId");
                // A transaction for each person inside the outer one keeps a refused deletion from
                // undoing those already made.
                Transaccion persona;
                qint64 afectadas = 0;
                if (persona.iniciada() &&
                    gConexion.ejecutar(QStringLiteral("DELETE FROM tblUsuarios WHERE strNumDoc = ? AND strCodTipoId = ? "
                                                      "AND NOT EXISTS (SELECT 1 FROM tblHistoria_Vac h "
                                                      "WHERE h.strNumDoc = tblUsuarios.strNumDoc "
                                                      "AND h.strCodTipoId = tblUsuarios.strCodTipoId)"),
                                       {doc, tipo}, &afectadas) &&
                    persona.confirmar()) {
                    // Zero when the person has received a dose since the list was read or is
                    // already gone; he is then neither deleted nor refused. Of 5 rows with one
                    // such person and one refusal, eliminados ends at 3 and rechazados holds 1.
                    r.eliminados += int(afectadas);
                    continue;
                }
                // The reason is taken before the rollback, which may replace it.
                const QString motivo = Err().descripcion;
                persona.revertir();
                r.rechazados.append(tipo + QLatin1Char(' ') + doc + QStringLiteral(": ") + motivo);
                // A refusal is already noted in the result and must not be left behind as the
                // error of the whole run.
                Err().limpiar();
            }
            // The result counts only once the outer transaction is confirmed; otherwise the
            // deletions are undone and the counts are dropped with them.
            if (tx.confirmar())
                return r;
        }
        error = Err();
    }
    // Put back after `tx` has ended, so that the caller reads the original cause.
    Err() = error;
    return std::nullopt;
}

QString MensajeUsuariosEliminados(const ResultadoDepuracionUsuarios& r)
{
    QString texto = QStringLiteral("%1 Usuarios sin historias eliminados exitosamente").arg(r.eliminados);
    // The second paragraph appears only when somebody stayed, one person to a line.
    if (!r.rechazados.isEmpty())
        texto += QStringLiteral("\n\nNo fue posible eliminar estos usuarios:\n") + r.rechazados.join(QLatin1Char('\n'));
    return texto;
}

Icono IconoUsuariosEliminados(const ResultadoDepuracionUsuarios& r)
{
    // A single refusal is enough for the exclamation icon, even when others were deleted.
    return r.rechazados.isEmpty() ? Icono::Informacion : Icono::Exclamacion;
}

}  // namespace vk
