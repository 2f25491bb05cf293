#include "Preparacion.h"

#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "ModProgramacion.h"
#include "NativoBase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vk::bench {

std::optional<Departamento> primerDepartamento()
{
    const auto lugar = gConexion.primeraFila(
        QStringLiteral("SELECT strCodPais, strCodRegion, strCodDepto FROM tblDeptos ORDER BY strCodDepto"));
    if (!lugar) {
        fallo("departamentos");
        return std::nullopt;
    }
    return Departamento{lugar->texto(0), lugar->texto(1), lugar->texto(2)};
}

std::optional<Departamento> registroYDepartamento(char letra, const ParametrosConexion& registro, int personas)
{
    if (!crearRegistro(letra, registro, {.personas = personas}, nullptr))
        return std::nullopt;
    return primerDepartamento();
}

bool prepararCatalogos(const OpcionesCatalogos& opciones)
{
    QStringList pasos{
        "UPDATE tblGruposEdad_Todos SET strMediEdad_I = 'A', strMediEdad_F = 'A', strGenero = 'A', strEmbarazadas = 'A'",
        "UPDATE tblGruposEdad_Todos SET intEdadFin = 11, strMediEdad_I = 'M', strMediEdad_F = 'M' "
        "WHERE strCodGrupoEdad = '0000'",
        "INSERT INTO tblEsquemasVac (strCodVacuna, strCodTipoApli, intValorApli) SELECT DISTINCT strCodVacuna, "
        "strCodTipoApli, intValorApli FROM tblHistoria_Vac h WHERE NOT EXISTS (SELECT 1 FROM tblEsquemasVac e WHERE "
        "e.strCodVacuna = h.strCodVacuna AND e.strCodTipoApli = h.strCodTipoApli AND e.intValorApli = h.intValorApli)",
        "INSERT INTO tblGruposEdadXVac (strCodVacuna, strCodGrupoEdad, logResumen, logOtrosProp) SELECT v.strCodVacuna, "
        "g.strCodGrupoEdad, TRUE, TRUE FROM tblVacunas v, tblGruposEdad_Todos g WHERE NOT EXISTS (SELECT 1 FROM "
        "tblGruposEdadXVac x WHERE x.strCodVacuna = v.strCodVacuna AND x.strCodGrupoEdad = g.strCodGrupoEdad)",
        // the schedule's last dose, which the dropout sets against the first
        "UPDATE tblVacunas SET intCantidosis = COALESCE((SELECT MAX(e.intValorApli) FROM tblEsquemasVac e WHERE "
        "e.strCodVacuna = tblVacunas.strCodVacuna AND e.strCodTipoApli = 'D'), 1)",
        "INSERT INTO tblRiesgos_Rangos (strcodVacuna, strCodGrupoEdad, strCodTipoapli, intNumApli, strTipo, "
        "intMax_Util, intMax_Riesgo, intMax_Critico) SELECT strCodVacuna, '0101', strCodTipoApli, intValorApli, 'H', "
        "95, 80, 50 FROM tblEsquemasVac",
        "DELETE FROM tblRiesgos_Colores",
        "INSERT INTO tblRiesgos_Colores (strColor_Ideal, strColor_Util, strColor_Riesgo, strColor_Critico, "
        "intMax_Util, intMax_Riesgo, intMax_Critico) VALUES ('65280', '65535', '33023', '255', 95, 80, 50)"};
    for (const QString& p : pasos)
        if (!gConexion.ejecutar(p))
            return fallo(qPrintable(p.left(40)));
    if (!opciones.puntoX.isEmpty() &&
        !gConexion.ejecutar(QStringLiteral("INSERT INTO tblcaractmpio (strcodpais, strcodRegion, strcoddepto, "
                                           "strcodsubreg, strcodmpio, strcoordX, strcoordY, strtampunto) SELECT "
                                           "strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, ?, ?, ? "
                                           "FROM tblMpios"),
                            {opciones.puntoX, opciones.puntoY, opciones.puntoTamano}))
        return fallo("puntos del mapa");
    for (const QString& p : opciones.pasosPropios + QStringList{QStringLiteral("ANALYZE")})
        if (!gConexion.ejecutar(p))
            return fallo(qPrintable(p.left(40)));
    return true;
}

bool generarProgramacion(const OpcionesProgramacion& o, ProgramacionGenerada* generada)
{
    bool ok = true;
    const Filas mpios = gConexion.consultar(QStringLiteral("SELECT strCodPais, strCodRegion, strCodDepto, strCodSubReg, "
                                                           "strCodMpio FROM tblMpios ORDER BY strCodDepto, strCodMpio"),
                                            {}, &ok);
    if (!ok || mpios.isEmpty())
        return fallo("municipios");
    std::vector<LineaProgramada> lineas = o.lineas;
    if (lineas.empty()) {
        const Filas rangos = gConexion.consultar(
            QStringLiteral("SELECT strcodVacuna, strCodGrupoEdad, strCodTipoapli, intNumApli FROM tblRiesgos_Rangos "
                           "ORDER BY strcodVacuna, strCodGrupoEdad, strCodTipoapli, intNumApli"),
            {}, &ok);
        if (!ok)
            return fallo("rangos");
        for (const Fila& r : rangos)
            lineas.push_back({r.texto(0), r.texto(1), r.texto(2), r.valor(3).toInt()});
    }
    QList<QVariantList> poblacion, programacion;
    int i = 0;
    for (const Fila& f : mpios) {
        if (o.omitirCada > 0 && i++ % o.omitirCada == o.omitirCada - 1)
            continue;
        const QVariantList lugar{f.texto(u"strCodPais"), f.texto(u"strCodRegion"), f.texto(u"strCodDepto"),
                                 f.texto(u"strCodSubReg"), f.texto(u"strCodMpio"), o.ano};
        for (int edad = 0; edad <= kEdadMaxima; ++edad)
            poblacion << (QVariantList{QStringLiteral("O")} + lugar +
                          QVariantList{edad, kRegimenOficial, kAdminOficial, 10 + edad, 11, 12, 13, 0});
        for (const LineaProgramada& l : lineas)
            programacion << (QVariantList{QStringLiteral("O")} + lugar +
                             QVariantList{l.vacuna, l.grupoEdad, l.tipoApli, l.numApli, kRegimenOficial, kAdminOficial,
                                          o.personasPorLinea});
    }
    if (!gConexion.insertarFilas(QStringLiteral("tblPoblacion"),
                                 {"strTipoPoblacion", "strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg",
                                  "strCodMpio", "strAñoPob", "strEdadSimp", "strCodtipousr", "strCodAdmin",
                                  "intTotHCab", "intTotHResto", "intTotMCab", "intTotMResto", "intGestantes"},
                                 poblacion) ||
        !gConexion.insertarFilas(QStringLiteral("tblProgramacion"),
                                 {"strTipoProg", "strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg",
                                  "strCodMpio", "strAñoPob", "strCodVacuna", "strCodGrupoEdad", "strCodTipoApli",
                                  "intValorApli", "strCodtipousr", "strCodAdmin", "intNroPersonas"},
                                 programacion))
        return fallo("población y programación");
    // A database in use has its statistics (the server's autovacuum gathers them
    // after a load): without them the server hashes every row of the kind
    // instead of probing the key per municipality, on either side.
    if (!gConexion.ejecutar(QStringLiteral("ANALYZE tblPoblacion")) ||
        !gConexion.ejecutar(QStringLiteral("ANALYZE tblProgramacion")))
        return fallo("estadísticas");
    if (generada)
        *generada = {qint64(mpios.size()), qint64(poblacion.size()), qint64(programacion.size())};
    return true;
}

void normalizar(FilasTexto& filas)
{
    for (QStringList& fila : filas)
        for (QString& v : fila) {
            v = v.trimmed();
            bool numero = false;
            const double d = v.toDouble(&numero);
            if (numero)
                v = QString::number(d, 'f', 6);
        }
    std::sort(filas.begin(), filas.end());
}

std::optional<FilasTexto> filasPrograma(const QString& sql, const QVariantList& valores)
{
    bool ok = false;
    const Filas filas = gConexion.consultar(sql, valores, &ok);
    if (!ok) {
        fallo("leer las filas del programa");
        return std::nullopt;
    }
    FilasTexto r;
    for (const Fila& f : filas) {
        QStringList l;
        for (int i = 0; i < f.columnas(); ++i)
            l << f.texto(i);
        r.push_back(l);
    }
    return r;
}

namespace {

// Two values agree when their texts do or, both numbers, when they differ by no
// more than half the last printed decimal: a figure the program rounds to two
// decimals against the share a bare statement leaves unrounded, on either side of
// a half (a tie: 0.625 printed 0.62 or 0.63). The counts beside a share are
// compared exactly, so a share can only differ here by its rounding.
bool mismoValor(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    bool na = false, nb = false;
    const double x = a.toDouble(&na), y = b.toDouble(&nb);
    return na && nb && std::abs(x - y) <= 0.005 + 1e-9;
}

bool mismaFila(const QStringList& a, const QStringList& b)
{
    if (a.size() != b.size())
        return false;
    for (int j = 0; j < a.size(); ++j)
        if (!mismoValor(a[j], b[j]))
            return false;
    return true;
}

}  // namespace

std::optional<FilasTexto> filasNativas(Nativa& nativa, int n, const std::vector<QByteArray>& valores)
{
    FilasTexto r;
    const bool ok = nativa.ejecutar(n, valores, [&](auto&& valor, int columnas) {
        QStringList l;
        for (int i = 0; i < columnas; ++i)
            l << QString::fromUtf8(valor(i));
        r.push_back(l);
    });
    if (!ok) {
        std::fprintf(stderr, "leer las filas de la consulta: %s\n", nativa.error().constData());
        return std::nullopt;
    }
    return r;
}

QString diferencia(FilasTexto programa, FilasTexto nativa)
{
    normalizar(programa);
    normalizar(nativa);
    const size_t comunes = std::min(programa.size(), nativa.size());
    size_t i = 0;
    while (i < comunes && mismaFila(programa[i], nativa[i]))
        ++i;
    if (i == comunes && programa.size() == nativa.size())
        return {};
    QString texto = QStringLiteral("el programa da %1 filas, la consulta %2").arg(programa.size()).arg(nativa.size());
    if (i < comunes)
        texto += QStringLiteral("; primera distinta: [%1] contra [%2]")
                     .arg(programa[i].join(QLatin1Char('|')), nativa[i].join(QLatin1Char('|')));
    return texto;
}

}  // namespace vk::bench
