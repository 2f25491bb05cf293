#include "VacunasSugeridas.h"

#include "Conexion.h"
#include "ErrorActual.h"
#include "Fechas.h"
#include "ModGeneral.h"
#include "RutaDosis.h"

#include <QHash>
#include <QSet>
#include <cmath>

namespace vk::ModUsrVacunacion {

namespace {

const QString kUbicacion = QStringLiteral("frmVac_Sugeridas(Sugerir_Vacunas)");

// What the person has of one vaccine: the highest number of each type, and the
// date of the last dose in type-then-number order (the booster after the doses,
// whatever their dates).
struct HistoriaVacuna {
    QHash<QString, int> maximo;
    QString ultimaFecha;
};

bool leerHistoria(const PersonaSugeridas& p, QHash<QString, HistoriaVacuna>& historia)
{
    bool ok = true;
    // The person is the identification type and number together: another person's
    // doses under the same number decide nothing.
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT strCodVacuna, strCodTipoApli, intValorApli, strFechaVacuna FROM tblHistoria_Vac"
                       " WHERE strNumDoc = ? AND strCodTipoId = ?"
                       " ORDER BY strCodVacuna, strCodTipoApli, intValorApli"),
        {p.numDoc, p.tipoId}, &ok);
    for (const Fila& f : filas) {
        HistoriaVacuna& h = historia[f.texto(u"strCodVacuna")];
        int& m = h.maximo[f.texto(u"strCodTipoApli")];
        m = std::max(m, int(f.entero(u"intValorApli")));
        h.ultimaFecha = f.texto(u"strFechaVacuna");
    }
    return ok;
}

// The candidate rows of one grid: the adequate schedule of the group, programme
// vaccines or the others, in vaccine-name order.
Filas candidatas(const QString& grupo, bool kev, bool soloEnEmbarazo, bool& ok)
{
    QString sql = QStringLiteral(
        "SELECT e.strCodVacuna, v.strNomVacuna, e.strCodTipoApli, e.intValorApli"
        " FROM tblEsquemasTer e INNER JOIN tblVacunas v ON e.strCodVacuna = v.strCodVacuna"
        " WHERE e.strCodGrupoEdad = ? AND v.logPpal = ? AND e.logHistoria = ? AND v.logKEV = ?");
    QVariantList valores{grupo, true, true, kev};
    if (soloEnEmbarazo) {
        sql += QStringLiteral(" AND v.logAplienbar = ?");
        valores << true;
    }
    sql += QStringLiteral(" ORDER BY v.strNomVacuna, e.strCodTipoApli, e.intValorApli");
    return gConexion.consultar(sql, valores, &ok);
}

// Walks one grid's candidates; false on a database failure.
bool sugeridas(const PersonaSugeridas& p, const QString& grupo, bool kev,
               const QHash<QString, HistoriaVacuna>& historia, const QDate& hoy, QList<Sugerida>& lista)
{
    bool ok = true;
    const Filas filas = candidatas(grupo, kev, p.soloEnEmbarazo, ok);
    if (!ok)
        return false;
    const QString unidad = LetraUnidad(p.unidad);
    QSet<QString> vistas;
    for (const Fila& f : filas) {
        const QString tipo = f.texto(u"strCodTipoApli");
        if (tipo != QLatin1String("A") && tipo != QLatin1String("D") && tipo != QLatin1String("R"))
            continue;
        const QString vacuna = f.texto(u"strCodVacuna");
        const HistoriaVacuna h = historia.value(vacuna);
        const int maximo = h.maximo.value(tipo, 0);
        // The next after the highest recorded one, while the schedule rows go beyond it.
        if (maximo >= int(f.entero(u"intValorApli")))
            continue;
        const Sugerida s{vacuna, f.texto(u"strNomVacuna"), tipo, maximo + 1};
        const QString clave = vacuna + QLatin1Char('|') + tipo + QString::number(s.numero);
        if (vistas.contains(clave))
            continue;
        vistas.insert(clave);
        // Age window of the proposed application.
        bool leida = true;
        const std::optional<EntradaEsquema> e = CargarEntradaEsquema(vacuna, tipo, s.numero, &leida);
        if (!leida)
            return false;
        if (!e || !EdadEnVentana(*e, p.edad, unidad))
            continue;
        // Interval since the last dose of the vaccine, where the schedule asks for one.
        const int intervalo = e->intIntervalo.value_or(0);
        if (intervalo != 0) {
            const QDate ultima = leerFecha(h.ultimaFecha);
            if (!ultima.isValid() ||
                !IntervaloSugeridaCumplido(intervalo, e->strMedida_Intervalo, ultima.daysTo(hoy)))
                continue;
        }
        lista.append(s);
    }
    return true;
}

}  // namespace

Transcurrido TranscurridoSugeridas(qint64 dias)
{
    Transcurrido t;
    t.dias = dias;
    t.anos = qint64(std::floor(double(dias) / 365.0));
    t.meses = qint64(std::floor(double(dias) / 30.0));
    if (dias > 365) {
        t.unidad = QStringLiteral("A");
        t.valor = t.anos;
    } else if (dias > 30) {
        t.unidad = QStringLiteral("M");
        t.valor = t.meses;
    } else {
        t.unidad = QStringLiteral("D");
        t.valor = dias;
    }
    return t;
}

bool IntervaloSugeridaCumplido(int intervalo, const QString& unidad, qint64 dias)
{
    if (intervalo == 0)
        return true;
    const Transcurrido t = TranscurridoSugeridas(dias);
    if (unidad == t.unidad)
        return t.valor >= intervalo;
    if (unidad == QLatin1String("D"))
        return t.unidad == QLatin1String("M") || t.unidad == QLatin1String("A");
    if (unidad == QLatin1String("M"))
        return t.unidad == QLatin1String("A");
    return false;
}

bool Sugerir_Vacunas(const PersonaSugeridas& persona, ResultadoSugeridas& resultado, const QDate& hoy)
{
    resultado = ResultadoSugeridas();
    bool ok = true;
    resultado.grupoEdad = TraerCodigoGrupoEdadUnico(persona.edad, persona.unidad, persona.sexo, persona.embarazo, &ok);
    if (!ok)
        return false;  // reported by the look-up
    if (resultado.grupoEdad.isEmpty())
        return true;
    QHash<QString, HistoriaVacuna> historia;
    if (!leerHistoria(persona, historia) ||
        !sugeridas(persona, resultado.grupoEdad, true, historia, hoy, resultado.kev) ||
        !sugeridas(persona, resultado.grupoEdad, false, historia, hoy, resultado.complementarias)) {
        Mostrar_Error(kUbicacion);
        return false;
    }
    return true;
}

}  // namespace vk::ModUsrVacunacion
