#include "DepuracionUsuariosSinHistorias.h"

#include "ErrorActual.h"
#include "Esquema.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "Progreso.h"
#include "Respaldo.h"

#include <optional>

namespace vk {

namespace {

const QString kUbicacion = QStringLiteral("frmMain(mnuDepUsrsSinHist)");

// Persons with no dose under the same identification type and document number.
const QString kSinHistorias = QStringLiteral(
    " FROM tblUsuarios LEFT JOIN tblHistoria_Vac ON (tblUsuarios.strCodTipoId = tblHistoria_Vac.strCodTipoId) "
    "AND (tblUsuarios.strNumDoc = tblHistoria_Vac.strNumDoc) "
    "WHERE tblHistoria_Vac.strNumDoc IS NULL AND tblHistoria_Vac.strCodTipoId IS NULL");

bool esLogica(const Tabla* t, const QString& columna)
{
    const Columna* c = t ? t->columna(columna) : nullptr;
    return c && c->tipo == TipoColumna::Logico;
}

}  // namespace

const QStringList& columnasUsuariosSinHistorias()
{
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

ResultadoRespaldo Respaldar_RegistrosEliminar(const Filas& filas, const QStringList& columnas,
                                              const QString& descripcion, QWidget* padre)
{
    const QString ruta = ElegirArchivoRespaldo(padre, descripcion);
    if (ruta.isEmpty())
        return ResultadoRespaldo::Cancelado;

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
            if (f.esNulo(c))
                valores.append(QVariant());
            else if (esLogica(usuarios, c))
                valores.append(QVariant(f.logico(c)));
            else
                valores.append(f.valor(c));
        }
        respaldo.append(Fila(nullptr, nullptr, std::move(valores)));
    }
    if (!EscribirRespaldo(ruta, respaldo)) {
        Mostrar_Error(QStringLiteral("frmMain(Respaldar_RegistrosEliminar)"));
        return ResultadoRespaldo::Fallido;
    }
    MsgBox(QStringLiteral("Información de ") + descripcion + QStringLiteral(" Respaldada exitosamente"),
           Icono::Informacion);
    return ResultadoRespaldo::Respaldado;
}

std::optional<ResultadoDepuracionUsuarios> DepurarUsuariosSinHistorias(QWidget* padre)
{
    std::optional<CursorEspera> cursor(std::in_place);
    QStringList calificadas;
    for (const QString& c : columnasUsuariosSinHistorias())
        calificadas.append(QStringLiteral("tblUsuarios.") + c);
    bool ok = true;
    const Filas filas =
        gConexion.consultar(QStringLiteral("SELECT ") + calificadas.join(QStringLiteral(", ")) + kSinHistorias, {}, &ok);
    if (!ok) {
        cursor.reset();
        Mostrar_Error(kUbicacion);
        return std::nullopt;
    }
    cursor.reset();
    if (filas.isEmpty()) {
        MsgBox(QStringLiteral("No existen usuarios sin historias en su base de datos"), Icono::Informacion);
        return std::nullopt;
    }
    if (MsgBox(QStringLiteral("Existen %1 usuarios sin historias. ¿Esta seguro de eliminarlos ahora mismo?")
                   .arg(filas.size()),
               Icono::Ninguno, Botones::SiNo) != Respuesta::Si)
        return std::nullopt;

    // Without a backup nothing is deleted.
    if (Respaldar_RegistrosEliminar(filas, columnasUsuariosSinHistorias(), QStringLiteral("Usuarios sin historias"),
                                    padre) != ResultadoRespaldo::Respaldado)
        return std::nullopt;

    cursor.emplace();
    ResultadoDepuracionUsuarios r;
    Transaccion tx;
    if (!tx.iniciada()) {
        cursor.reset();
        Mostrar_Error(kUbicacion);
        return std::nullopt;
    }
    // Each person of the backup, and only while he still has no dose: one who
    // received a dose after the count stays.
    for (const Fila& f : filas) {
        const QString doc = f.texto(u"strNumDoc");
        const QString tipo = f.texto(u"strCodTipoId");
        Transaccion persona;
        qint64 afectadas = 0;
        if (persona.iniciada() &&
            gConexion.ejecutar(QStringLiteral("DELETE FROM tblUsuarios WHERE strNumDoc = ? AND strCodTipoId = ? "
                                              "AND NOT EXISTS (SELECT 1 FROM tblHistoria_Vac h "
                                              "WHERE h.strNumDoc = tblUsuarios.strNumDoc "
                                              "AND h.strCodTipoId = tblUsuarios.strCodTipoId)"),
                               {doc, tipo}, &afectadas) &&
            persona.confirmar()) {
            r.eliminados += int(afectadas);
            continue;
        }
        const QString motivo = Err().descripcion;
        persona.revertir();
        r.rechazados.append(tipo + QLatin1Char(' ') + doc + QStringLiteral(": ") + motivo);
        Err().limpiar();
    }
    if (!tx.confirmar()) {
        cursor.reset();
        Mostrar_Error(kUbicacion);
        return std::nullopt;
    }
    cursor.reset();
    QString texto = QStringLiteral("%1 Usuarios sin historias eliminados exitosamente").arg(r.eliminados);
    if (!r.rechazados.isEmpty())
        texto += QStringLiteral("\n\nNo fue posible eliminar estos usuarios:\n") + r.rechazados.join(QLatin1Char('\n'));
    MsgBox(texto, r.rechazados.isEmpty() ? Icono::Informacion : Icono::Exclamacion);
    return r;
}

}  // namespace vk
