// The comma-separated exchange of histories on a generated registry, each measure
// beside bare SQL through the engine's own library on the same engine in the same run:
//
// - ExportarHistorias: the export run of the whole country's histories (the persons
//   staged in rpt_Usuarios_exportar, the doses read through them and written by the
//   common writer, the log line), against the same staging statement, the same
//   SELECT and the same row removal run bare, each row written to a file as the
//   comma-joined texts of its columns (target: at most 1.5).
// - ImportarHistorias: that file imported into the registry once its doses are
//   gone (read, stage, check, move; the doses removed again off the clock after
//   each round), in lines per second; its staging part (up to the caption of the
//   transfer) is reported as "escalonado_ms".
// - EscalonarHistorias_SQL: the staged rows of that file inserted bare by one
//   prepared insert in one transaction (removed off the clock): the staging's
//   baseline (target: at most 1.5).
// - ImportarPersonas: the persons file the export writes, imported back (mode 1,
//   the replace without the conglomerate) into the registry, each round after a
//   tenth of the persons had their first surname and age changed off the clock, in
//   lines per second; beside ImportarPersonas_SQL, the same work bare and
//   set-based in one transaction (the lines split in place and staged by one
//   prepared insert per line or one COPY, the date refusals, the ages and
//   pregnancies reckoned per distinct date and written by one join each, the key,
//   reference and repeated-document refusals, the replace and the insert). Both
//   sides' rows are compared: a digest of every stored person and the number of
//   refused lines.
//
//   VAKELOR_BENCH_PERSONAS=100000 VAKELOR_BENCH_PG="host=… port=… user=…" ./bench_intercambio
#include "Conexion.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "ExportacionTablas.h"
#include "Globales.h"
#include "ImportacionTablas.h"
#include "NativoBase.h"
#include "ExportacionProceso.h"
#include "Fechas.h"
#include "ModImportacion.h"
#include "ModUsrVacunacion.h"
#include "UsuarioVacunacion.h"
#include "procedimientos/TablasImportacion.h"
#include "generador.h"

#include <QApplication>
#include <cstring>
#include <QCryptographicHash>
#include <QtEndian>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace vk;
namespace MET = vk::ModExportacionTablas;
namespace MIT = vk::ModImportacionTablas;
namespace MUV = vk::ModUsrVacunacion;

namespace {

const QString kUsuario = QStringLiteral("BENCH");

struct Motor {
    char letra = kMotorEscritorio;
    ParametrosConexion registro;
    QString carpeta;
    QString archivo;     // the program's export, imported back
    QStringList lineas;  // its lines
    QStringList lineasPersonas;  // the persons file the export writes
};

std::vector<std::unique_ptr<Motor>> gMotores;
bench::BasesServidor gBasesServidor;

MET::SeleccionExportacion pais(const QString& tabla = QStringLiteral("tblHistoria_Vac"))
{
    MET::SeleccionExportacion s;
    s.tabla = tabla;
    s.pais = QStringLiteral("057");
    return s;
}

void sesion()
{
    gUsuario = kUsuario;
    gNombreUsuario = kUsuario;
    gSuperUsuario = false;
}

bool usar(const Motor& m)
{
    if (!bench::usarRegistro(m.letra, m.registro))
        return false;
    sesion();
    return true;
}

// Records when the import reaches its first step after the staging.
struct Reloj : ModImportacion::VentanaImportacion {
    explicit Reloj(const QString& fin = QStringLiteral("Transfiriendo información...")) : fin(fin) {}
    QString fin;
    QElapsedTimer desde;
    qint64 escalonadoMs = -1;
    void fijarTitulo(const QString& t) override
    {
        if (escalonadoMs < 0 && t == fin)
            escalonadoMs = desde.elapsed();
    }
};

bool preparar(Motor& m, int personas)
{
    generador::RegistroGenerado g;
    if (!bench::crearRegistro(m.letra, m.registro, {.personas = personas}, &g))
        return false;
    sesion();
    m.archivo = m.carpeta + QStringLiteral("/H_%1.txt").arg(QLatin1Char(m.letra));
    if (MET::EjecutarExportacion(pais(), m.archivo).resultado != MET::Resultado::Escrito)
        return bench::fallo("la exportación inicial");
    QFile f(m.archivo);
    if (!f.open(QIODevice::ReadOnly))
        return bench::fallo("leer la exportación");
    m.lineas = MIT::LineasDe(MIT::DecodificarArchivo(f.readAll()));
    const QString rutaPersonas = m.carpeta + QStringLiteral("/U_%1.txt").arg(QLatin1Char(m.letra));
    if (MET::EjecutarExportacion(pais(QStringLiteral("tblUsuarios")), rutaPersonas).resultado != MET::Resultado::Escrito)
        return bench::fallo("la exportación de personas");
    QFile fp(rutaPersonas);
    if (!fp.open(QIODevice::ReadOnly))
        return bench::fallo("leer la exportación de personas");
    m.lineasPersonas = MIT::LineasDe(MIT::DecodificarArchivo(fp.readAll()));
    std::fprintf(stderr, "Registro %c: %lld personas, %lld dosis; archivos de %lld y %lld líneas\n", m.letra,
                 g.personas, g.dosis, qint64(m.lineas.size()), qint64(m.lineasPersonas.size()));
    return true;
}

void BM_ExportarHistorias(benchmark::State& state, Motor* m)
{
    if (!usar(*m)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    const QString ruta = m->carpeta + QStringLiteral("/exportado.txt");
    for (auto _ : state)
        if (MET::EjecutarExportacion(pais(), ruta).resultado != MET::Resultado::Escrito) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
    state.counters["filas"] = double(ModBaseDatos::gRegistrosExportados);
    bench::mismasFilas(state, std::string("ExportarHistorias/") + m->letra, ModBaseDatos::gRegistrosExportados);
}

// The same staging, SELECT and removal, the rows written as the comma-joined texts
// of their columns, Windows-1252, CR LF, into a file that takes its name at the end.
void BM_ExportarHistorias_SQL(benchmark::State& state, Motor* m)
{
    if (!usar(*m)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    const MET::SeleccionExportacion s = pais();
    MET::Sentencia escalonar{
        QStringLiteral("INSERT INTO rpt_Usuarios_exportar (strNumDoc, strCodTipoId, strCodPais, strCodDepto, "
                       "strCodMpio, strCodLocali, dtmFechAct, strGUI) SELECT strNumDoc, strCodTipoId, strCodPais, "
                       "strCodDepto, strCodMpio, strCodLocali, dtmFechAct, ? FROM tblUsuarios"),
        {kUsuario}};
    MET::Filtros_Usuarios_Exportar(s, escalonar);
    MET::Filtrar_GrupoEdad(s, escalonar);
    const MET::SentenciaTabla leer = MET::ConstruirSentencia(s);
    bench::Nativa nativa(m->registro);
    if (!leer.sentencia || !nativa.ok()) {
        state.SkipWithError("preparar las sentencias");
        return;
    }
    const int borrar = nativa.preparar(QStringLiteral("DELETE FROM rpt_Usuarios_exportar WHERE strGUI = ?"));
    const int poner = nativa.preparar(escalonar.sql);
    const int select = nativa.preparar(leer.sentencia->sql);
    const auto vBorrar = bench::valoresTexto({kUsuario});
    const auto vPoner = bench::valoresTexto(escalonar.valores);
    const auto vSelect = bench::valoresTexto(leer.sentencia->valores);
    const QString ruta = m->carpeta + QStringLiteral("/exportado_sql.txt");
    qint64 filas = 0;
    for (auto _ : state) {
        filas = 0;
        QSaveFile f(ruta);
        bool ok = f.open(QIODevice::WriteOnly) && nativa.ejecutar(borrar, vBorrar) && nativa.ejecutar(poner, vPoner);
        QByteArray linea;
        ok = ok && nativa.ejecutar(select, vSelect, [&](auto&& col, int cols) {
            linea.clear();
            for (int i = 0; i < cols; ++i) {
                const char* v = col(i);
                linea += QString::fromUtf8(v ? v : "").toLatin1();
                linea += ',';
            }
            linea += "\r\n";
            f.write(linea);
            ++filas;
        });
        ok = ok && nativa.ejecutar(borrar, vBorrar) && f.commit();
        if (!ok) {
            state.SkipWithError(nativa.error().constData());
            break;
        }
    }
    state.counters["filas"] = double(filas);
    bench::mismasFilas(state, std::string("ExportarHistorias/") + m->letra, filas);
}

bool quitarDosis()
{
    return gConexion.ejecutar(QStringLiteral("DELETE FROM tblHistoria_Vac"));
}

void BM_ImportarHistorias(benchmark::State& state, Motor* m)
{
    if (!usar(*m) || !quitarDosis()) {
        state.SkipWithError("abrir el registro sin dosis");
        return;
    }
    const MIT::DestinoImportacion d = MIT::DestinoDe(QStringLiteral("tblHistoria_Vac_import"));
    qint64 escalonado = 0, rondas = 0, importadas = 0;
    for (auto _ : state) {
        Reloj reloj;
        reloj.desde.start();
        const MIT::ResultadoImportacion r = MIT::ImportarLineas(d, m->lineas, {}, &reloj);
        state.PauseTiming();
        if (r.estado != MIT::ResultadoImportacion::Estado::Hecho || !quitarDosis()) {
            state.SkipWithError(qPrintable(r.ubicacion + QStringLiteral(" ") + Err().descripcion));
            break;
        }
        escalonado += reloj.escalonadoMs;
        importadas = r.importadas();
        ++rondas;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * qint64(m->lineas.size()));
    state.counters["importadas"] = double(importadas);
    // The file is the registry's own export: every line is staged and moved.
    bench::mismasFilas(state, std::string("EscalonarHistorias/") + m->letra, importadas);
    if (rondas > 0)
        state.counters["escalonado_ms"] = double(escalonado) / double(rondas);
}

// The staged rows of the file inserted bare, in one transaction: one prepared
// insert stepped per line on the desktop engine, one COPY on the server (with
// `porFila`, the server's former baseline: one prepared insert, one round trip, per
// line); values as text; removed after, off the clock.
void BM_EscalonarHistorias_SQL(benchmark::State& state, Motor* m, bool porFila)
{
    if (!usar(*m)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    const Tabla* t = buscarTabla(QStringLiteral("tblHistoria_Vac_import"));
    // The line's fields and the tag, then the number of the file's line, as the
    // import stages them.
    QStringList nombres, marcas;
    for (const Columna& c : t->columnas())
        if (c.nombre.compare(TablasImportacion::kLineaArchivo, Qt::CaseInsensitive) != 0) {
            nombres << c.nombre;
            marcas << QStringLiteral("?");
        }
    const int campos = int(nombres.size()) - 1;  // the fields of a line
    nombres << TablasImportacion::kLineaArchivo;
    marcas << QStringLiteral("?");
    bench::Nativa nativa(m->registro);
    if (!nativa.ok()) {
        state.SkipWithError("conectar");
        return;
    }
    const int n = int(nombres.size());
    const int insertar = nativa.preparar(QStringLiteral("INSERT INTO tblHistoria_Vac_import (") +
                                         nombres.join(u',') + QStringLiteral(") VALUES (") + marcas.join(u',') +
                                         QLatin1Char(')'));
    const int empezar = nativa.preparar(QStringLiteral("BEGIN"));
    const int confirmar = nativa.preparar(QStringLiteral("COMMIT"));
    const int borrar = nativa.preparar(QStringLiteral("DELETE FROM tblHistoria_Vac_import WHERE strGUI = ?"));
    // The values as the run binds them: the file's texts, the tag, the line's number.
    // They are kept packed, each followed by a NUL, with a bit for each NULL: a byte
    // array per value took 15 GB at 10^6 persons, more than the machine has.
    const QByteArray tag = kUsuario.toUtf8();
    QByteArray datos;
    std::vector<bool> nulos;
    nulos.reserve(size_t(m->lineas.size()) * size_t(n));
    qint64 numero = 0;
    for (const QString& l : m->lineas) {
        const QStringList valores = MIT::CamposDe(l);
        for (int i = 0; i < campos; ++i) {
            const QString c = valores.value(i);
            const bool nulo = c.trimmed().isEmpty() && t->columnas().at(i).tipo != TipoColumna::Texto;
            nulos.push_back(nulo);
            if (!nulo)
                datos += c.toUtf8();
            datos += '\0';
        }
        nulos.push_back(false);
        datos += tag;
        datos += '\0';
        nulos.push_back(false);
        datos += QByteArray::number(++numero);
        datos += '\0';
    }
    const size_t lineas = size_t(m->lineas.size());
    // One line's values read in place from the packed store, with no copy.
    std::vector<QByteArray> v(static_cast<size_t>(n));
    const char* cursor = nullptr;
    size_t valor = 0;
    auto siguiente = [&]() {
        for (int c = 0; c < n; ++c, ++valor) {
            const qsizetype largo = qsizetype(std::strlen(cursor));
            v[size_t(c)] = nulos[valor] ? QByteArray() : QByteArray::fromRawData(cursor, largo);
            cursor += largo + 1;
        }
    };
    const auto vBorrar = bench::valoresTexto({kUsuario});
    const bool copia = nativa.servidor() && !porFila;
    const QString copiaSql = QStringLiteral("COPY tblHistoria_Vac_import (") + nombres.join(u',') +
                             QStringLiteral(") FROM STDIN");
    const int contar = nativa.preparar(QStringLiteral("SELECT COUNT(*) FROM tblHistoria_Vac_import WHERE strGUI = ?"));
    qint64 escalonadas = 0;
    for (auto _ : state) {
        bool ok = nativa.ejecutar(empezar);
        cursor = datos.constData();
        valor = 0;
        if (copia) {
            size_t i = 0;
            ok = ok && nativa.copiar(copiaSql, [&](QByteArray& linea) {
                if (i >= lineas)
                    return false;
                ++i;
                siguiente();
                linea.clear();
                for (size_t c = 0; c < v.size(); ++c) {
                    if (c)
                        linea += '\t';
                    bench::campoCopia(linea, v[c].isNull() ? nullptr : v[c].constData());
                }
                linea += '\n';
                return true;
            });
        } else {
            for (size_t i = 0; ok && i < lineas; ++i) {
                siguiente();
                ok = nativa.ejecutar(insertar, v);
            }
        }
        ok = ok && nativa.ejecutar(confirmar);
        state.PauseTiming();
        ok = ok && nativa.ejecutar(contar, vBorrar, [&](auto&& col, int) { escalonadas = QByteArray(col(0)).toLongLong(); });
        ok = ok && nativa.ejecutar(borrar, vBorrar);
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError(nativa.error().constData());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * qint64(lineas));
    bench::mismasFilas(state, std::string("EscalonarHistorias/") + m->letra, escalonadas);
}


// ---------------------------------------------------------------- persons

const QString kCambiadas = QStringLiteral("substr(strNumDoc, 10, 1) = '0'");

// A tenth of the persons differ from the file before each round (off the clock):
// the import gives them back their surname and reckons their age again.
bool cambiarPersonas()
{
    return gConexion.ejecutar(QStringLiteral("UPDATE tblUsuarios SET strApellido1 = 'CAMBIADO', intValorEdad = 0 WHERE ") +
                              kCambiadas);
}

// A digest of every stored person, every column as the facade reads it, in key
// order, and the number of the user's refused lines: what both sides must leave.
bool huella(qint64& digest, qint64& rechazadas)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    const bool ok = gConexion.recorrerCursor(
        QStringLiteral("SELECT * FROM tblUsuarios ORDER BY strCodTipoId, strNumDoc"), {}, [&](const FilaCursor& f) {
            for (int i = 0; i < f.columnas(); ++i) {
                h.addData(f.esNulo(i) ? QByteArrayView("\\N") : QByteArrayView(f.texto(i).toUtf8()));
                h.addData(QByteArrayView("\x1f"));
            }
            h.addData(QByteArrayView("\n"));
            return true;
        });
    const QByteArray r = h.result();
    digest = qint64(qFromBigEndian<quint64>(r.constData()) >> 1);
    bool bien = false;
    rechazadas = gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tbl_ErroresImportacion WHERE strGUI = ?"),
                                   {kUsuario}, &bien)
                     .toLongLong();
    return ok && bien;
}

void compararPersonas(benchmark::State& state, const Motor& m, qint64 digest, qint64 rechazadas)
{
    state.counters["rechazadas"] = double(rechazadas);
    if (bench::mismasFilas(state, std::string("ImportarPersonas/") + m.letra + "/huella", digest))
        bench::mismasFilas(state, std::string("ImportarPersonas/") + m.letra + "/rechazadas", rechazadas);
}

void BM_ImportarPersonas(benchmark::State& state, Motor* m)
{
    if (!usar(*m)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    const MIT::DestinoImportacion d = MIT::DestinoDe(QStringLiteral("tblUsuarios_import"));
    qint64 escalonado = 0, rondas = 0, importadas = 0, digest = 0, rechazadas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!cambiarPersonas()) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
        Reloj reloj(QStringLiteral("Actualizando edades y embarazos..."));
        state.ResumeTiming();
        reloj.desde.start();
        const MIT::ResultadoImportacion r = MIT::ImportarLineas(d, m->lineasPersonas, {}, &reloj);
        state.PauseTiming();
        if (r.estado != MIT::ResultadoImportacion::Estado::Hecho || !huella(digest, rechazadas)) {
            state.SkipWithError(qPrintable(r.ubicacion + QStringLiteral(" ") + Err().descripcion));
            break;
        }
        escalonado += reloj.escalonadoMs;
        importadas = r.importadas();
        ++rondas;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * qint64(m->lineasPersonas.size()));
    state.counters["importadas"] = double(importadas);
    if (rondas > 0)
        state.counters["escalonado_ms"] = double(escalonado) / double(rondas);
    compararPersonas(state, *m, digest, rechazadas);
}

// A refusal, bare: the user's staged rows of the condition copied into the
// refused lines with a reason and the row text, then deleted.
void parRechazo(QStringList& s, const QString& motivo, const QString& condicion)
{
    static const QString registro = [] {
        QStringList p;
        for (const char* c : {"strNumDoc", "strCodTipoId", "strCodTipoUsr", "strNombre1", "strNombre2", "strApellido1",
                              "strApellido2", "strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio",
                              "strCodLocali", "strCodArea", "strZona", "strCodAdmin"})
            p << QStringLiteral("COALESCE(s.%1, '')").arg(QLatin1String(c));
        return p.join(QStringLiteral(" || ',' || "));
    }();
    s << QStringLiteral("INSERT INTO tbl_ErroresImportacion (strFechaImportacion, strMotivoRechazo, strRegistro, strGUI, "
                        "lngLinea) SELECT '2014/3/6', '") +
             motivo + QStringLiteral("', ") + registro +
             QStringLiteral(", s.strGUI, s.lngLinea FROM tblUsuarios_import s WHERE s.strGUI = ? AND (") + condicion +
             QLatin1Char(')');
    s << QStringLiteral("DELETE FROM tblUsuarios_import AS s WHERE s.strGUI = ? AND (") + condicion + QLatin1Char(')');
}

// The refusals of the staged persons after their dates and ages: missing key, the
// references (a code of blanks passes where the registry does not reference it),
// a document twice in the file; then the replace (every column but the key and the
// conglomerate), the insert of the new persons and the staging emptied.
QStringList personasBare()
{
    QStringList s;
    parRechazo(s, QStringLiteral("FALTA DOCUMENTO"), QStringLiteral("s.strNumDoc IS NULL OR TRIM(s.strNumDoc) = ''"));
    parRechazo(s, QStringLiteral("FALTA TIPO"), QStringLiteral("s.strCodTipoId IS NULL OR TRIM(s.strCodTipoId) = ''"));
    struct Ref {
        const char *tabla, *columna;
        int ruta;  // the first `ruta` place columns, or 0: the column alone
        bool blancoPasa;  // a text of blanks passes (the codes in numbers have none)
    };
    static const QStringList lugar{"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio"};
    const Ref refs[]{{"tblTiposIdentificacion", "strCodTipoId", 0, true},
                     {"tblTiposUsuario", "strCodTipoUsr", 0, false},
                     {"tblPaises", "strCodPais", 0, false},
                     {"tblRegiones", "strCodRegion", 2, true},
                     {"tblDeptos", "strCodDepto", 3, false},
                     {"tblSubReg", "strCodSubReg", 4, true},
                     {"tblMpios", "strCodMpio", 5, false},
                     {"tblEntidadesAdmin", "strCodAdmin", 0, true},
                     {"tblEtnias", "strCodEtnia", 0, false},
                     {"tblGruposPoblacionales", "strCodGrupoPob", 0, false}};
    for (const Ref& r : refs) {
        const QString c = QString::fromLatin1(r.columna);
        QStringList pares;
        for (const QString& l : r.ruta ? lugar.mid(0, r.ruta) : QStringList{c})
            pares << QStringLiteral("r.%1 = s.%1").arg(l);
        parRechazo(s, QStringLiteral("NO EXISTE"),
                   QStringLiteral("NOT EXISTS (SELECT 1 FROM ") + QLatin1String(r.tabla) + QStringLiteral(" r WHERE ") +
                       pares.join(QStringLiteral(" AND ")) + QStringLiteral(") AND s.") + c + QStringLiteral(" IS NOT NULL") +
                       (r.blancoPasa ? QStringLiteral(" AND TRIM(s.") + c + QStringLiteral(") <> ''") : QString()));
    }
    // The staging joined to itself: on the server its statistics may be those of the
    // emptied table, and a nested loop would group it again for every staged row.
    const bool servidor = gConexion.esServidor();
    if (servidor)
        s << QStringLiteral("SET LOCAL enable_nestloop = off");
    parRechazo(s, QStringLiteral("DUPLICADO"),
               QStringLiteral("(s.strCodTipoId, s.strNumDoc) IN (SELECT d.strCodTipoId, d.strNumDoc FROM "
                              "tblUsuarios_import d WHERE d.strGUI = ? GROUP BY d.strCodTipoId, d.strNumDoc HAVING "
                              "COUNT(*) > 1)"));
    if (servidor)
        s << QStringLiteral("SET LOCAL enable_nestloop = on");
    QStringList columnas, asignaciones, origen;
    for (const Columna& c : buscarTabla(QStringLiteral("tblUsuarios_import"))->columnas()) {
        if (c.nombre == QLatin1String("strGUI") ||
            c.nombre.compare(TablasImportacion::kLineaArchivo, Qt::CaseInsensitive) == 0)
            continue;
        columnas << c.nombre;
        origen << QStringLiteral("s.") + c.nombre;
        if (c.nombre != QLatin1String("strCodTipoId") && c.nombre != QLatin1String("strNumDoc") &&
            c.nombre != QLatin1String("strCodConglomerado"))
            asignaciones << QStringLiteral("%1 = s.%1").arg(c.nombre);
    }
    s << QStringLiteral("UPDATE tblUsuarios SET ") + asignaciones.join(QStringLiteral(", ")) +
             QStringLiteral(" FROM tblUsuarios_import s WHERE s.strGUI = ? AND tblUsuarios.strCodTipoId = s.strCodTipoId "
                            "AND tblUsuarios.strNumDoc = s.strNumDoc");
    s << QStringLiteral("INSERT INTO tblUsuarios (") + columnas.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ") +
             origen.join(QStringLiteral(", ")) +
             QStringLiteral(" FROM tblUsuarios_import s WHERE s.strGUI = ? AND NOT EXISTS (SELECT 1 FROM tblUsuarios r "
                            "WHERE r.strCodTipoId = s.strCodTipoId AND r.strNumDoc = s.strNumDoc)");
    s << QStringLiteral("DELETE FROM tblUsuarios_import WHERE strGUI = ?");
    return s;
}

void BM_ImportarPersonas_SQL(benchmark::State& state, Motor* m)
{
    if (!usar(*m)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    bench::Nativa nativa(gConexion);
    const Tabla* t = buscarTabla(QStringLiteral("tblUsuarios_import"));
    // The line's fields and the tag, then the number of the file's line, as the
    // import stages them.
    QStringList nombres, marcas;
    std::vector<bool> texto;
    for (const Columna& c : t->columnas())
        if (c.nombre.compare(TablasImportacion::kLineaArchivo, Qt::CaseInsensitive) != 0) {
            nombres << c.nombre;
            marcas << QStringLiteral("?");
            texto.push_back(c.tipo == TipoColumna::Texto || c.tipo == TipoColumna::Memo);
        }
    const int n = int(nombres.size());  // the tag last
    nombres << TablasImportacion::kLineaArchivo;
    marcas << QStringLiteral("?");
    const auto preparar = [&](const QString& sql) {
        const int i = nativa.preparar(sql);
        if (i < 0 || !nativa.ok())
            std::fprintf(stderr, "preparar: %s: %s\n", qPrintable(sql), nativa.error().constData());
        return i;
    };
    const int empezar = preparar(QStringLiteral("BEGIN"));
    const int confirmar = preparar(QStringLiteral("COMMIT"));
    const int borrarErrores = preparar(QStringLiteral("DELETE FROM tbl_ErroresImportacion WHERE strGUI = ?"));
    const int borrarStaging = preparar(QStringLiteral("DELETE FROM tblUsuarios_import WHERE strGUI = ?"));
    const int insertar = preparar(QStringLiteral("INSERT INTO tblUsuarios_import (") + nombres.join(u',') +
                                  QStringLiteral(") VALUES (") + marcas.join(u',') + QLatin1Char(')'));
    const QString copia = QStringLiteral("COPY tblUsuarios_import (") + nombres.join(u',') + QStringLiteral(") FROM STDIN");
    // The dates: the empty list date is none; a main date not year first and a
    // malformed last menstruation refuse the line.
    QStringList fechas{QStringLiteral("UPDATE tblUsuarios_import SET dtmFUM = NULL WHERE strGUI = ? AND dtmFUM = '//'")};
    parRechazo(fechas, QStringLiteral("FORMATO DE FECHAS MALAS"),
               QStringLiteral("substr(s.dtmFecNac, 5, 1) <> '/' OR substr(s.dtmFechIngreso, 5, 1) <> '/' OR "
                              "substr(s.dtmFechAct, 5, 1) <> '/'"));
    parRechazo(fechas, QStringLiteral("FORMATO DE FECHAS MALAS"),
               QStringLiteral("s.dtmFUM IS NOT NULL AND TRIM(s.dtmFUM) <> '' AND substr(s.dtmFUM, 5, 1) <> '/'"));
    // The ages and pregnancies, reckoned once per distinct date in the work table of ages.
    const int nacimientos =
        preparar(QStringLiteral("SELECT DISTINCT dtmFecNac FROM tblUsuarios_import WHERE strGUI = ? AND dtmFecNac IS NOT NULL"));
    const int vaciarEdades = preparar(QStringLiteral("DELETE FROM tbl_Edades"));
    const int ponerEdad = preparar(QStringLiteral("INSERT INTO tbl_Edades (FECHA_NAC, EDAD, UNI_EDAD) VALUES (?, ?, ?)"));
    const int edades = preparar(QStringLiteral(
        "UPDATE tblUsuarios_import SET intValorEdad = e.EDAD, strUnidadMediEdad = e.UNI_EDAD FROM tbl_Edades e WHERE "
        "tblUsuarios_import.dtmFecNac = e.FECHA_NAC AND tblUsuarios_import.strGUI = ?"));
    const int fumCorta = preparar(QStringLiteral(
        "UPDATE tblUsuarios_import SET dtmFUM = '', logEmbarazada = FALSE, intMesesEmb = 0 WHERE LENGTH(dtmFUM) < 10 AND "
        "LENGTH(TRIM(dtmFUM)) > 0 AND strGUI = ?"));
    const int sinEmbarazo = preparar(QStringLiteral(
        "UPDATE tblUsuarios_import SET logEmbarazada = FALSE, dtmFUM = '' WHERE intMesesEmb = 0 AND (dtmFUM IS NULL OR "
        "TRIM(dtmFUM) = '' OR dtmFUM = '//') AND strGUI = ?"));
    const int fums =
        preparar(QStringLiteral("SELECT DISTINCT dtmFUM FROM tblUsuarios_import WHERE logEmbarazada = TRUE AND strGUI = ? AND dtmFUM IS "
                       "NOT NULL"));
    const int meses = preparar(QStringLiteral(
        "UPDATE tblUsuarios_import SET intMesesEmb = e.EDAD FROM tbl_Edades e WHERE tblUsuarios_import.dtmFUM = "
        "e.FECHA_NAC AND e.UNI_EDAD = 'M' AND tblUsuarios_import.strGUI = ? AND tblUsuarios_import.logEmbarazada = TRUE"));
    const int terminados = preparar(QStringLiteral(
        "UPDATE tblUsuarios_import SET intMesesEmb = 0, dtmFUM = '', logEmbarazada = FALSE FROM tbl_Edades e WHERE "
        "tblUsuarios_import.dtmFUM = e.FECHA_NAC AND e.UNI_EDAD = 'F' AND tblUsuarios_import.strGUI = ? AND "
        "tblUsuarios_import.logEmbarazada = TRUE"));
    const int terminadosSinFecha = preparar(QStringLiteral(
        "UPDATE tblUsuarios_import SET intMesesEmb = 0, dtmFUM = '', logEmbarazada = FALSE WHERE dtmFUM IS NULL AND "
        "strGUI = ? AND logEmbarazada = TRUE"));
    std::vector<int> antes, despues;
    for (const QString& sql : fechas)
        antes.push_back(preparar(sql));
    for (const QString& sql : personasBare())
        despues.push_back(preparar(sql));
    if (!nativa.ok()) {
        state.SkipWithError("preparar las sentencias");
        return;
    }
    const std::vector<QByteArray> u{kUsuario.toUtf8()};
    // Every '?' of the refusals is the user.
    const auto correr = [&](const std::vector<int>& ns, const QStringList& sqls) {
        for (size_t i = 0; i < ns.size(); ++i)
            if (!nativa.ejecutar(ns[i], std::vector<QByteArray>(size_t(sqls[int(i)].count(u'?')), u[0])))
                return false;
        return true;
    };
    const QStringList sqlDespues = personasBare();
    const QByteArray etiqueta = kUsuario.toUtf8();
    qint64 digest = 0, rechazadas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!cambiarPersonas()) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
        state.ResumeTiming();
        const QDate hoy = ModImportacion::fechaActual();
        bool ok = nativa.ejecutar(empezar) && nativa.ejecutar(borrarErrores, u) && nativa.ejecutar(borrarStaging, u);
        // The lines split in place: the fields are bound, or written into the COPY, as they lie.
        QByteArray utf8;
        std::vector<QByteArrayView> campos;
        const auto partir = [&](const QString& l) {
            utf8 = l.toUtf8();
            campos.clear();
            campos.reserve(size_t(n) + 8);
            qsizetype inicio = 0;
            for (qsizetype i = 0; i <= utf8.size(); ++i)
                if (i == utf8.size() || utf8[i] == ',') {
                    campos.emplace_back(utf8.constData() + inicio, i - inicio);
                    inicio = i + 1;
                }
            // A short line is the file's fault, which the program reports as a bad structure.
            while (campos.size() < size_t(n))
                campos.emplace_back();
        };
        const auto nulo = [&](int i) {
            return !texto[size_t(i)] && campos[size_t(i)].trimmed().isEmpty();
        };
        if (ok && nativa.servidor()) {
            qsizetype k = 0;
            QByteArray linea;
            ok = nativa.copiar(copia, [&](QByteArray& l) {
                if (k >= m->lineasPersonas.size())
                    return false;
                partir(m->lineasPersonas[k++]);
                l.clear();
                for (int i = 0; i < n; ++i) {
                    if (i)
                        l += '\t';
                    if (i == n - 1)
                        l += etiqueta;
                    else if (nulo(i))
                        l += "\\N";
                    else
                        bench::campoCopiaVista(l, campos[size_t(i)]);
                }
                l += '\t';
                l += QByteArray::number(k);
                l += '\n';
                return true;
            });
        } else {
            std::vector<QByteArray> v(static_cast<size_t>(n + 1));
            for (qsizetype k = 0; ok && k < m->lineasPersonas.size(); ++k) {
                partir(m->lineasPersonas[k]);
                for (int i = 0; i < n - 1; ++i)
                    v[size_t(i)] = nulo(i) ? QByteArray()
                                           : QByteArray::fromRawData(campos[size_t(i)].data(), campos[size_t(i)].size());
                v[size_t(n - 1)] = etiqueta;
                v[size_t(n)] = QByteArray::number(k + 1);
                ok = nativa.ejecutar(insertar, v);
            }
        }
        ok = ok && correr(antes, fechas);
        // Ages: one per distinct birth date, as the program reckons it.
        QList<QByteArray> fechasNac;
        ok = ok && nativa.ejecutar(nacimientos, u, [&](auto&& col, int) { fechasNac << QByteArray(col(0)); });
        ok = ok && nativa.ejecutar(vaciarEdades);
        for (const QByteArray& f : fechasNac) {
            if (!ok)
                break;
            if (f.size() != 10)
                continue;
            QString copiaFecha = QString::fromUtf8(f);
            QDate nacimiento = leerFecha(copiaFecha);
            if (!nacimiento.isValid() && MUV::CorregirDiaImposible(copiaFecha))
                nacimiento = leerFecha(copiaFecha);
            if (!nacimiento.isValid() || nacimiento > hoy)
                continue;
            const std::optional<MUV::Edad> e = MUV::EdadEntre(nacimiento, hoy);
            if (!e || e->valor < 1)
                continue;
            ok = nativa.ejecutar(ponerEdad, {f, QByteArray::number(e->valor), e->unidad.toUtf8()});
        }
        ok = ok && nativa.ejecutar(edades, u) && nativa.ejecutar(vaciarEdades);
        // Pregnancies: the malformed and empty dates, then the months per distinct date.
        ok = ok && nativa.ejecutar(fumCorta, u) && nativa.ejecutar(sinEmbarazo, u);
        QList<QByteArray> fechasFum;
        ok = ok && nativa.ejecutar(fums, u, [&](auto&& col, int) { fechasFum << QByteArray(col(0)); });
        for (const QByteArray& f : fechasFum) {
            if (!ok)
                break;
            const QDate fecha = leerFecha(QString::fromUtf8(f));
            const std::optional<int> estado = fecha.isValid() ? MUV::EstadoEmbarazo(fecha, hoy) : std::nullopt;
            ok = nativa.ejecutar(ponerEdad, {f, QByteArray::number(estado.value_or(0)), estado ? "M" : "F"});
        }
        ok = ok && nativa.ejecutar(meses, u) && nativa.ejecutar(terminados, u) &&
             nativa.ejecutar(terminadosSinFecha, u) && nativa.ejecutar(vaciarEdades);
        ok = ok && correr(despues, sqlDespues) && nativa.ejecutar(confirmar);
        state.PauseTiming();
        if (!ok) {
            state.SkipWithError(nativa.error().constData());
            break;
        }
        if (!huella(digest, rechazadas)) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * qint64(m->lineasPersonas.size()));
    compararPersonas(state, *m, digest, rechazadas);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::SinMensajes silencio;
    establecerServicioMensajes(&silencio);
    QTemporaryDir carpeta;
    const int personas = bench::personasPedidas();
    gMotores = bench::motoresPedidos<Motor>(carpeta.path(), gBasesServidor, QStringLiteral("vk_bench_intercambio"));
    for (auto& m : gMotores) {
        m->carpeta = carpeta.path();
        if (!preparar(*m, personas))
            continue;
        const std::string sufijo = std::string("/") + m->letra;
        benchmark::RegisterBenchmark(("ExportarHistorias" + sufijo).c_str(), BM_ExportarHistorias, m.get())
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("ExportarHistorias_SQL" + sufijo).c_str(), BM_ExportarHistorias_SQL, m.get())
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("ImportarHistorias" + sufijo).c_str(), BM_ImportarHistorias, m.get())
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark(("EscalonarHistorias_SQL" + sufijo).c_str(), BM_EscalonarHistorias_SQL, m.get(),
                                     false)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        if (m->letra == kMotorServidor)
            benchmark::RegisterBenchmark(("EscalonarHistorias_SQL_PorFila" + sufijo).c_str(),
                                         BM_EscalonarHistorias_SQL, m.get(), true)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        // Lines per second of wall time: on the server most of the work is not the client's.
        benchmark::RegisterBenchmark(("ImportarPersonas" + sufijo).c_str(), BM_ImportarPersonas, m.get())
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
        benchmark::RegisterBenchmark(("ImportarPersonas_SQL" + sufijo).c_str(), BM_ImportarPersonas_SQL, m.get())
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
    }
    return bench::correrYTerminar(gBasesServidor);
}
