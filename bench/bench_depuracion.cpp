// The purges over the generated registry, one person in ten of it passive, beside
// bare set-based SQL doing the same work with the engine's own library on the same
// engine (the same counts, the same selections streamed to backup files of the same
// format, the same deletes, in one transaction): the figures are ratios (target: at
// most 1.5).
//
// - Passive persons: every passive person with the doses, backed up to two files
//   in a temporary folder, then deleted.
// - Dose summary: the automatic rows of one year (months 1 to 12) of the
//   municipality with most of them, backed up and deleted.
// - Dose-summary merge of one year: a cell held by several rows becomes one row
//   with the largest count. The registry gets such cells first: every row of June
//   of the year of the municipality above is copied twice with an empty region
//   (NULL, which the unique key lets repeat), so those copies share their cell.
// - Zero-balance lot: the lot with the most movements, brought to a zero balance
//   first by an application of what it held (its header 0, the product's stock the
//   sum of its headers, the entry type adding to its concept as a real catalogue
//   has it), then compacted: headers and movements backed up, the movements
//   folded into one final movement per month and concept, the balances walked
//   again. Both sides' rows are compared after their first round.
//
// Each round runs inside a transaction that is rolled back after the measured part
// (the purge's own transaction nests in it), so every round starts from the same
// registry.
//
//   VAKELOR_BENCH_PERSONAS=100000 VAKELOR_BENCH_PG="host=… port=… user=…" ./bench_depuracion
#include "Codificacion.h"
#include "Conexion.h"
#include "Depuracion.h"
#include "Dialogos.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "Globales.h"
#include "Mensajes.h"
#include "ReparacionesBaseDatos.h"
#include "NativoBase.h"
#include "frmDepurarInfo.h"
#include "generador.h"

#include <QApplication>
#include <QColor>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <memory>
#include <optional>

using namespace vk;
using namespace vk::bench;

namespace {

constexpr int kAnoResumen = 2013;
const QString kSectorLote = QStringLiteral("O");

struct Motor {
    char letra = kMotorEscritorio;
    ParametrosConexion registro;
    QString depto, mpio;  // the municipality with most automatic dose-summary rows of the year
    QString ips, producto, lote;  // the lot with the most movements, sector "O"
    QStringList estadoPrograma;   // what the program's first round of the lot purge left
};

std::vector<std::unique_ptr<Motor>> gMotores;
BasesServidor gBasesServidor;
QString gCarpeta;  // where both sides write their backups

// Every question answered "Sí", every other message passed over.
class Afirmativo : public ServicioMensajes {
public:
    Respuesta mostrar(const QString&, Icono, Botones b, const QString&) override
    {
        return b == Botones::SiNo ? Respuesta::Si : Respuesta::Aceptar;
    }
};

// Every save dialog answered with a file of the run's folder named after its title.
class ArchivosDeLaCorrida : public ServicioDialogos {
public:
    QString abrirArchivo(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString guardarArchivo(QWidget*, const QString& titulo, const QString&, const QString&) override
    {
        return QDir(gCarpeta).filePath(QStringLiteral("programa-") + titulo.section(QLatin1Char(' '), -1) +
                                       QStringLiteral(".txt"));
    }
    QString elegirCarpeta(QWidget*, const QString&, const QString&) override { return {}; }
    bool configurarImpresion(QWidget*, QPrinter&) override { return false; }
    std::optional<QColor> elegirColor(QWidget*, const QColor&) override { return std::nullopt; }
};

// The columns that make a dose-summary cell: the table's unique key.
QStringList celda()
{
    for (const Indice& i : buscarTabla(QStringLiteral("tblResumenVacXVac"))->indices())
        if (i.unico)
            return i.columnas;
    return {};
}

// The lot with the most movements, brought to a zero balance as the kardex window
// would: one application of what it still holds, its header 0, and the product's
// stock row the sum of its headers. The generated entry type leaves its concept's
// sense empty, which would fold every entry into a final movement of 0 units: it
// is given "S", as the catalogue of a real institution has it.
bool prepararLote(Motor& m)
{
    const auto f = gConexion.primeraFila(
        QStringLiteral("SELECT strCodPrestador, strCodProd, strNroLote, COUNT(*) AS n FROM tblKardMoviInst WHERE "
                       "strSector = ? GROUP BY strCodPrestador, strCodProd, strNroLote ORDER BY n DESC, "
                       "strCodPrestador, strCodProd, strNroLote"),
        {kSectorLote});
    if (!f)
        return fallo("el lote de más movimientos");
    m.ips = f->texto(0);
    m.producto = f->texto(1);
    m.lote = f->texto(2);
    const QVariantList lote{m.ips, m.producto, m.lote, kSectorLote};
    const QString esLote = QStringLiteral(" strCodPrestador = ? AND strCodProd = ? AND strNroLote = ? AND strSector = ?");
    bool ok = true;
    const qint64 saldo = gConexion
                             .escalar(QStringLiteral("SELECT lngCantiActual FROM tblKardeencabeinst WHERE strCodPrestador"
                                                     " = ? AND strCodProducto = ? AND strNroLote = ? AND strSector = ?"),
                                      lote, &ok)
                             .toLongLong();
    if (!ok)
        return fallo("el saldo del lote");
    Transaccion t;
    ok = t.iniciada() &&
         gConexion.ejecutar(QStringLiteral("UPDATE tblTiposMovto SET strOperaConcepto = 'S' WHERE strcodTipoMov = '01'"
                                           " AND strOperaConcepto IS NULL")) &&
         (saldo == 0 ||
          gConexion.ejecutar(
              QStringLiteral("INSERT INTO tblKardMoviInst (strCodPrestador, strCodProd, strNroLote, strCodLab, strFechamov,"
                             " strCodTipomovi, lngCantiuni, lngValorUni, lngSaldoUni, lngSaldoValor, strPersonaMovi,"
                             " lngConsecutivo, strObservaciones, strSector, dtmFechaSistema) SELECT strCodPrestador,"
                             " strCodProd, strNroLote, strCodLab, strFechamov, '00', ?, lngValorUni, 0, 0, strPersonaMovi,"
                             " lngConsecutivo + 1, 'APLICACIONES DEL MES', strSector, dtmFechaSistema FROM tblKardMoviInst"
                             " WHERE") +
                  esLote + QStringLiteral(" ORDER BY lngConsecutivo DESC LIMIT 1"),
              QVariantList{saldo} + lote)) &&
         gConexion.ejecutar(QStringLiteral("UPDATE tblKardeencabeinst SET lngCantiActual = 0 WHERE strCodPrestador = ? AND"
                                           " strCodProducto = ? AND strNroLote = ? AND strSector = ?"),
                            lote) &&
         gConexion.ejecutar(QStringLiteral("DELETE FROM tblInsumos_CantiMinXIPS WHERE strCodPrestador = ? AND"
                                           " strCodInsumo = ?"),
                            {m.ips, m.producto}) &&
         gConexion.ejecutar(QStringLiteral("INSERT INTO tblInsumos_CantiMinXIPS (strCodPrestador, strCodInsumo,"
                                           " lngCantMinima_Ofi, lngCantMinima_Pri, lngCantiActual_Ofi, lngCantiActual_Pri,"
                                           " strTipoInsumo) SELECT strCodPrestador, strCodProducto, 0, 0,"
                                           " SUM(lngCantiActual), 0, MAX(strTipoInsumo) FROM tblKardeencabeinst WHERE"
                                           " strCodPrestador = ? AND strCodProducto = ? AND strSector = ? GROUP BY"
                                           " strCodPrestador, strCodProducto"),
                            {m.ips, m.producto, kSectorLote}) &&
         t.confirmar();
    if (!ok)
        return fallo("el lote en cero");
    std::fprintf(stderr, "Lote %s/%s/%s: %lld movimientos y %lld unidades aplicadas para dejarlo en cero\n",
                 qPrintable(m.ips), qPrintable(m.producto), qPrintable(m.lote), f->entero(3), saldo);
    return true;
}

bool preparar(Motor& m, int personas)
{
    generador::RegistroGenerado g;
    generador::OpcionesRegistro o;
    o.personas = personas;
    o.pasivos = true;
    if (!crearRegistro(m.letra, m.registro, o, &g))
        return false;
    const auto f = gConexion.primeraFila(
        QStringLiteral("SELECT strCodDepto, strCodMpio, COUNT(*) AS n FROM tblResumenVacXVac WHERE intAñoResVac = ? AND "
                       "logAutomatico = ? GROUP BY strCodDepto, strCodMpio ORDER BY n DESC, strCodDepto, strCodMpio"),
        {kAnoResumen, true});
    if (!f)
        return fallo("municipio del resumen");
    m.depto = f->texto(0);
    m.mpio = f->texto(1);
    QStringList columnas = celda();
    columnas.removeAll(QStringLiteral("strCodRegion"));
    const QString lista = columnas.join(QStringLiteral(", "));
    for (int suma : {0, 1})
        if (!gConexion.ejecutar(QStringLiteral("INSERT INTO tblResumenVacXVac (") + lista +
                                    QStringLiteral(", lngTotAplicadas) SELECT ") + lista +
                                    QStringLiteral(", lngTotAplicadas + ? FROM tblResumenVacXVac WHERE intAñoResVac = ? "
                                                   "AND intMesResVac = 6 AND strCodDepto = ? AND strCodMpio = ? AND "
                                                   "strCodRegion IS NOT NULL"),
                                {suma, kAnoResumen, m.depto, m.mpio}))
            return fallo("celdas repetidas");
    if (!prepararLote(m))
        return false;
    const auto n = [](const QString& sql, const QVariantList& v) { return gConexion.escalar(sql, v).toLongLong(); };
    std::fprintf(stderr,
                 "Registro %c: %lld personas (%lld pasivas con %lld dosis), %lld dosis; resumen %d de %s%s: %lld filas\n",
                 m.letra, g.personas, n(QStringLiteral("SELECT COUNT(*) FROM tblUsuarios WHERE logUsrActivo = ?"), {false}),
                 n(QStringLiteral("SELECT COUNT(*) FROM tblHistoria_Vac h WHERE EXISTS (SELECT 1 FROM tblUsuarios u "
                                  "WHERE u.strCodTipoId = h.strCodTipoId AND u.strNumDoc = h.strNumDoc AND "
                                  "u.logUsrActivo = ?)"),
                   {false}),
                 g.dosis, kAnoResumen, qPrintable(m.depto), qPrintable(m.mpio), f->entero(2));
    gConexion.cerrar();
    return true;
}

SolicitudDepuracion solicitud(const Motor& m, int tipo)
{
    SolicitudDepuracion s;
    s.tipo = tipo;
    if (tipo == 11) {
        s.codPais = QStringLiteral("057");
        s.codDepto = m.depto;
        s.codMpio = m.mpio;
        s.ano1 = s.ano2 = QString::number(kAnoResumen);
        s.mes1 = QStringLiteral("01");
        s.mes2 = QStringLiteral("12");
    } else if (tipo == 5) {
        s.codIPS = m.ips;
        s.codInsumo = m.producto;
        s.lote = m.lote;
        s.sector = kSectorLote;
    }
    return s;
}

// What a purge of the lot leaves, read the same way on both sides (the engine's own
// library, values as the engine gives them as text): the lot's movements but their
// row identities (the server's sequence is not rolled back), its header, the
// product's stock, and the kardex's row counts.
std::optional<QStringList> estadoLote(Nativa& n, const Motor& m)
{
    const std::vector<QByteArray> lote = valoresTexto({m.ips, m.producto, m.lote, kSectorLote});
    const std::vector<QByteArray> stock = valoresTexto({m.ips, m.producto});
    const std::pair<QString, const std::vector<QByteArray>*> consultas[] = {
        {QStringLiteral("SELECT strCodLab, strFechamov, strCodTipomovi, lngCantiuni, lngValorUni, lngSaldoUni,"
                        " lngSaldoValor, strPersonaMovi, lngConsecutivo, strObservaciones, dtmFechaSistema FROM"
                        " tblKardMoviInst WHERE strCodPrestador = ? AND strCodProd = ? AND strNroLote = ? AND"
                        " strSector = ? ORDER BY lngConsecutivo, strFechamov, strCodTipomovi"),
         &lote},
        {QStringLiteral("SELECT * FROM tblKardeencabeinst WHERE strCodPrestador = ? AND strCodProducto = ? AND"
                        " strNroLote = ? AND strSector = ?"),
         &lote},
        {QStringLiteral("SELECT * FROM tblInsumos_CantiMinXIPS WHERE strCodPrestador = ? AND strCodInsumo = ?"), &stock},
        {QStringLiteral("SELECT (SELECT COUNT(*) FROM tblKardMoviInst), (SELECT COUNT(*) FROM tblKardeencabeinst),"
                        " (SELECT COUNT(*) FROM tblInsumos_CantiMinXIPS)"),
         nullptr},
    };
    QStringList filas;
    for (const auto& [sql, valores] : consultas) {
        const int i = n.preparar(sql);
        if (i < 0 || !n.ejecutar(i, valores ? *valores : std::vector<QByteArray>{}, [&](auto&& valor, int columnas) {
                QStringList f;
                for (int c = 0; c < columnas; ++c)
                    f << (valor(c) ? QString::fromUtf8(valor(c)) : QStringLiteral("NULL"));
                filas << f.join(QLatin1Char('|'));
            }))
            return std::nullopt;
        filas << QStringLiteral("--");
    }
    return filas;
}

void BM_Depuracion(benchmark::State& state, Motor* m, int tipo)
{
    Afirmativo si;
    ArchivosDeLaCorrida archivos;
    establecerServicioMensajes(&si);
    establecerServicioDialogos(&archivos);
    if (!usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    const SolicitudDepuracion s = solicitud(*m, tipo);
    const auto correr = [&] { return tipo == 0 ? Depurar_ResumenVacXVac(kAnoResumen, 0, QString()).ok : DepurarInformacion(s); };
    // One round unmeasured first, as the bare side prepares its statements before
    // measuring: the facade prepares each statement at its first use.
    gConexion.iniciarTransaccion();
    const bool previa = correr();
    if (previa && tipo == 5) {
        Nativa lectura(gConexion);
        m->estadoPrograma = estadoLote(lectura, *m).value_or(QStringList{QStringLiteral("(sin lectura)")});
    }
    gConexion.revertirTransaccion();
    if (!previa)
        state.SkipWithError(qPrintable(QStringLiteral("la depuración no se hizo: ") + Err().descripcion));
    for (auto _ : state) {
        if (!previa)
            break;
        state.PauseTiming();
        gConexion.iniciarTransaccion();
        state.ResumeTiming();
        const bool ok = correr();
        state.PauseTiming();
        gConexion.revertirTransaccion();
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("la depuración falló");
            break;
        }
    }
    establecerServicioDialogos(nullptr);
    establecerServicioMensajes(nullptr);
}

// ---------------------------------------------------------------- bare side

// The class of each column of a table, by position: 'L' boolean (the server gives
// "t"/"f"), 'D' decimal (the engines give "500.0" or "1250.5000" where the
// program writes "500" and "1250.5"), 0 any other.
std::vector<char> clasesColumnas(const QString& tabla)
{
    std::vector<char> r;
    if (const Tabla* t = buscarTabla(tabla))
        for (const Columna& c : t->columnas())
            r.push_back(c.tipo == TipoColumna::Logico                                      ? 'L'
                        : c.tipo == TipoColumna::Real || c.tipo == TipoColumna::Moneda ? 'D'
                                                                                       : 0);
    return r;
}

// One backup written as the program's format asks: each value and a comma, CR LF,
// booleans 1/0, decimals without the zeros ending their fraction, a value holding a
// comma, a quote, CR or LF quoted, Windows-1252.
class ArchivoCrudo {
public:
    explicit ArchivoCrudo(const QString& ruta) : ruta_(ruta), f_(std::fopen(qPrintable(ruta + ".tmp"), "wb")) {}
    ~ArchivoCrudo()
    {
        if (f_)
            std::fclose(f_);
    }
    bool ok() const { return f_ != nullptr; }
    template <class V>
    void fila(const V& valor, int columnas, const std::vector<char>& clases)
    {
        linea_.clear();
        for (int i = 0; i < columnas; ++i) {
            const char* v = valor(i);
            const char clase = i < int(clases.size()) ? clases[i] : 0;
            if (v && *v) {
                if (clase == 'L' && (v[0] == 't' || v[0] == 'f') && !v[1])
                    linea_ += v[0] == 't' ? '1' : '0';
                else if (clase == 'D')
                    decimal(v);
                else
                    agregar(v);
            }
            linea_ += ',';
        }
        linea_ += "\r\n";
        std::fwrite(linea_.constData(), 1, size_t(linea_.size()), f_);
        ++filas_;
    }
    // Made durable before it takes its name, as a backup must be before the rows it
    // holds are deleted (the program's files are synced so too).
    bool cerrar()
    {
        const bool bien = f_ && std::fflush(f_) == 0 && fsync(fileno(f_)) == 0 && std::fclose(f_) == 0;
        f_ = nullptr;
        QFile::remove(ruta_);
        return bien && QFile::rename(ruta_ + ".tmp", ruta_);
    }
    qint64 filas() const { return filas_; }

private:
    // A decimal without the zeros that end its fraction (and without the point
    // when nothing is left after it).
    void decimal(const char* v)
    {
        const char* punto = std::strchr(v, '.');
        if (!punto || std::strpbrk(punto, "eE")) {
            linea_ += v;
            return;
        }
        const char* fin = v + std::strlen(v);
        while (fin > punto + 1 && fin[-1] == '0')
            --fin;
        if (fin == punto + 1)
            --fin;
        linea_.append(v, fin - v);
    }

    void agregar(const char* v)
    {
        bool ascii = true, comillas = false;
        for (const char* p = v; *p; ++p) {
            const unsigned char c = static_cast<unsigned char>(*p);
            ascii = ascii && c < 0x80;
            comillas = comillas || c == ',' || c == '"' || c == '\r' || c == '\n';
        }
        if (ascii && !comillas) {
            linea_ += v;
            return;
        }
        QString t = QString::fromUtf8(v);
        if (comillas)
            t = QLatin1Char('"') + t.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        linea_ += aWindows1252(t);
    }

    QString ruta_;
    std::FILE* f_;
    QByteArray linea_;
    qint64 filas_ = 0;
};

// One step of the bare purge: a count, a backup streamed to a file, or a delete.
struct Paso {
    enum Clase { Contar, Respaldar, Borrar } clase;
    QString sql;
    QString tabla;    // of the backup's columns
    QString archivo;  // of the backup
    QVariantList valores = {};   // its own values (else the first of the kind's, as many as it has marks)
    bool comoRespaldo = false;   // a delete that must remove as many rows as the last backup holds
};

QList<Paso> pasosCrudos(const Motor& m, int tipo)
{
    QList<Paso> p;
    if (tipo == 2) {
        const QString personas = QStringLiteral("tblUsuarios WHERE logUsrActivo = ?");
        const auto dependiente = [](const char* tabla, const char* tipoId) {
            return QStringLiteral("%1 WHERE EXISTS (SELECT 1 FROM tblUsuarios u WHERE u.strCodTipoId = %1.%2 AND "
                                  "u.strNumDoc = %1.strNumDoc AND u.logUsrActivo = ?)")
                .arg(QLatin1String(tabla), QLatin1String(tipoId));
        };
        const QStringList dependientes{dependiente("tblHistoria_Vac", "strCodTipoId"),
                                       dependiente("tblContrainPreca", "strCodTipoId"),
                                       dependiente("tblUsuarios_Resp", "strCodTipoId"),
                                       dependiente("tblUsuarios_Conglo", "strCodTipoId"),
                                       dependiente("tblCitas", "strTipoDoc")};
        p << Paso{Paso::Contar, QStringLiteral("SELECT COUNT(*) FROM ") + personas, {}, {}};
        for (const QString& d : dependientes)
            p << Paso{Paso::Contar, QStringLiteral("SELECT COUNT(*) FROM ") + d, {}, {}};
        p << Paso{Paso::Respaldar, QStringLiteral("SELECT * FROM ") + personas, QStringLiteral("tblUsuarios"),
                  QStringLiteral("crudo-pasivos.txt")};
        // The generated registry's passive persons have doses and nothing else.
        p << Paso{Paso::Respaldar, QStringLiteral("SELECT * FROM ") + dependientes[0], QStringLiteral("tblHistoria_Vac"),
                  QStringLiteral("crudo-historias.txt")};
        for (const QString& d : dependientes)
            p << Paso{Paso::Borrar, QStringLiteral("DELETE FROM ") + d, {}, {}};
        p << Paso{Paso::Borrar, QStringLiteral("DELETE FROM ") + personas, {}, {}};
    } else if (tipo == 0) {
        // Rows lacking a default (none here, but looked for), then the year's cells
        // held more than once, grouped into a work table (made once, before the
        // rounds), their rows deleted and one row per cell written back with the
        // largest count.
        const QStringList c = celda();
        const QString lista = c.join(QStringLiteral(", "));
        const QString faltan = QStringLiteral(
            "(strSector IS NULL OR strSector = '' OR strCodEtnia IS NULL OR strCodEtnia = 0 OR strCodGrupoPob IS NULL OR "
            "strCodGrupoPob = 0)");
        // A cell as values that both engines hash or look up: each column with NULL
        // read as an empty value of its type, and whether it was NULL.
        const auto clave = [&c](const QString& tabla) {
            QStringList l;
            for (const QString& k : c) {
                const QString vacio = k == QLatin1String("logAutomatico") ? QStringLiteral("FALSE")
                                      : k.startsWith(QLatin1String("int")) || k == QLatin1String("strCodEtnia") ||
                                              k == QLatin1String("strCodGrupoPob")
                                          ? QStringLiteral("0")
                                          : QStringLiteral("''");
                l << QStringLiteral("COALESCE(%1.%2, %3)").arg(tabla, k, vacio)
                  << QStringLiteral("(%1.%2 IS NULL)").arg(tabla, k);
            }
            return l.join(QStringLiteral(", "));
        };
        p << Paso{Paso::Contar, QStringLiteral("SELECT COUNT(*) FROM tblResumenVacXVac WHERE ") + faltan, {}, {}}
          << Paso{Paso::Borrar,
                  QStringLiteral("INSERT INTO tmp_fusion_crudo SELECT ") + lista +
                      QStringLiteral(", MAX(lngTotAplicadas) FROM tblResumenVacXVac WHERE intAñoResVac = ? GROUP BY ") +
                      lista + QStringLiteral(" HAVING COUNT(*) > 1"),
                  {}, {}}
          << Paso{Paso::Borrar,
                  QStringLiteral("DELETE FROM tblResumenVacXVac WHERE intAñoResVac = ? AND (") +
                      clave(QStringLiteral("tblResumenVacXVac")) + QStringLiteral(") IN (SELECT ") +
                      clave(QStringLiteral("u")) + QStringLiteral(" FROM tmp_fusion_crudo u)"),
                  {}, {}}
          << Paso{Paso::Borrar,
                  QStringLiteral("INSERT INTO tblResumenVacXVac (") + lista + QStringLiteral(", lngTotAplicadas) SELECT ") +
                      lista + QStringLiteral(", maximo FROM tmp_fusion_crudo"),
                  {}, {}}
          << Paso{Paso::Borrar, QStringLiteral("DELETE FROM tmp_fusion_crudo"), {}, {}};
    } else if (tipo == 5) {
        // The lot's header and movements counted and backed up; the final movements,
        // one per month and concept (the movements not yet folded, signed by their
        // concept's sense, with the lot's earlier final movements), numbered by month
        // then type, with their running balance, into a work table made before the
        // rounds; the folded movements deleted (as many as were backed up) and the
        // earlier final ones; the final ones written; the header's balance and the
        // product's stock set.
        const QVariantList lote{m.ips, m.producto, m.lote, kSectorLote};
        const QString esLote = QStringLiteral(
            "m.strCodPrestador = ? AND m.strCodProd = ? AND m.strNroLote = ? AND m.strSector = ?");
        const QString cabecera = QStringLiteral(
            "tblKardeencabeinst WHERE lngCantiActual = 0 AND strCodPrestador = ? AND strCodProducto = ? AND "
            "strNroLote = ? AND strSector = ?");
        const QString sinCero = QStringLiteral(
            " AND m.strCodTipomovi NOT IN ('81', '82', '83', '84') AND EXISTS (SELECT 1 FROM tblKardeencabeinst e WHERE "
            "e.strCodPrestador = m.strCodPrestador AND e.strCodProducto = m.strCodProd AND e.strNroLote = m.strNroLote "
            "AND e.strSector = m.strSector AND e.lngCantiActual <= 0)");
        const QString movimientos = QStringLiteral("tblKardMoviInst m WHERE ") + esLote + sinCero;
        const QString mes = QStringLiteral("SUBSTR(m.strFechamov, 1, 4) || '/' || SUBSTR(m.strFechamov, 6, 2) || '/01'");
        const QString finales = QStringLiteral(
            "INSERT INTO tmp_saldos_crudo (lab, mes, tipo, total, valor, saldo, n, obs) SELECT lab, mes, tipo, total, "
            "valor, SUM(CASE WHEN n = 1 THEN total WHEN f = 'S' THEN total WHEN f = 'R' THEN -total ELSE 0 END) OVER "
            "(ORDER BY n), n, CASE tipo WHEN '81' THEN 'SALDO FINAL ENTRADAS X DEPURACION DE INSUMOS' WHEN '82' THEN "
            "'SALDO FINAL APLICADAS X DEPURACION DE INSUMOS' WHEN '83' THEN 'SALDO FINAL DISTRIBUIDAS X DEPURACION DE "
            "INSUMOS' ELSE 'SALDO FINAL PERDIDAS X DEPURACION DE INSUMOS' END FROM (SELECT g.*, t.strFormaOperacion AS f, "
            "ROW_NUMBER() OVER (ORDER BY g.mes, g.tipo) AS n FROM (SELECT mes, tipo, SUM(q) AS total, MIN(lab) AS lab, "
            "MAX(valor) AS valor FROM (SELECT %1 AS mes, CASE t.strConcepto WHEN 'E' THEN '81' WHEN 'A' THEN '82' WHEN "
            "'D' THEN '83' WHEN 'P' THEN '84' END AS tipo, CASE t.strOperaConcepto WHEN 'S' THEN m.lngCantiuni WHEN 'R' "
            "THEN -m.lngCantiuni ELSE 0 END AS q, m.strCodLab AS lab, m.lngValorUni AS valor FROM tblKardMoviInst m "
            "INNER JOIN tblTiposMovto t ON t.strcodTipoMov = m.strCodTipomovi WHERE %2 AND m.strCodTipomovi NOT IN "
            "('81', '82', '83', '84') AND EXISTS (SELECT 1 FROM tblKardeencabeinst e WHERE e.strCodPrestador = "
            "m.strCodPrestador AND e.strCodProducto = m.strCodProd AND e.strNroLote = m.strNroLote AND e.strSector = "
            "m.strSector AND e.lngCantiActual = 0) UNION ALL SELECT %1, m.strCodTipomovi, m.lngCantiuni, m.strCodLab, "
            "m.lngValorUni FROM tblKardMoviInst m WHERE %2 AND m.strCodTipomovi IN ('81', '82', '83', '84')) x WHERE "
            "tipo IS NOT NULL GROUP BY mes, tipo) g LEFT JOIN tblTiposMovto t ON t.strcodTipoMov = g.tipo) y")
                                    .arg(mes, esLote);
        QString borrarLote = esLote;
        borrarLote.replace(QStringLiteral("m."), QStringLiteral("tblKardMoviInst."));
        QString borrarSinCero = sinCero;
        borrarSinCero.replace(QStringLiteral("m."), QStringLiteral("tblKardMoviInst."));
        const QString hoy = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
        p << Paso{Paso::Contar, QStringLiteral("SELECT COUNT(*) FROM ") + cabecera, {}, {}, lote}
          << Paso{Paso::Contar, QStringLiteral("SELECT COUNT(*) FROM ") + movimientos, {}, {}, lote}
          << Paso{Paso::Respaldar, QStringLiteral("SELECT * FROM ") + cabecera, QStringLiteral("tblKardeencabeinst"),
                  QStringLiteral("crudo-EncabezadosKardexSaldos=0.txt"), lote}
          << Paso{Paso::Respaldar, QStringLiteral("SELECT m.* FROM ") + movimientos, QStringLiteral("tblKardMoviInst"),
                  QStringLiteral("crudo-DetallesKardexSaldos=0.txt"), lote}
          << Paso{Paso::Borrar, finales, {}, {}, lote + lote}
          << Paso{Paso::Borrar, QStringLiteral("DELETE FROM tblKardMoviInst WHERE ") + borrarLote + borrarSinCero, {}, {},
                  lote, true}
          << Paso{Paso::Borrar,
                  QStringLiteral("DELETE FROM tblKardMoviInst WHERE ") + borrarLote +
                      QStringLiteral(" AND strCodTipomovi IN ('81', '82', '83', '84')"),
                  {}, {}, lote}
          << Paso{Paso::Borrar,
                  QStringLiteral("INSERT INTO tblKardMoviInst (strCodPrestador, strCodProd, strNroLote, strCodLab, "
                                 "strFechamov, strCodTipomovi, lngCantiuni, lngValorUni, lngSaldoUni, lngSaldoValor, "
                                 "strPersonaMovi, lngConsecutivo, strObservaciones, strSector, dtmFechaSistema) SELECT ?, "
                                 "?, ?, lab, mes, tipo, total, valor, saldo, saldo * valor, ?, n, obs, ?, ? FROM "
                                 "tmp_saldos_crudo"),
                  {}, {}, QVariantList{m.ips, m.producto, m.lote, gNombreUsuario.left(50), kSectorLote, hoy}}
          << Paso{Paso::Borrar,
                  QStringLiteral("UPDATE tblKardeencabeinst SET lngCantiActual = (SELECT saldo FROM tmp_saldos_crudo "
                                 "ORDER BY n DESC LIMIT 1) WHERE strCodPrestador = ? AND strCodProducto = ? AND "
                                 "strNroLote = ? AND strSector = ? AND EXISTS (SELECT 1 FROM tmp_saldos_crudo)"),
                  {}, {}, lote}
          << Paso{Paso::Borrar,
                  QStringLiteral("UPDATE tblInsumos_CantiMinXIPS SET lngCantiActual_Ofi = (SELECT "
                                 "COALESCE(SUM(lngCantiActual), 0) FROM tblKardeencabeinst WHERE strCodPrestador = ? AND "
                                 "strCodProducto = ? AND strSector = ?) WHERE strCodPrestador = ? AND strCodInsumo = ?"),
                  {}, {}, QVariantList{m.ips, m.producto, kSectorLote, m.ips, m.producto}}
          << Paso{Paso::Borrar, QStringLiteral("DELETE FROM tmp_saldos_crudo"), {}, {}};
    } else {
        const QString resumen = QStringLiteral(
            "tblResumenVacXVac WHERE strCodPais = ? AND strCodDepto = ? AND strCodMpio = ? AND logAutomatico = ? AND "
            "(intAñoResVac = ?) AND (intMesResVac >= ? AND intMesResVac <= ?)");
        p << Paso{Paso::Contar, QStringLiteral("SELECT COUNT(*) FROM ") + resumen, {}, {}}
          << Paso{Paso::Respaldar, QStringLiteral("SELECT * FROM ") + resumen, QStringLiteral("tblResumenVacXVac"),
                  QStringLiteral("crudo-resumen.txt")}
          << Paso{Paso::Borrar, QStringLiteral("DELETE FROM ") + resumen, {}, {}};
    }
    return p;
}

QVariantList valoresCrudos(const Motor& m, int tipo)
{
    if (tipo == 2)
        return {false};
    if (tipo == 0)
        return {kAnoResumen};
    return {QStringLiteral("057"), m.depto, m.mpio, true, kAnoResumen, 1, 12};
}

void BM_Depuracion_SQL(benchmark::State& state, Motor* m, int tipo)
{
    if (!usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    gConexion.cerrar();
    Nativa nativa(m->registro);
    QList<Paso> pasos = pasosCrudos(*m, tipo);
    if (tipo == 0 && nativa.ok()) {
        const int trabajo = nativa.preparar(QStringLiteral("CREATE TEMP TABLE tmp_fusion_crudo AS SELECT ") +
                                            celda().join(QStringLiteral(", ")) +
                                            QStringLiteral(", lngTotAplicadas AS maximo FROM tblResumenVacXVac WHERE 1 = 0"));
        if (trabajo < 0 || !nativa.ejecutar(trabajo)) {
            state.SkipWithError(nativa.error().constData());
            return;
        }
    }
    if (tipo == 5 && nativa.ok()) {
        const int trabajo = nativa.preparar(QStringLiteral(
            "CREATE TEMP TABLE tmp_saldos_crudo AS SELECT strCodLab AS lab, strFechamov AS mes, strCodTipomovi AS tipo, "
            "lngCantiuni AS total, lngValorUni AS valor, lngSaldoUni AS saldo, lngConsecutivo AS n, strObservaciones AS "
            "obs FROM tblKardMoviInst WHERE 1 = 0"));
        if (trabajo < 0 || !nativa.ejecutar(trabajo)) {
            state.SkipWithError(nativa.error().constData());
            return;
        }
    }
    const int inicio = nativa.ok() ? nativa.preparar(QStringLiteral("BEGIN")) : -1;
    const int deshacer = nativa.ok() ? nativa.preparar(QStringLiteral("ROLLBACK")) : -1;
    std::vector<int> n;
    std::vector<std::vector<char>> clases;
    for (const Paso& p : pasos) {
        n.push_back(nativa.ok() ? nativa.preparar(p.sql) : -1);
        clases.push_back(clasesColumnas(p.tabla));
    }
    if (inicio < 0 || deshacer < 0 || !nativa.ok() || std::find(n.begin(), n.end(), -1) != n.end()) {
        state.SkipWithError(nativa.error().constData());
        return;
    }
    const auto todos = valoresTexto(valoresCrudos(*m, tipo));
    // Each statement is given as many values as it has marks.
    std::vector<std::vector<QByteArray>> valores;
    for (const Paso& p : pasos)
        if (!p.valores.isEmpty())
            valores.push_back(valoresTexto(p.valores));
        else
            valores.emplace_back(todos.begin(), todos.begin() + std::min<qsizetype>(p.sql.count(QLatin1Char('?')), qsizetype(todos.size())));
    qint64 borradas = 0, respaldadas = 0, ultimoRespaldo = 0;
    QByteArray motivo;
    const auto ronda = [&]() {
        borradas = respaldadas = 0;
        for (int i = 0; i < int(pasos.size()); ++i) {
            const Paso& p = pasos[i];
            if (p.clase == Paso::Respaldar) {
                ArchivoCrudo archivo(QDir(gCarpeta).filePath(p.archivo));
                if (!archivo.ok() || !nativa.ejecutar(n[i], valores[i], [&](auto&& valor, int columnas) {
                        archivo.fila(valor, columnas, clases[i]);
                    }) || !archivo.cerrar())
                    return false;
                respaldadas += archivo.filas();
                ultimoRespaldo = archivo.filas();
            } else if (!nativa.ejecutar(n[i], valores[i], [](auto&&, int) {})) {
                return false;
            } else if (p.comoRespaldo && nativa.cambios() != ultimoRespaldo) {
                motivo = QByteArray("se borraron ") + QByteArray::number(nativa.cambios()) + " filas y se respaldaron " +
                         QByteArray::number(ultimoRespaldo);
                return false;
            } else {
                borradas += nativa.cambios();
            }
        }
        return true;
    };
    // The same unmeasured round as the program's side; the lot purge's result is
    // compared with the program's.
    nativa.ejecutar(inicio);
    const bool previa = ronda();
    if (!previa && motivo.isEmpty())
        motivo = nativa.error();
    std::optional<QStringList> estado;
    if (previa && tipo == 5)
        estado = estadoLote(nativa, *m);
    nativa.ejecutar(deshacer);
    if (!previa) {
        state.SkipWithError(motivo.constData());
        return;
    }
    if (tipo == 5) {
        const bool igual = estado && *estado == m->estadoPrograma;
        std::fprintf(stderr, "Lote en cero (%c): %s\n", m->letra,
                     igual ? "el programa y el SQL dejan las mismas filas" : "las filas difieren");
        if (!igual) {
            std::fprintf(stderr, "programa:\n%s\nSQL:\n%s\n", qPrintable(m->estadoPrograma.join(QLatin1Char('\n'))),
                         qPrintable(estado.value_or(QStringList{}).join(QLatin1Char('\n'))));
            state.SkipWithError("las filas del programa y del SQL difieren");
            return;
        }
        // The backups too: the same rows in the same bytes.
        bool mismosArchivos = true;
        for (const char* d : {"EncabezadosKardexSaldos=0", "DetallesKardexSaldos=0"}) {
            QFile a(QDir(gCarpeta).filePath(QStringLiteral("programa-%1.txt").arg(QLatin1String(d))));
            QFile b(QDir(gCarpeta).filePath(QStringLiteral("crudo-%1.txt").arg(QLatin1String(d))));
            const QByteArray pa = a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray();
            const QByteArray pb = b.open(QIODevice::ReadOnly) ? b.readAll() : QByteArray();
            std::fprintf(stderr, "  respaldo %s: %s\n", d, pa == pb ? "los mismos bytes" : "bytes distintos");
            if (pa != pb)
                std::fprintf(stderr, "    programa: %s\n    SQL:      %s\n", pa.left(pa.indexOf('\r')).constData(),
                             pb.left(pb.indexOf('\r')).constData());
            mismosArchivos = mismosArchivos && !pa.isEmpty() && pa == pb;
        }
        if (!mismosArchivos) {
            state.SkipWithError("los respaldos del programa y del SQL difieren");
            return;
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        nativa.ejecutar(inicio);
        state.ResumeTiming();
        const bool ok = ronda();
        state.PauseTiming();
        nativa.ejecutar(deshacer);
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError(motivo.isEmpty() ? nativa.error().constData() : motivo.constData());
            break;
        }
    }
    state.counters["respaldadas"] = double(respaldadas);
    state.counters["borradas"] = double(borradas);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QTemporaryDir carpeta;
    QTemporaryDir respaldos;
    gCarpeta = respaldos.path();
    const int personas = personasPedidas(100000);
    gMotores = motoresPedidos<Motor>(carpeta.path(), gBasesServidor, QStringLiteral("vk_bench_depuracion"));
    gSuperUsuario = false;
    gNombreUsuario = QStringLiteral("BENCH");
    for (auto& m : gMotores) {
        if (!preparar(*m, personas))
            continue;
        const std::string sufijo = std::string("/") + m->letra;
        for (const auto& [nombre, tipo] :
             {std::pair{"Pasivos", 2}, std::pair{"ResumenDosisAno", 11}, std::pair{"FusionResumenAno", 0},
              std::pair{"LoteSaldoCero", 5}}) {
            benchmark::RegisterBenchmark((nombre + sufijo).c_str(), BM_Depuracion, m.get(), tipo)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
            benchmark::RegisterBenchmark((std::string(nombre) + "_SQL" + sufijo).c_str(), BM_Depuracion_SQL, m.get(),
                                         tipo)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
        }
    }
    return correrYTerminar(gBasesServidor);
}
