#include "ResumenMensual.h"

#include "Conexion.h"
#include "Dialecto.h"

#include <QStringList>

namespace vk::ResumenMensual {

namespace {

QDate& fechaFija()
{
    static QDate d;
    return d;
}

const QString kResumen = QStringLiteral("tblResumenVacXVac");
const QString kImport = QStringLiteral("tblResumenVacXVac_import");

// The key of a dose-summary row without the institution, which each level
// compares in its own way.
const QStringList kClaveSinInstitucion{
    "strCodPais",      "strCodRegion",      "strCodDepto",       "strCodSubReg",  "strCodMpio",
    "strCodAdmin",     "strCodTipoUsr",     "intAñoResVac",      "intMesResVac",  "strCodPais_Usrs",
    "strCodDepto_Usrs", "strCodMpio_Usrs",  "strCodVacuna",      "strCodTipoApli", "intNumApli",
    "strCodGredad",    "logAutomatico",     "strCodRegion_Usrs", "strCodSubReg_Usrs", "strCodEtnia",
    "strCodGrupoPob",  "strSector",
};

QString sinInstitucion(const QString& alias)
{
    return QStringLiteral("(%1.strCodPrestador IS NULL OR TRIM(%1.strCodPrestador) = '')").arg(alias);
}

// The staged row `i` stands for the permanent row `r`.
QString mismaClave(const Dialecto& d, const QString& r, const QString& i, bool conInstitucion)
{
    QStringList partes;
    for (const QString& c : kClaveSinInstitucion)
        partes << QStringLiteral("%1.%3 = %2.%3").arg(r, i, c);
    if (conInstitucion)
        // The stored institution as the summary's unique index holds it, so that a
        // staged row finds its stored row in one look-up of that index and not by
        // reading every row of the institution's month. The staged row names an
        // institution here, so a stored NULL matches it neither way.
        partes << QStringLiteral("COALESCE(%1.strCodPrestador, '') = %2")
                      .arg(r, d.sinAfinidad(i + QStringLiteral(".strCodPrestador")));
    else
        partes << sinInstitucion(r);
    return partes.join(QStringLiteral(" AND "));
}

// The user's staged rows of the month at that level (three values bound).
QString stagedDelMes(const QString& i, bool conInstitucion)
{
    QString s = QStringLiteral("%1.strGUI = ? AND %1.intAñoResVac = ? AND %1.intMesResVac = ? AND ").arg(i);
    s += conInstitucion ? QStringLiteral("NOT ") + sinInstitucion(i) : sinInstitucion(i);
    return s;
}

}  // namespace

QDate fechaActual()
{
    return fechaFija().isValid() ? fechaFija() : QDate::currentDate();
}

void establecerFechaActual(const QDate& fecha)
{
    fechaFija() = fecha;
}

bool CeldaAbierta(const QString& tipoApli, const GrupoColumna& g, const VentanaEsquema& w)
{
    const bool gruposCero = g.edadIni && g.edadFin && *g.edadIni == 0 && *g.edadFin == 0;
    if (tipoApli == QLatin1String("A") && gruposCero)
        return true;
    const QString ui = w.unidadIni.trimmed().toUpper();
    const QString uf = w.unidadFin.trimmed().toUpper();
    const bool anos = ui == QLatin1String("A") && uf == QLatin1String("A");
    const bool diasOMeses = ui == QLatin1String("D") || ui == QLatin1String("M");
    if (anos && g.edadIni && w.edadIni && *g.edadIni >= *w.edadIni) {
        // Either the group ends inside the window or the window ends inside it.
        if (g.edadFin && w.edadFin)
            return true;
    }
    if (diasOMeses && uf == QLatin1String("A") && g.edadFin && w.edadFin && *g.edadFin <= *w.edadFin)
        return true;
    if (diasOMeses && gruposCero)
        return true;
    if (anos && g.edadIni && g.edadFin && w.edadIni && *g.edadIni < *w.edadIni && *w.edadIni <= *g.edadFin)
        return true;
    return false;
}

namespace {

// The replace and the insert of a save, built once for each engine and level.
struct SentenciasTransferencia {
    QString reemplazar, insertar;
};

SentenciasTransferencia sentenciasTransferencia(const Dialecto& d, bool conInstitucion)
{
    SentenciasTransferencia s;
    // Driven by the staged rows, each finding its stored row through the key's index.
    s.reemplazar = QStringLiteral("UPDATE ") + kResumen + QStringLiteral(" SET lngTotAplicadas = i.lngTotAplicadas FROM ") +
                   kImport + QStringLiteral(" i WHERE ") + stagedDelMes(QStringLiteral("i"), conInstitucion) +
                   QStringLiteral(" AND ") + mismaClave(d, kResumen, QStringLiteral("i"), conInstitucion);

    QStringList columnas = kClaveSinInstitucion;
    columnas.insert(5, QStringLiteral("strCodPrestador"));
    columnas << QStringLiteral("lngTotAplicadas");
    QStringList origen;
    for (const QString& c : columnas)
        origen << (c == QLatin1String("strCodPrestador") && !conInstitucion ? QStringLiteral("NULL")
                                                                             : QStringLiteral("i.") + c);
    s.insertar = QStringLiteral("INSERT INTO ") + kResumen + QStringLiteral(" (") + columnas.join(QStringLiteral(", ")) +
                 QStringLiteral(") SELECT ") + origen.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + kImport +
                 QStringLiteral(" i WHERE ") + stagedDelMes(QStringLiteral("i"), conInstitucion) +
                 QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ") + kResumen + QStringLiteral(" r WHERE ") +
                 mismaClave(d, QStringLiteral("r"), QStringLiteral("i"), conInstitucion) + QStringLiteral(")");
    return s;
}

}  // namespace

bool TransferirResumenDosis(const QString& usuario, int ano, int mes, bool conInstitucion)
{
    const Dialecto d = Dialecto::de();
    static const SentenciasTransferencia porMotor[2][2] = {
        {sentenciasTransferencia(Dialecto(kMotorEscritorio), false),
         sentenciasTransferencia(Dialecto(kMotorEscritorio), true)},
        {sentenciasTransferencia(Dialecto(kMotorServidor), false), sentenciasTransferencia(Dialecto(kMotorServidor), true)},
    };
    const SentenciasTransferencia& s = porMotor[d.esServidor() ? 1 : 0][conInstitucion ? 1 : 0];
    const QVariantList delMes{usuario, ano, mes};
    // The replace changes totals only, never a key, so the insert finds the same
    // keys missing whether it runs after the replace or beside it in one statement.
    return Dialecto::ejecutarJuntas(s.reemplazar, delMes, s.insertar, delMes);
}

qint64 NumeroCaja(const QString& texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

qint64 Perdidas(qint64 saldoAnt, qint64 entradas, qint64 distribuidas, qint64 aplicadas, qint64 saldoAct)
{
    return entradas + saldoAnt - aplicadas - distribuidas - saldoAct;
}

}  // namespace vk::ResumenMensual
