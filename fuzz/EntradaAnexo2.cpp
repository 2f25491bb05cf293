/*
 * Turns a byte string into one annex import and checks the database against the figures that
 * import reports. The first call builds the shared state, outside any input's transaction: a
 * database with staged rows for two users and the path of a file that inputs overwrite in turn.
 * Each later step depends on the one before: options, file, line count, outer transaction,
 * baselines, import, comparisons. The final rollback gives the next input the same staged rows.
 */
#include "EntradaAnexo2.h"

#include "BaseDatosPrueba.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "ImportacionAnexo2.h"
#include "Mensajes.h"
#include "Promesas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace vk::fuzz {

namespace {

using namespace vk::ModImportacion;

const QString kUsuario = QStringLiteral("ANA");
const QString kOtro = QStringLiteral("LUIS");

// A person of the institution every seed names, as a line of its file: the one the
// golden files start with, so that the files' own first person meets a staged one.
QString personaEscalonada()
{
    // Fields not set below stay a single space, so the line keeps its full kCamposAnexo2 fields,
    // numbered from 0.
    QStringList c(kCamposAnexo2, QStringLiteral(" "));
    c[0] = QStringLiteral("1");
    c[1] = QStringLiteral("05001");
    c[2] = QStringLiteral("050010000001");
    c[3] = QStringLiteral("E.S.E. HOSPITAL");
    c[4] = QStringLiteral("RC");
    c[5] = QStringLiteral("1234567890");
    c[6] = QStringLiteral("ANA");
    c[8] = QStringLiteral("PEREZ");
    c[10] = QStringLiteral("30-11-2012");
    c[11] = QStringLiteral("F");
    c[31] = QStringLiteral("30-11-2012");
    c[110] = QStringLiteral("2");
    c[111] = QStringLiteral("1");
    return c.join(u'\t');
}

struct Entorno {
    std::unique_ptr<QCoreApplication> app;
    prueba::BaseDatosPrueba bd;
    MensajesMudos mensajes;
    QTemporaryDir carpeta;
    QString archivo;
};

Entorno& entorno()
{
    static Entorno* e = [] {
        // QCoreApplication keeps references to argc and argv, so they have to outlive this lambda.
        static int argc = 1;
        static char nombre[] = "fuzz_anexo2";
        static char* argv[] = {nombre, nullptr};
        auto* x = new Entorno;
        x->app = std::make_unique<QCoreApplication>(argc, argv);
        establecerServicioMensajes(&x->mensajes);
        if (!x->carpeta.isValid() || !x->bd.abrir(kMotorEscritorio)) {
            std::fprintf(stderr, "no se pudo preparar la base: %s\n", qPrintable(Err().descripcion));
            std::abort();
        }
        x->archivo = x->carpeta.filePath(QStringLiteral("anexo.txt"));
        // The staged rows every input meets: the user's person and another user's of
        // the same document, with one error row of the other user's.
        const LineaAnexo2 l = LeerLineaAnexo2(personaEscalonada());
        const QStringList columnas = ColumnasAnexo2() + QStringList{QStringLiteral("STRGUI")};
        if (l.estado != EstadoLinea::Aceptada ||
            !gConexion.insertarFilas(QStringLiteral("AnexoTecnico_2_import"), columnas,
                                     {ValoresStaging(l, kUsuario), ValoresStaging(l, kOtro)}) ||
            !gConexion.ejecutar(QStringLiteral("INSERT INTO AnexoTecnico_2_Err_import (NombreIps, DescripcionError, "
                                               "STRGUI) VALUES ('E.S.E. HOSPITAL', 'Usuario ya existe', ?)"),
                                {kOtro})) {
            std::fprintf(stderr, "no se pudieron escalonar las filas: %s\n", qPrintable(Err().descripcion));
            std::abort();
        }
        gUsuario = kUsuario;
        return x;
    }();
    return *e;
}

qint64 contar(const QString& sql, const QVariantList& valores)
{
    return gConexion.escalar(sql, valores).toLongLong();
}

}  // namespace

// The order carries meaning: the index modulo 3 gives the merge, and an index of 3 or more adds
// the clearing. "Rechazar Total" is index 5, so 5 % 3 = 2 picks Rechazar, with total set.
QStringList opcionesAnexo2()
{
    return {"Complementar", "Reemplazar", "Rechazar", "Complementar Total", "Reemplazar Total", "Rechazar Total"};
}

int ProbarEntradaAnexo2(const uint8_t* datos, size_t tamano)
{
    Entorno& e = entorno();
    QByteArray entrada(reinterpret_cast<const char*>(datos), qsizetype(tamano));
    if (entrada.isEmpty())
        return 0;
    // The options: the first line when it names them, else the first byte.
    const QStringList opciones = opcionesAnexo2();
    int opcion = -1;
    const qsizetype fin = entrada.indexOf('\n');
    // A newline at position 0 names nothing. trimmed() drops the CR of a CR LF line, and an
    // unknown name gives -1, which leaves the input whole for the byte choice: a file starting
    // with '1' (49) gives 49 % 6 = 1, Reemplazar without clearing.
    if (fin > 0) {
        opcion = int(opciones.indexOf(QString::fromLatin1(entrada.left(fin)).trimmed()));
        if (opcion >= 0)
            entrada = entrada.mid(fin + 1);
    }
    if (opcion < 0)
        opcion = uchar(entrada.at(0)) % int(opciones.size());
    PeticionImportacionAnexo2 p;
    p.ruta = e.archivo;
    p.accion = std::array{AccionAnexo2::Complementar, AccionAnexo2::Reemplazar, AccionAnexo2::Rechazar}[opcion % 3];
    p.total = opcion >= 3;
    {
        // The inner scope closes the file, which flushes it, before the count opens it by path.
        // Truncate discards what a longer earlier input left.
        QFile f(p.ruta);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(entrada) != entrada.size())
            romper("no se pudo escribir el archivo", f.errorString(), entrada);
    }
    if (!ContarArchivoAnexo2(p.ruta, p.conteo))
        romper("no se pudo contar el archivo", Err().descripcion, entrada);

    Transaccion exterior;
    if (!exterior.iniciada())
        romper("no se pudo iniciar la transacción de la entrada", Err().descripcion, entrada);
    // The WHERE travels inside the table text, so these snapshots hold the other user's rows
    // alone. The literal has to match kOtro.
    const QString delOtro = QStringLiteral("AnexoTecnico_2_import WHERE STRGUI = 'LUIS'");
    const QString erroresDelOtro = QStringLiteral("AnexoTecnico_2_Err_import WHERE STRGUI = 'LUIS'");
    const QStringList otro = prueba::instantanea(delOtro);
    const QStringList otroErrores = prueba::instantanea(erroresDelOtro);
    const QString staging = QStringLiteral("SELECT COUNT(*) FROM AnexoTecnico_2_import WHERE STRGUI = ?");
    const qint64 antes = contar(staging, {kUsuario});

    ResultadoImportacionAnexo2 r;
    const bool ok = ImportarAnexo2(p, r);
    // Built before the checks run queries of their own, so it carries the error text as the import
    // left it. The last arg() fills %8 and %9 in one pass, so a percent sign in the location is
    // not taken for a placeholder.
    const QString resumen = QStringLiteral("%1: leídas %2 de %3, cargadas %4, en blanco %5, mal estructuradas %6, "
                                           "existentes %7; %8 %9")
                                .arg(opciones.at(opcion))
                                .arg(r.leidas)
                                .arg(p.conteo.lineas)
                                .arg(r.cargadas)
                                .arg(r.enBlanco)
                                .arg(r.estructura)
                                .arg(r.existentes)
                                .arg(UbicacionFalloAnexo2(), Err().descripcion);
    if (!ok)
        romper("la importación falló", resumen, entrada);
    // Depth 1 is the outer transaction alone: more means an inner one was left open, and 0 that
    // the import closed this one.
    if (gConexion.profundidadTransaccion() != 1)
        romper("la importación dejó una transacción abierta", resumen, entrada);
    if (r.leidas != p.conteo.lineas)
        romper("el conteo y la lectura no ven las mismas líneas", resumen, entrada);
    // The four counts must partition the lines: 6 read may be 3 loaded, 1 blank, 1 badly
    // structured and 1 existing.
    if (r.leidas != r.cargadas + r.enBlanco + r.estructura + r.existentes)
        romper("una línea sin veredicto o con dos", resumen, entrada);
    if (prueba::instantanea(delOtro) != otro || prueba::instantanea(erroresDelOtro) != otroErrores)
        romper("cambiaron las filas de otro usuario", resumen, entrada);
    const qint64 despues = contar(staging, {kUsuario});
    // An upper bound and not an equality, since rows may also be taken away: with 1 row before and
    // 3 loaded, at most 4 may remain.
    if (despues > antes + r.cargadas)
        romper("quedaron más filas que las cargadas", resumen, entrada);
    const QString errores =
        QStringLiteral("SELECT COUNT(*) FROM AnexoTecnico_2_Err_import WHERE STRGUI = ? AND DescripcionError ");
    // The error row staged at the start belongs to the other user, so this user begins with none
    // and the totals need no baseline.
    if (contar(errores + QStringLiteral("LIKE 'Estructura incorrecta%'"), {kUsuario}) != r.estructura)
        romper("los rechazos por estructura no son los de la lectura", resumen, entrada);
    // Existing persons must leave error rows under Rechazar; for the other two merges the expected
    // number is 0, whatever r.existentes says.
    if (contar(errores + QStringLiteral("= 'Usuario ya existe'"), {kUsuario}) !=
        (p.accion == AccionAnexo2::Rechazar ? r.existentes : 0))
        romper("los rechazos de personas ya cargadas no son los de la lectura", resumen, entrada);
    // What the checks leave passes them: a second pass removes nothing.
    if (!ModUsrVacunacion::Guardar_Inconsistencias_Importacion())
        romper("la segunda revisión falló", Err().descripcion + QStringLiteral(" | ") + resumen, entrada);
    if (contar(staging, {kUsuario}) != despues)
        romper("la segunda revisión quitó filas que la primera dejó", resumen, entrada);
    // The file on disk is outside the rollback; the next input truncates it. Err() is shared state
    // too, so it is cleared separately.
    exterior.revertir();
    Err().limpiar();
    return 0;
}

}  // namespace vk::fuzz
