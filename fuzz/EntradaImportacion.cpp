/*
 * Turns a byte string into one run of the table import and compares the tables before and after it
 * with the counts the run returns. The first call builds a database and a session that later
 * inputs share. Each input then chooses a target, is split into lines and is imported inside an
 * outer transaction, which is rolled back at the end. What is checked depends on the outcome: a
 * structure error must leave nothing, a staged target is held to upper bounds, and a direct one to
 * exact counts.
 */
#include "EntradaImportacion.h"

#include "BaseDatosPrueba.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "FixturaImportacion.h"
#include "Globales.h"
#include "ImportacionTablas.h"
#include "Mensajes.h"
#include "Promesas.h"

#include <QApplication>
#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace vk::fuzz {

namespace {

using namespace vk::ModImportacionTablas;
using Estado = ResultadoImportacion::Estado;

// The small database every input meets: the import tests' reference rows, a
// locality, a population row, a cold-chain equipment and a supply header.
bool prepararBase()
{
    using namespace vk::prueba::importacion;
    // The chain stops at the first insert that fails. The equipment row uses type '01', so that
    // type goes in before it, and the population row is for 2013, the year given to the runs
    // below.
    return datosBase() && fijar("INSERT INTO tblConglomerados (strCod, strNom) VALUES ('C1', 'UNO')") &&
           fijar("INSERT INTO tblLocalidades (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                 "strCodLocali, strNomLocali) VALUES ('057', '01', '05', '01', '001', '0001', 'CENTRO')") &&
           fijar("INSERT INTO tblPoblacion (strTipoPoblacion, strCodPais, strCodRegion, strCodDepto, strCodSubReg, "
                 "strCodMpio, strAñoPob, strEdadSimp, intTotHCab, intTotHResto, intTotMCab, intTotMResto, "
                 "strCodtipousr, strCodAdmin) VALUES ('O', '057', '01', '05', '01', '001', '2013', 5, 1, 1, 1, 1, "
                 "'5', 'EPS000')") &&
           fijar("INSERT INTO tblTiposEquipos (strCodTipoEqui, strNomTipoEqui) VALUES ('01', 'NEVERA')") &&
           fijar(QStringLiteral("INSERT INTO tblEquiFrio (strCodEquipo, strCodPrestador, strNomEquipo, "
                                "strCodTipoEqui) VALUES ('01', ?, 'NEVERA', '01')"),
                 {kIps1}) &&
           registrada(QStringLiteral("1001"));
}

struct Entorno {
    std::unique_ptr<QApplication> app;
    prueba::BaseDatosPrueba bd;
    MensajesMudos mensajes;
};

Entorno& entorno()
{
    static Entorno* e = [] {
        // Has to come before the QApplication is constructed, which is when Qt chooses its
        // platform plugin; offscreen needs no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char nombre[] = "fuzz_importacion";
        static char* argv[] = {nombre, nullptr};
        auto* x = new Entorno;
        x->app = std::make_unique<QApplication>(argc, argv);
        establecerServicioMensajes(&x->mensajes);
        if (!x->bd.abrir(kMotorEscritorio) || !prepararBase()) {
            std::fprintf(stderr, "no se pudo preparar la base: %s\n", qPrintable(Err().descripcion));
            std::abort();
        }
        prueba::importacion::sesion(QStringLiteral("ANA"));
        gNombreUsuario = QStringLiteral("Ana");
        return x;
    }();
    return *e;
}

// condicion is appended as it stands, so it must bring its leading space and its WHERE; left
// empty, the whole table is counted.
qint64 contar(const QString& tabla, const QString& condicion = QString(), const QVariantList& valores = {})
{
    return gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla + condicion, valores).toLongLong();
}

// Accepts the two fixed texts, "IPS 99 NO EXISTE" with anything in the middle, and " FALTA IPS"
// with its leading space. The dot option lets that middle part hold line-break characters as well.
bool motivoDeLinea(const QString& m)
{
    static const QRegularExpression ips(QStringLiteral("^(IPS .* NO EXISTE| FALTA IPS)$"),
                                        QRegularExpression::DotMatchesEverythingOption);
    return m == QLatin1String(kMotivoEstructura) || m == QLatin1String(kMotivoRelacion) || ips.match(m).hasMatch();
}

}  // namespace

// The first byte of an unnamed input indexes this list modulo its 12 names, so a new order sends
// such inputs to other tables: 'A' (65) gives 65 % 12 = 5, tblmeditempint.
QStringList objetivos()
{
    return {"tblLocalidades",     "tblPoblacion",      "tblProgramacion",   "tblcaractmpio",
            "tblEquiFrio",        "tblmeditempint",    "tblKardeencabeinst", "tblKardMoviInst",
            "tblUsuarios",        "tblHistoria_Vac",   "tblResumenVacXVac", "tblPrestador"};
}

int ProbarEntradaImportacion(const uint8_t* datos, size_t tamano)
{
    entorno();
    QByteArray entrada(reinterpret_cast<const char*>(datos), qsizetype(tamano));
    if (entrada.isEmpty())
        return 0;
    // The target: the first line when it names one, else the first byte.
    const QStringList tablas = objetivos();
    QString tabla;
    const qsizetype fin = entrada.indexOf('\n');
    if (fin > 0) {
        const QString primera = QString::fromLatin1(entrada.left(fin)).trimmed();
        if (tablas.contains(primera)) {
            tabla = primera;
            entrada = entrada.mid(fin + 1);
        }
    }
    // The byte that chooses is dropped from the data here. at(0) is valid because the input is
    // shortened above only when a name was found.
    if (tabla.isEmpty()) {
        tabla = tablas.at(uchar(entrada.at(0)) % tablas.size());
        entrada = entrada.mid(1);
    }
    // The reader: every line ends at CR, LF or CR LF; no line holds one.
    const QStringList lineas = LineasDe(DecodificarArchivo(entrada));
    for (const QString& l : lineas)
        if (l.contains(u'\r') || l.contains(u'\n'))
            romper("una línea contiene un fin de línea", l, entrada);
    // Placed after the split, so long inputs still go through the check on line ends.
    if (lineas.size() > 2000)
        return 0;  // long files say nothing more, and slow the search

    const DestinoImportacion d = DestinoDe(tabla);
    Transaccion exterior;
    if (!exterior.iniciada())
        romper("no se pudo iniciar la transacción de la entrada", Err().descripcion, entrada);
    // Baselines are read inside the transaction and before the run. The snapshots show rows
    // changed in place, which the counts alone would miss.
    const QStringList antes = prueba::instantanea(d.tabla);
    const QStringList recibidasAntes = prueba::instantanea(d.receptora);
    const qint64 filasAntes = contar(d.tabla);
    const qint64 rechazosAntes = contar(QStringLiteral("tbl_ErroresImportacion"));
    ModImportacionTablas::OpcionesImportacion o;
    o.ano = 2013;
    o.mes = 12;
    const ResultadoImportacion r = ImportarLineas(d, lineas, o);
    const QString resumen = QStringLiteral("%1: leídas %2, nuevas %3, reemplazadas %4, omitidas %5, rechazadas %6, "
                                           "en cero %7; %8")
                                .arg(tabla)
                                .arg(r.leidas)
                                .arg(r.nuevas)
                                .arg(r.reemplazadas)
                                .arg(r.omitidas)
                                .arg(r.rechazadas)
                                .arg(r.enCero)
                                .arg(Err().descripcion);
    // Damaged bytes may end in a structure error or in rejected lines, but not in Fallo.
    if (r.estado == Estado::Fallo)
        romper("la corrida falló", r.ubicacion + QStringLiteral(" ") + resumen, entrada);
    if (gConexion.profundidadTransaccion() != 1)
        romper("la corrida dejó una transacción abierta", resumen, entrada);
    // Checked before the outcomes part ways, so a file refused for its structure must also report
    // all its lines as read.
    if (r.leidas != lineas.size())
        romper("no se contaron todas las líneas", resumen, entrada);
    if (r.estado == Estado::Estructura) {
        // Nothing of the file stays.
        if (prueba::instantanea(d.tabla) != antes || prueba::instantanea(d.receptora) != recibidasAntes ||
            contar(QStringLiteral("tbl_ErroresImportacion")) != rechazosAntes)
            romper("un error de estructura dejó filas", resumen, entrada);
    } else {
        if (r.importadas() < 0)
            romper("cuentas negativas", resumen, entrada);
        // No baseline is subtracted, so this relies on the user having no earlier rejects in the
        // table; the rollback keeps those of previous inputs out.
        if (contar(QStringLiteral("tbl_ErroresImportacion"), QStringLiteral(" WHERE strGUI = ?"), {gUsuario}) !=
            r.rechazadas)
            romper("los rechazados no son los de la corrida", resumen, entrada);
        if (d.escalonada) {
            // The staged rows are moved or refused: none of the user's stays, and the
            // registry grows by no more than the lines staged.
            if (contar(d.receptora, QStringLiteral(" WHERE strGUI = ?"), {gUsuario}) != 0)
                romper("quedaron filas escalonadas", resumen, entrada);
            // Bounds and not equalities, as a staged row may be refused: with 10 lines read, 2
            // omitted and 7 new, 9 is within 10 and the registry may grow by at most 7.
            if (r.omitidas + r.nuevas > r.leidas || contar(d.tabla) - filasAntes > r.nuevas)
                romper("el registro creció más que las líneas cargadas", resumen, entrada);
        } else {
            // One verdict per line, with a reason of the fixed set; a rejected line
            // writes nothing but its rejected row.
            if (r.leidas != r.nuevas + r.reemplazadas + r.omitidas + r.rechazadas)
                romper("una línea sin veredicto o con dos", resumen, entrada);
            // Replaced lines must not change the row count: 5 lines with 2 new, 1 replaced, 1
            // omitted and 1 rejected take a table of 4 rows to exactly 6.
            if (contar(d.tabla) != filasAntes + r.nuevas)
                romper("filas de más o de menos en la tabla", resumen, entrada);
            for (const Fila& f : gConexion.consultar(
                     QStringLiteral("SELECT strMotivoRechazo FROM tbl_ErroresImportacion WHERE strGUI = ?"), {gUsuario}))
                if (!motivoDeLinea(f.texto(0)))
                    romper("motivo fuera del conjunto fijo", f.texto(0) + QStringLiteral(" | ") + resumen, entrada);
            // With nothing loaded the contents must match too, since an unwanted update would
            // leave the row count as it was.
            if (r.nuevas + r.reemplazadas == 0 && prueba::instantanea(d.tabla) != antes)
                romper("una corrida sin cargas cambió la tabla", resumen, entrada);
        }
    }
    // Undoes the run's rows and rejects together; Err() lives outside the database and is cleared
    // on its own.
    exterior.revertir();
    Err().limpiar();
    return 0;
}

}  // namespace vk::fuzz
