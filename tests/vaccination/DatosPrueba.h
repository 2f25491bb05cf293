/*
 * Turns short strings into in-memory schedules and dose histories, without touching a database.
 * vacuna() splits its text on commas, parses each piece with entrada() and tallies the entries by
 * type, while historia() cuts its pieces apart at the @. Both skip empty pieces, so an empty text
 * gives an empty list.
 */
#pragma once
// Small builders of plain schedule data for the rule tests, written compactly:
//   esquema("A1 0_ 0D-29D, D1 1M 2M-11M")  type+number, interval+unit ("_" a blank
//   unit, "?" an empty interval), age window start-end with units.
//   historia("D1@2014/01/01, D2@2014/05/01")
#include "ModUsrVacunacion.h"

#include <QMetaType>
#include <QRegularExpression>
#include <QStringList>

// Lets these types travel in a QVariant, as the data columns of a Qt test do; the macro must stand
// outside any namespace.
Q_DECLARE_METATYPE(vk::ModUsrVacunacion::DatosVacuna)
Q_DECLARE_METATYPE(QList<vk::ModUsrVacunacion::AplicacionRegistrada>)

namespace prueba_vac {

using namespace vk::ModUsrVacunacion;

inline EntradaEsquema entrada(const QString& texto)
{
    // "D1 1M 2M-11M" gives type D, number 1, interval 1 M and ages 2 M to 11 M.
    static const QRegularExpression re(
        QStringLiteral("^([ADR])(\\d+)\\s+(\\?|\\d+[ADM_])\\s+(\\d+)([ADM])-(\\d+)([ADM])$"));
    const QRegularExpressionMatch m = re.match(texto.trimmed());
    Q_ASSERT_X(m.hasMatch(), "entrada", qPrintable(texto));
    EntradaEsquema e;
    e.strCodTipoApli = m.captured(1);
    e.intValorApli = m.captured(2).toInt();
    const QString intervalo = m.captured(3);
    // "?" leaves both interval fields as EntradaEsquema starts them, whereas "0_" stores 0 and a
    // one-space unit.
    if (intervalo != QLatin1String("?")) {
        e.intIntervalo = intervalo.chopped(1).toInt();
        e.strMedida_Intervalo = intervalo.right(1) == QLatin1String("_") ? QStringLiteral(" ") : intervalo.right(1);
    }
    e.intEdad_I = m.captured(4).toInt();
    e.strMedida_Edad_I = m.captured(5);
    e.intEdad_F = m.captured(6).toInt();
    e.strMedida_Edad_F = m.captured(7);
    return e;
}

// A vaccine whose counts follow its schedule unless given as "adi,dosis,ref".
inline DatosVacuna vacuna(const QString& esquemaTexto, const QString& cuentas = QString())
{
    DatosVacuna d;
    d.existe = true;
    for (const QString& parte : esquemaTexto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const EntradaEsquema e = entrada(parte);
        d.esquema.append(e);
        if (e.strCodTipoApli == QLatin1String("A"))
            ++d.cuentas.intCantAdi;
        else if (e.strCodTipoApli == QLatin1String("D"))
            ++d.cuentas.intCantidosis;
        else
            ++d.cuentas.intCantiref;
    }
    // Given counts replace the tally whole, so they may disagree with the schedule; all three
    // numbers must be present, since c[2] is read unconditionally.
    if (!cuentas.isEmpty()) {
        const QStringList c = cuentas.split(QLatin1Char(','));
        d.cuentas = CuentasVacuna{c[0].toInt(), c[1].toInt(), c[2].toInt()};
    }
    return d;
}

inline QList<AplicacionRegistrada> historia(const QString& texto)
{
    QList<AplicacionRegistrada> h;
    for (const QString& parte : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString p = parte.trimmed();
        const QString aplicacion = p.section(QLatin1Char('@'), 0, 0);
        // "D2@2014/05/01" gives the date text 2014/05/01, type D and number 2.
        h.append(AplicacionRegistrada{p.section(QLatin1Char('@'), 1), aplicacion.left(1), aplicacion.mid(1).toInt()});
    }
    return h;
}

}  // namespace prueba_vac
